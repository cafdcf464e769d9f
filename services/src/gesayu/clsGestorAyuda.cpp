/*
 * Builds the path of a help page and hands it to the shell, directly or, for a bookmark, through
 * the program registered for the page. Ayuda works in two trapped steps that share one result
 * code: the first opens the page, the second shows the text of a code of 32 or less. MostrarAyuda
 * goes the same way with the stored folder.
 */
#include "gesayu/clsGestorAyuda.h"

#include <filesystem>

#include "rt/files.h"
#include "rt/msgbox.h"
#include "rt/strings.h"
#include "rt/trap.h"
#include "win/shell.h"

namespace gesayu {

namespace {

// The working folder and the show command (maximised) of every opening.
constexpr const char* kCarpetaTrabajo = "C:\\";
constexpr int kMaximizada = win::SW_SHOWMAXIMIZED;

// A text written for a URL: every byte but letters, digits, "-", ".", "_",
// "~" and "/" as "%XX", so that blanks and quotes stay inside one argument.
std::string Codificado(std::string_view texto) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    // Read as unsigned, so that c >> 4 stays between 0 and 15 for bytes above 127 and can index
    // kHex. An "í" in UTF-8 is the bytes C3 AD and becomes %C3%AD.
    for (unsigned char c : texto) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~' || c == '/') {
            out.push_back(static_cast<char>(c));
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// The page at a bookmark, as a file URL.
std::string UrlConMarcador(std::string_view pagina, std::string_view marcador) {
    // Made absolute because a file URL has no working folder to start from. Page and bookmark are
    // encoded apart, so the "#" that joins them stays literal while one inside either becomes %23.
    const std::filesystem::path ruta = std::filesystem::absolute(rt::HostPath(pagina));
    return "file://" + Codificado(ruta.lexically_normal().string()) + "#" + Codificado(marcador);
}

}  // namespace

std::string clsGestorAyuda::strTextoErrorShell(int p_lngCodigo) {
    switch (p_lngCodigo) {
        case 2:
            return "File not found";
        case 3:
            return "Path not found";
        case 5:
            return "Access denied";
        case 8:
            return "Out of memory";
        case 11:
            return "Invalid EXE file or error in EXE image";
        case 26:
            return "A sharing violation occurred";
        case 27:
            return "Incomplete or invalid file association";
        case 28:
            return "DDE Time out";
        case 29:
            return "DDE transaction failed";
        case 30:
            return "DDE busy";
        case 31:
            return "No association for file extension";
        case 32:
            return "DLL not found";
        default:
            return "Unknown error";
    }
}

rt::Variant clsGestorAyuda::Ayuda(std::string_view p_strRuta, std::string_view p_strNombre,
                                  std::string_view p_strIdioma, std::string_view p_strMarcador) {
    // Starts as success, so that an error raised before the shell answers is not followed by a
    // shell text as well.
    int resultado = win::kShellSuccess;
    rt::Trap trap("Gestor Ayuda");
    trap.Step([&] {
        const std::string pagina =
            std::string(p_strRuta) + "\\" + std::string(p_strNombre) + "_" + std::string(p_strIdioma) + ".HTML";
        if (rt::Trim(p_strMarcador).empty()) {
            resultado = win::ShellExecute("Open", pagina, "", kCarpetaTrabajo, kMaximizada);
            return;
        }
        std::string programa;
        // When no program is found, the code of this call is kept, nothing is opened and the next
        // step shows its text.
        resultado = win::FindExecutable(pagina, "", programa);
        if (resultado > 32) {
            resultado = win::ShellExecute("Open", programa, UrlConMarcador(pagina, p_strMarcador), kCarpetaTrabajo,
                                          kMaximizada);
        }
    });
    trap.Step([&] {
        if (resultado <= 32) rt::MsgBox(strTextoErrorShell(resultado), rt::vbOKOnly);
    });
    return rt::Variant();
}

void clsGestorAyuda::MostrarAyuda(std::string_view p_strNombre, std::string_view p_strIdioma,
                                  std::string_view p_strMarcador) {
    rt::Quietly([&] { Ayuda(m_strRuta, p_strNombre, p_strIdioma, p_strMarcador); });
}

}  // namespace gesayu
