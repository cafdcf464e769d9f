#pragma once
// The permission bits of a file as four octal digits ("0600"), "-" when it
// does not exist: the tests and the stand-in print module report the modes
// of the exchange files with it.

#include <sys/stat.h>

#include <cstdio>
#include <string>

namespace prueba {

inline std::string ModoFichero(const std::string& p_strFichero) {
    struct stat st {};
    if (::stat(p_strFichero.c_str(), &st) != 0) return "-";
    char texto[8];
    std::snprintf(texto, sizeof texto, "%04o", static_cast<unsigned>(st.st_mode & 07777));
    return texto;
}

}  // namespace prueba
