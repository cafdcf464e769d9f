// A backup or a restore in a process of its own, for the tests that end it
// abruptly. Usage:
//   gescs_proceso_copia salvar <working folder> <archive>
//   gescs_proceso_copia restaurar <working folder> <archive> [<archive>...]
// The dialogs answer with the archives given, in turn; the preview accepts.
// Runs the operation again and again until it is killed; writes "OK" (or
// "FALLO") once the first one has ended.
//   gescs_proceso_copia retener <database>
// Opens the database shared, writes "OPEN" and waits until it is killed.
#include <unistd.h>

#include <iostream>
#include <string>

#include "ServiciosGuionados.h"
#include "db/db.h"
#include "gescs/clsGestorCopiaSeguridad.h"

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const std::string operacion = argv[1];
    if (operacion == "retener") {
        db::DatabasePtr base = db::OpenDatabase(argv[2]);
        std::cout << "OPEN" << std::endl;
        for (;;) ::pause();
    }
    if (argc < 4) return 2;
    gescstest::Guion guion;
    gescstest::ServiciosGuionados servicios(guion);
    for (long vuelta = 0;; ++vuelta) {
        guion.guardarComo = argv[3];
        guion.elegir = argv[3 + vuelta % (argc - 3)];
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
            hecho = gestor.booAgregarFichero("", "HQ036W04.MDB") && gestor.booRestaurar(cancelado);
        }
        if (vuelta == 0) std::cout << (hecho && !cancelado ? "OK" : "FALLO") << std::endl;
        if (!hecho) return 1;
    }
}
