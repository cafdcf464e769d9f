// dpx_install_data DATA_DIR TARGET_DIR [BIN_DIR]: builds an installation
// folder, with the programs built in BIN_DIR when it is given.
// dpx_install_data --programs BIN_DIR TARGET_DIR: puts only the programs and
// their libraries into an installation made before, leaving its databases
// and files as they are.
#include <cstdio>
#include <string>

#include "installer.h"
#include "rt/error.h"

int main(int argc, char** argv) {
    const bool soloProgramas = argc == 4 && std::string(argv[1]) == "--programs";
    if (!soloProgramas && argc != 3 && argc != 4) {
        std::fprintf(stderr,
                     "uso: %s CARPETA_DATOS CARPETA_INSTALACION [CARPETA_PROGRAMAS]\n"
                     "     %s --programs CARPETA_PROGRAMAS CARPETA_INSTALACION\n",
                     argv[0], argv[0]);
        return 2;
    }
    try {
        if (soloProgramas) {
            install::InstallPrograms(argv[2], argv[3]);
        } else {
            install::Install(argv[1], argv[2]);
            if (argc == 4) install::InstallPrograms(argv[3], argv[2]);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "install-data: %s\n", e.what());
        return 1;
    }
    return 0;
}
