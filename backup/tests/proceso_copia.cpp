// A backup or a restore in a process of its own, for the tests that end it
// abruptly. Usage:
//   gescs_proceso_copia salvar <working folder> <archive>
//   gescs_proceso_copia restaurar <working folder> <archive>
// The dialogs answer with the archive given; the preview accepts. Runs the
// operation again and again until it is killed.
#include <iostream>
#include <string>

#include "ServiciosGuionados.h"
#include "gescs/clsGestorCopiaSeguridad.h"

int main(int argc, char** argv) {
    if (argc < 4) return 2;
    const std::string operacion = argv[1];
    gescstest::Guion guion;
    guion.guardarComo = argv[3];
    guion.elegir = argv[3];
    gescstest::ServiciosGuionados servicios(guion);
    for (long vuelta = 0;; ++vuelta) {
        gescs::clsGestorCopiaSeguridad gestor;
        gestor.strRuta = argv[2];
        gestor.strModelo = "036";
        gestor.intEjercicio = 2004;
        bool cancelado = false;
        bool hecho = false;
        if (operacion == "salvar") {
            std::string fichero;
            hecho = gestor.booAgregarFichero("", "HQ036W04.MDB") && gestor.booSalvar(fichero, cancelado);
        } else {
            hecho = gestor.booRestaurar(cancelado);
        }
        if (vuelta == 0) std::cout << (hecho && !cancelado ? "OK" : "FALLO") << std::endl;
        if (!hecho) return 1;
    }
}
