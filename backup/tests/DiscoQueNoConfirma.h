#pragma once
// A disk that does not confirm some writes: while the object lives, every
// sync of the backup manager whose file or folder the predicate picks by
// its path fails with EIO, as a removable or network medium answers a
// write it could not make; the other syncs go to the system.

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <utility>

#include "Trabajo.h"

namespace gescstest {

class DiscoQueNoConfirma {
  public:
    explicit DiscoQueNoConfirma(std::function<bool(const std::filesystem::path&)> p_Falla)
        : anterior_(gescs::detail::SincronizacionDelSistema()) {
        gescs::detail::SincronizacionDelSistema() = [this, falla = std::move(p_Falla)](int p_lngFd) {
            std::error_code ec;
            const std::filesystem::path ruta =
                std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(p_lngFd), ec);
            if (!ec && falla(ruta)) {
                ++fallos_;
                errno = EIO;
                return -1;
            }
            return anterior_(p_lngFd);
        };
    }
    ~DiscoQueNoConfirma() { gescs::detail::SincronizacionDelSistema() = anterior_; }
    DiscoQueNoConfirma(const DiscoQueNoConfirma&) = delete;
    DiscoQueNoConfirma& operator=(const DiscoQueNoConfirma&) = delete;
    // The syncs refused so far.
    int Fallos() const { return fallos_; }

  private:
    std::function<int(int)> anterior_;
    int fallos_ = 0;
};

}  // namespace gescstest
