#include "FicherosPropios.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <system_error>

#include "rt/files.h"
#include "rt/strings.h"
#include "rt/text.h"

namespace gescs::detail {

namespace fs = std::filesystem;

namespace {

struct Identidad {
    dev_t dispositivo;
    ino_t nodo;
    bool operator==(const Identidad&) const = default;
};

std::optional<Identidad> IdentidadDe(const fs::path& p_Ruta) {
    struct stat datos {};
    if (::stat(p_Ruta.c_str(), &datos) != 0) return std::nullopt;
    return Identidad{datos.st_dev, datos.st_ino};
}

fs::path CarpetaDe(const fs::path& p_Ruta) {
    return p_Ruta.has_parent_path() ? p_Ruta.parent_path() : fs::path(".");
}

// Where an archive would be written: the file there (when there is one), its
// folder and its name folded.
struct Lugar {
    std::optional<Identidad> fichero;
    std::optional<Identidad> carpeta;
    std::string nombre;

    explicit Lugar(const fs::path& p_Ruta)
        : fichero(IdentidadDe(p_Ruta)),
          carpeta(IdentidadDe(CarpetaDe(p_Ruta))),
          nombre(rt::FoldKey(p_Ruta.filename().string())) {}
    // `p_Ruta` is the same file, or a file of the same name in the same
    // folder (whose identity is `p_Carpeta`).
    bool booEs(const fs::path& p_Ruta, const std::optional<Identidad>& p_Carpeta) const {
        if (fichero && IdentidadDe(p_Ruta) == fichero) return true;
        return carpeta && p_Carpeta == carpeta && rt::FoldKey(p_Ruta.filename().string()) == nombre;
    }
};

// The first line of a backup archive: 118 characters and CR LF, a number
// left-justified in its first 10 and in its last 6 characters.
bool booEsArchivo(const fs::path& p_Ruta) {
    std::ifstream fichero(p_Ruta, std::ios::binary);
    std::string linea(120, '\0');
    if (!fichero.read(linea.data(), static_cast<std::streamsize>(linea.size()))) return false;
    const auto numero = [&](size_t p_lngDesde, size_t p_lngAncho) {
        const std::string campo = rt::Trim(linea.substr(p_lngDesde, p_lngAncho));
        return !campo.empty() && campo.find_first_not_of("0123456789") == std::string::npos &&
               linea.compare(p_lngDesde, campo.size(), campo) == 0;
    };
    return linea.compare(118, 2, "\r\n") == 0 && numero(0, 10) && numero(112, 6);
}

// True when an entry of the folder (of the tree below it, with
// `p_booArbol`) other than a backup archive is the archive's place.
bool booEnCarpeta(const Lugar& p_Lugar, const fs::path& p_Carpeta, bool p_booArbol) {
    fs::path carpeta;
    std::optional<Identidad> identidad;
    const auto propio = [&](const fs::directory_entry& p_Entrada) {
        std::error_code estado;
        if (p_Entrada.is_directory(estado)) return false;
        if (p_Entrada.path().parent_path() != carpeta) {
            carpeta = p_Entrada.path().parent_path();
            identidad = IdentidadDe(carpeta);
        }
        return p_Lugar.booEs(p_Entrada.path(), identidad) && !booEsArchivo(p_Entrada.path());
    };
    std::error_code ec;
    if (p_booArbol) {
        for (fs::recursive_directory_iterator
                 it(p_Carpeta, fs::directory_options::skip_permission_denied, ec),
             fin;
             !ec && it != fin; it.increment(ec))
            if (propio(*it)) return true;
    } else {
        for (fs::directory_iterator it(p_Carpeta, ec), fin; !ec && it != fin; it.increment(ec))
            if (propio(*it)) return true;
    }
    return false;
}

// A sub-folder as a key: trimmed, folded, every run of separators one "\",
// none at the end.
std::string ClaveCarpeta(std::string_view p_strSubRuta) {
    std::string clave;
    for (const char c : rt::FoldKey(rt::Trim(p_strSubRuta))) {
        const bool separador = c == '\\' || c == '/';
        if (separador && (clave.empty() || clave.back() == '\\')) {
            if (clave.empty()) clave += '\\';
            continue;
        }
        clave += separador ? '\\' : c;
    }
    if (clave.size() > 1 && clave.back() == '\\') clave.pop_back();
    return clave;
}

std::string Clave(const rt::CollectionPtr& p_Entrada) {
    return ClaveCarpeta(p_Entrada->Item("SUBRUTINA").ToStr()) + '\n' +
           rt::FoldKey(rt::Trim(p_Entrada->Item("NOMBRE").ToStr()));
}

}  // namespace

bool booSobreFicheroPropio(std::string_view p_strArchivo, const std::vector<std::string>& p_Listados,
                           std::string_view p_strPrograma, std::string_view p_strTrabajo) {
    if (rt::Trim(p_strArchivo).empty()) return false;
    const Lugar lugar(rt::HostPath(p_strArchivo));
    for (const std::string& listado : p_Listados) {
        const fs::path ruta = rt::HostPath(listado);
        if (lugar.booEs(ruta, IdentidadDe(CarpetaDe(ruta)))) return true;
    }
    // The program folder's whole tree (never the root of the file system),
    // and the working folder.
    if (!rt::Trim(p_strPrograma).empty()) {
        const fs::path programa = rt::HostPath(p_strPrograma);
        if (programa.has_relative_path() && booEnCarpeta(lugar, programa, true)) return true;
    }
    return !rt::Trim(p_strTrabajo).empty() && booEnCarpeta(lugar, rt::HostPath(p_strTrabajo), false);
}

bool booEntradasListadas(const rt::Collection& p_colFicheros, const rt::Collection& p_colCabeceras) {
    std::set<std::string> listados;
    for (const rt::Variant& item : p_colFicheros) listados.insert(Clave(item.Col()));
    if (listados.empty()) return false;
    std::set<std::string> vistos;
    for (const rt::Variant& item : p_colCabeceras) {
        const std::string clave = Clave(item.Col());
        if (!listados.count(clave) || !vistos.insert(clave).second) return false;
    }
    return true;
}

}  // namespace gescs::detail
