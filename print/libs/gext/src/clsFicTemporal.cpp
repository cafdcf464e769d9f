#include "gext/clsFicTemporal.h"

#include "win/folders.h"

namespace gext {

std::string clsFicTemporal::strGetTempPath() {
    try {
        std::string buffer;
        const uint32_t n = win::GetTempPath(1024, buffer);
        if (n == 0 || n >= 1024) return {};
        return buffer.substr(0, n);
    } catch (...) {
        return {};
    }
}

std::string clsFicTemporal::strCrear() {
    try {
        const std::string folder = strGetTempPath();
        if (folder.empty()) return {};
        // Unique number 0: the system picks a free name and creates the
        // empty file.
        std::string name;
        if (win::GetTempFileName(folder, "DPX", 0, name) == 0) return {};
        return name;
    } catch (...) {
        return {};
    }
}

}  // namespace gext
