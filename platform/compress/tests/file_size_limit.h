#pragma once
// A limit on the size of the files this process writes, for the length of a
// scope: a write past it fails (EFBIG) instead of raising SIGXFSZ. Tests use
// it to tell an expansion that stopped at its limit from one that ran on
// until the disk refused it.

#include <signal.h>
#include <sys/resource.h>

#include <cstddef>

namespace dpx::test {

class FileSizeLimit {
  public:
    explicit FileSizeLimit(size_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        struct rlimit limited = before_;
        limited.rlim_cur = bytes;
        handler_ = ::signal(SIGXFSZ, SIG_IGN);
        ok_ = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &before_);
        ::signal(SIGXFSZ, handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    // False when the limit could not be set.
    bool ok() const { return ok_; }

  private:
    struct rlimit before_ {};
    sighandler_t handler_ = SIG_DFL;
    bool ok_ = false;
};

}  // namespace dpx::test
