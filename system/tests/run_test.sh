#!/usr/bin/env bash
# scripts/run starts the program with the "PDF" printer writing inside run/,
# which git ignores: a printed declaration, which holds a taxpayer's data,
# never lands among the sources. scripts/run is run in a copy of the
# repository's top with stand-ins for the set-up, the build, the install
# step and the program; the program's stand-in prints a document where the
# PDF printer puts it (the folder DPX_PDF_DIR names; without it, the folder
# PDF in the working folder).
set -euo pipefail
source_dir="$1"
top="$(mktemp -d)"
trap 'rm -rf "$top"' EXIT

mkdir -p "$top/scripts" "$top/tools" "$top/build/release/bin" "$top/run"
cp "$source_dir/scripts/run" "$top/scripts/run"
cp "$source_dir/.gitignore" "$top/.gitignore"
stand_in() {
  printf '#!/bin/sh\n%s\n' "$2" > "$1"
  chmod +x "$1"
}
stand_in "$top/scripts/setup" 'exit 0'
stand_in "$top/tools/cmake" 'exit 0'
stand_in "$top/build/release/bin/dpx_install_data" 'exit 0'
stand_in "$top/run/HQ03604" 'd="${DPX_PDF_DIR:-$PWD/PDF}"; mkdir -p "$d" && : > "$d/Modelo 036.pdf"'
git -C "$top" init -q

env -u DPX_PDF_DIR -u DPX_PRESET -u WAYLAND_DISPLAY DISPLAY=:0 PATH="$top/tools:$PATH" \
  "$top/scripts/run"

printed="$(cd "$top" && find . -name '*.pdf' -print)"
[ "$printed" = "./run/PDF/Modelo 036.pdf" ] || { echo "printed documents: [${printed}], not in run/PDF"; exit 1; }
git -C "$top" check-ignore -q "$printed" || { echo "git does not ignore $printed"; exit 1; }
[ -z "$(git -C "$top" status --porcelain --untracked-files=all -- run)" ] || { echo "git sees files in run/"; exit 1; }
echo "scripts/run: printed documents go into run/PDF, which git ignores"
