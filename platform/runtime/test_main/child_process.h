#pragma once
// A helper program of a test in a process of its own, driven one line at a
// time: each command is a line on its standard input, each reply a line on
// its standard output; what it writes on standard error is dropped.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace dpx::test {

class ChildProcess {
  public:
    // Starts `argv[0]` with the arguments that follow it.
    explicit ChildProcess(std::vector<std::string> argv) {
        int entrada[2], salida[2];
        EXPECT_EQ(::pipe2(entrada, O_CLOEXEC), 0);
        EXPECT_EQ(::pipe2(salida, O_CLOEXEC), 0);
        posix_spawn_file_actions_t acciones;
        posix_spawn_file_actions_init(&acciones);
        posix_spawn_file_actions_adddup2(&acciones, entrada[0], 0);
        posix_spawn_file_actions_adddup2(&acciones, salida[1], 1);
        posix_spawn_file_actions_addopen(&acciones, 2, "/dev/null", O_WRONLY, 0);
        std::vector<char*> args;
        for (std::string& a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        pid_t pid = -1;
        EXPECT_EQ(::posix_spawn(&pid, args[0], &acciones, nullptr, args.data(), environ), 0);
        if (pid > 0) pid_ = pid;
        posix_spawn_file_actions_destroy(&acciones);
        ::close(entrada[0]);
        ::close(salida[1]);
        escribir_ = entrada[1];
        leer_ = salida[0];
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    // A process still running is killed.
    ~ChildProcess() {
        Kill();
        ::close(escribir_);
        ::close(leer_);
    }

    bool Running() const { return pid_ > 0; }

    // Sends a command and answers the reply; nothing when the process
    // cannot be written to.
    std::optional<std::string> Send(const std::string& orden) {
        const std::string linea = orden + "\n";
        if (::write(escribir_, linea.data(), linea.size()) != static_cast<ssize_t>(linea.size())) return {};
        std::string respuesta;
        char c;
        while (::read(leer_, &c, 1) == 1 && c != '\n') respuesta.push_back(c);
        return respuesta;
    }

    // Waits for the process to end (after a command that ends it).
    void Wait() {
        if (pid_ <= 0) return;
        int estado = 0;
        while (::waitpid(pid_, &estado, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
    }
    // Ends it at once.
    void Kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        Wait();
    }

  private:
    pid_t pid_ = -1;
    int escribir_ = -1;
    int leer_ = -1;
};

}  // namespace dpx::test
