// A running copy of the program as far as the network manager goes, driven
// by a test through its standard input: one command a line, fields separated
// by tabs, one answer line each on the standard output.
//
//   hq_red_helper <program folder>
//
//   INICIAR <users folder>      OK <user id> | FALLO
//   BD <lock database>          OK
//   COMPARTIDO | EXCLUSIVO      OK | FALLO
//   CONECTADO                   SI | NO
//   BLOQUEAR <object> <value>   OK | FALLO <live holder>
//   DESBLOQUEAR <object> <value>  OK
//   HIJO <program> [args]       OK <process id>   (started, not waited for)
//   SALIR                       ADIOS, once the manager is released
//
// The end of the input releases the manager too. Message boxes go to the
// standard error stream.
#include <unistd.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "hq/clsGestorRed.h"
#include "rt/app.h"
#include "rt/msgbox.h"
#include "rt/strings.h"
#include "win/process.h"

namespace {

class CajasAlError : public rt::MessagePresenter {
  public:
    int Show(const rt::MessageBoxRequest& r) override {
        std::cerr << "CAJA\t" << r.title << "\t" << r.prompt << std::endl;
        return r.DefaultAnswer();
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    rt::SetMessagePresenter(std::make_shared<CajasAlError>());
    rt::SetAppPath(argv[1]);
    auto red = std::make_unique<hq::clsGestorRed>();
    std::string linea;
    while (std::getline(std::cin, linea)) {
        const std::vector<std::string> campos = rt::Split(linea, "\t");
        const std::string& orden = campos[0];
        auto campo = [&](size_t n) { return n < campos.size() ? campos[n] : std::string(); };
        std::string respuesta = "FALLO";
        if (orden == "INICIAR") {
            std::string carpeta = campo(1);
            if (red->booInicializar(carpeta)) respuesta = "OK\t" + red->strUsuario();
        } else if (orden == "BD") {
            red->strBD_RED(campo(1));
            respuesta = "OK";
        } else if (orden == "COMPARTIDO") {
            if (red->booConectarAccesoCompartido()) respuesta = "OK";
        } else if (orden == "EXCLUSIVO") {
            if (red->booConectarAccesoExclusivo()) respuesta = "OK";
        } else if (orden == "CONECTADO") {
            respuesta = red->booConectado() ? "SI" : "NO";
        } else if (orden == "BLOQUEAR") {
            respuesta = red->booBloquear(campo(1), campo(2)) ? "OK" : "FALLO\t" + red->strUsuarioenLinea();
        } else if (orden == "DESBLOQUEAR") {
            red->Desbloquear(campo(1), campo(2));
            respuesta = "OK";
        } else if (orden == "HIJO") {
            const std::vector<std::string> programa(campos.begin() + 1, campos.end());
            respuesta = "OK\t" + std::to_string(win::StartProgram(programa));
        } else if (orden == "SALIR") {
            red.reset();
            respuesta = "ADIOS";
        }
        std::cout << respuesta << std::endl;
        if (!red) return 0;
    }
    return 0;
}
