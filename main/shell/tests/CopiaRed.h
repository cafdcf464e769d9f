#pragma once
// A running copy of the program as far as the network manager goes: the
// helper program in a process of its own, driven through its standard input
// (a copy still running when the object goes is killed).

#include <gtest/gtest.h>

#include <string>

#include "RedFixtures.h"
#include "child_process.h"
#include "rt/strings.h"

namespace redtest {

// One running copy, answering the commands of the helper program:
// registered, and connected shared when asked.
class Copia {
  public:
    explicit Copia(const redtest::Instalacion& inst, bool conectada = false)
        : Copia(inst.programa.string(), inst.bd, inst.usuarios, conectada) {}
    // A copy of the program folder `programa` on the lock database `bd` and
    // the users folder `usuarios`.
    Copia(const std::string& programa, const std::string& bd, const std::string& usuarios, bool conectada)
        : proceso_({RED_HELPER, programa}) {
        EXPECT_EQ(Orden("BD\t" + bd), "OK");
        id_ = rt::Replace(Orden("INICIAR\t" + usuarios), "OK\t", "");
        if (conectada) {
            EXPECT_EQ(Orden("COMPARTIDO"), "OK");
        }
    }
    // The user id it registered under ("FALLO" when it could not).
    const std::string& Id() const { return id_; }

    // Sends a command and answers the copy's reply ("" when it is gone).
    std::string Orden(const std::string& orden) { return proceso_.Send(orden).value_or(""); }
    std::string Bloquear(const std::string& valor) { return Orden("BLOQUEAR\tDECLARANTE\t" + valor); }

    // Ends the copy as the program ends: its locks and user file go.
    void Salir() {
        EXPECT_EQ(Orden("SALIR"), "ADIOS");
        proceso_.Wait();
    }
    // Kills it: its user file and rows stay behind.
    void Matar() { proceso_.Kill(); }

  private:
    dpx::test::ChildProcess proceso_;
    std::string id_;
};

}  // namespace redtest
