/*
 * Forks a program and execs it with its standard output going into a pipe, which the parent reads
 * byte by byte, and kills and reaps it once.
 */
#include "ProcesoHijo.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace gescstest {

ProcesoHijo::ProcesoHijo(const std::vector<std::string>& p_Argumentos) {
    int tubo[2];
    if (::pipe(tubo) != 0) return;
    std::vector<char*> argv;
    for (const std::string& a : p_Argumentos) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(tubo[1], STDOUT_FILENO);
        ::close(tubo[0]);
        ::close(tubo[1]);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(tubo[1]);
    // With the parent's copy of the write end closed, read reports the end of output once the
    // child's side is closed too.
    salida_ = tubo[0];
}

ProcesoHijo::~ProcesoHijo() {
    Matar();
    if (salida_ >= 0) ::close(salida_);
}

std::string ProcesoHijo::Linea() {
    std::string linea;
    char c;
    while (salida_ >= 0 && ::read(salida_, &c, 1) == 1 && c != '\n') linea += c;
    return linea;
}

void ProcesoHijo::Matar() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    int estado = 0;
    ::waitpid(pid_, &estado, 0);
    pid_ = -1;
}

}  // namespace gescstest
