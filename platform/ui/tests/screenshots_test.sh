#!/usr/bin/env bash
# scripts/screenshots renders the sample form in both languages into
# non-empty PNG files.
set -euo pipefail
source_dir="$1"
tool="$2"
library="$3"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
DPX_SCREENSHOTS_TOOL="$tool" "$source_dir/scripts/screenshots" --load "$library" --only F_MUESTRA "$out/png"
for lang in C E; do
  png="$out/png/F_MUESTRA_$lang.png"
  [ -s "$png" ] || { echo "no $png"; exit 1; }
  [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || { echo "$png is no PNG"; exit 1; }
done
echo "screenshots: ok"
