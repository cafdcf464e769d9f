// File and folder functions of WMZ_FIC: existence, attributes, deletion,
// the Windows folder and the creation of a path.

#include "common/WMZ_FIC.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/strings.h"
#include "rt/trap.h"
#include "win/folders.h"

namespace WMZ_FIC {

// Error text of the last deletion: booBorrarFichero empties it first and fills it only when Kill
// raises, so it is empty after a success.
std::string strErrorFichero;

namespace {

bool EsSeparador(char c) {
    return c == '\\' || c == '/';
}

// The root of a path, which is never created: nothing, separators only, or
// a drive followed by separators only ("", "\", "\\", "/", "C:", "C:\").
bool EsRaiz(std::string_view prefijo) {
    if (prefijo.size() >= 2 && prefijo[1] == ':' &&
        ((prefijo[0] >= 'A' && prefijo[0] <= 'Z') || (prefijo[0] >= 'a' && prefijo[0] <= 'z')))
        prefijo.remove_prefix(2);
    for (char c : prefijo)
        if (!EsSeparador(c)) return false;
    return true;
}

}  // namespace

// The length is thrown away; what counts is whether FileLen raises.
bool booExisteFichero(std::string_view p_strRuta) {
    return rt::Quietly([&] { rt::FileLen(rt::Trim(p_strRuta)); });
}

bool booEsDirectorio(std::string_view p_strRuta) {
    try {
        return (rt::GetAttr(p_strRuta) & rt::attr::Directory) != 0;
    } catch (...) {
        return false;
    }
}

bool booQuitarAtributos(std::string_view p_strRuta) {
    return rt::Quietly([&] { rt::SetAttr(p_strRuta, rt::attr::Archive); });
}

bool booBorrarFichero(std::string_view p_strRuta) {
    strErrorFichero.clear();
    // The attributes go first, since Windows refuses to delete a read-only file. The result is
    // ignored: Kill alone decides the answer.
    booQuitarAtributos(p_strRuta);
    try {
        rt::Kill(p_strRuta);
        return true;
    } catch (...) {
        strErrorFichero = rt::CurrentError(std::current_exception()).description;
        return false;
    }
}

std::string strDirectorioWindows() {
    std::string carpeta;
    rt::Trap trap("Funciones generales de ficheros:strDirectorioWindows");
    trap.Step([&] {
        std::string buffer;
        const uint32_t longitud = win::GetWindowsDirectory(buffer, 255);
        // As in the Win32 call, 0 means failure and a value above the buffer size is the size
        // needed, so the folder stays empty for both.
        if (longitud > 0 && longitud <= 255) carpeta = rt::Trim(buffer);
    });
    return carpeta;
}

bool booCrearDirectorio(std::string_view p_strRuta) {
    return rt::Quietly([&] { rt::MkDir(p_strRuta); });
}

bool booCrearRuta(std::string_view p_strRuta) {
    std::string ruta(p_strRuta);
    // The closing separator makes the last folder a prefix too: "C:\a\b" is tried as "C:", "C:\a"
    // and "C:\a\b". An empty path gets none and answers true with nothing created.
    if (!ruta.empty() && !EsSeparador(ruta.back())) ruta += '\\';
    for (size_t n = 0; n < ruta.size(); ++n) {
        if (!EsSeparador(ruta[n])) continue;
        const std::string_view prefijo = std::string_view(ruta).substr(0, n);
        if (EsRaiz(prefijo) || booEsDirectorio(prefijo)) continue;
        // Parents come before children because MkDir makes one level at a time. Folders already
        // made stay when a later one fails.
        if (!booCrearDirectorio(prefijo)) return false;
    }
    return true;
}

}  // namespace WMZ_FIC
