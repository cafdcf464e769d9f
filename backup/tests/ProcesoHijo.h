#pragma once
// A program started by a test, with its standard output read through a
// pipe; killed (SIGKILL) and waited for when the object goes.

#include <sys/types.h>

#include <string>
#include <vector>

namespace gescstest {

class ProcesoHijo {
  public:
    explicit ProcesoHijo(const std::vector<std::string>& p_Argumentos);
    ~ProcesoHijo();
    ProcesoHijo(const ProcesoHijo&) = delete;
    ProcesoHijo& operator=(const ProcesoHijo&) = delete;
    // The next line the program writes ("" at the end of its output).
    std::string Linea();
    // Kills the program with SIGKILL and waits for it.
    void Matar();

  private:
    pid_t pid_ = -1;
    int salida_ = -1;
};

}  // namespace gescstest
