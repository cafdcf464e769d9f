// dpx_install_data DATA_DIR TARGET_DIR [BIN_DIR]: builds an installation
// folder, with the programs built in BIN_DIR when it is given.
#include <cstdio>

#include "installer.h"
#include "rt/error.h"

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "uso: %s CARPETA_DATOS CARPETA_INSTALACION [CARPETA_PROGRAMAS]\n", argv[0]);
        return 2;
    }
    try {
        install::Install(argv[1], argv[2]);
        if (argc == 4) install::InstallPrograms(argv[3], argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "install-data: %s\n", e.what());
        return 1;
    }
    return 0;
}
