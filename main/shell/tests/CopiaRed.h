#pragma once
// A running copy of the program as far as the network manager goes: the
// helper program in a process of its own, driven through its standard input.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "RedFixtures.h"
#include "rt/strings.h"

extern char** environ;

namespace redtest {

// One running copy, answering the commands of the helper program:
// registered, and connected shared when asked.
class Copia {
  public:
    explicit Copia(const redtest::Instalacion& inst, bool conectada = false)
        : Copia(inst.programa.string(), inst.bd, inst.usuarios, conectada) {}
    // A copy of the program folder `programa` on the lock database `bd` and
    // the users folder `usuarios`.
    Copia(const std::string& programa, const std::string& bd, const std::string& usuarios, bool conectada) {
        int entrada[2], salida[2];
        EXPECT_EQ(::pipe2(entrada, O_CLOEXEC), 0);
        EXPECT_EQ(::pipe2(salida, O_CLOEXEC), 0);
        posix_spawn_file_actions_t acciones;
        posix_spawn_file_actions_init(&acciones);
        posix_spawn_file_actions_adddup2(&acciones, entrada[0], 0);
        posix_spawn_file_actions_adddup2(&acciones, salida[1], 1);
        posix_spawn_file_actions_addopen(&acciones, 2, "/dev/null", O_WRONLY, 0);
        std::string carpeta = programa;
        char* argv[] = {const_cast<char*>(RED_HELPER), carpeta.data(), nullptr};
        EXPECT_EQ(::posix_spawn(&pid_, RED_HELPER, &acciones, nullptr, argv, environ), 0);
        posix_spawn_file_actions_destroy(&acciones);
        ::close(entrada[0]);
        ::close(salida[1]);
        escribir_ = entrada[1];
        leer_ = salida[0];
        EXPECT_EQ(Orden("BD\t" + bd), "OK");
        id_ = rt::Replace(Orden("INICIAR\t" + usuarios), "OK\t", "");
        if (conectada) {
            EXPECT_EQ(Orden("COMPARTIDO"), "OK");
        }
    }
    Copia(const Copia&) = delete;
    Copia& operator=(const Copia&) = delete;
    ~Copia() {
        if (pid_ > 0) Matar();
        ::close(escribir_);
        ::close(leer_);
    }

    // The user id it registered under ("FALLO" when it could not).
    const std::string& Id() const { return id_; }

    // Sends a command and answers the copy's reply ("" when it is gone).
    std::string Orden(const std::string& orden) {
        const std::string linea = orden + "\n";
        if (::write(escribir_, linea.data(), linea.size()) != static_cast<ssize_t>(linea.size())) return {};
        std::string respuesta;
        char c;
        while (::read(leer_, &c, 1) == 1 && c != '\n') respuesta.push_back(c);
        return respuesta;
    }
    std::string Bloquear(const std::string& valor) { return Orden("BLOQUEAR\tDECLARANTE\t" + valor); }

    // Ends the copy as the program ends: its locks and user file go.
    void Salir() {
        EXPECT_EQ(Orden("SALIR"), "ADIOS");
        Esperar();
    }
    // Kills it: its user file and rows stay behind.
    void Matar() {
        ::kill(pid_, SIGKILL);
        Esperar();
    }

  private:
    void Esperar() {
        int estado = 0;
        while (::waitpid(pid_, &estado, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
    }
    pid_t pid_ = -1;
    int escribir_ = -1;
    int leer_ = -1;
    std::string id_;
};

}  // namespace redtest
