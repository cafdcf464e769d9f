#include "IniPersonalizado.h"

#include "common/WMZ_FINI.h"
#include "rt/convert.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/strings.h"
#include "rt/text.h"
#include "rt/variant.h"
#include "win/folders.h"

namespace gfic::detail {

namespace {

// The longest value the profile reading answers (a result area of 256).
constexpr int32_t kMaxValor = 255;

// White space of a profile line, as the profile functions count it.
bool EsBlanco(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f' || c == '\x1a';
}

std::string_view Recortar(std::string_view s) {
    size_t b = 0;
    size_t e = s.size();
    while (b < e && EsBlanco(s[b])) ++b;
    while (e > b && EsBlanco(s[e - 1])) --e;
    return s.substr(b, e - b);
}

std::string_view SinComillas(std::string_view v) {
    if (v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0]) return v.substr(1, v.size() - 2);
    return v;
}

// The bytes of the file; a name without a folder is a file of the Windows
// folder, as for the profile functions.
std::string Bytes(const std::string& fichero) {
    if (fichero.empty()) return {};
    std::string ruta = fichero;
    if (ruta.find_first_of("\\/") == std::string::npos) ruta = win::WindowsDirectory() + "/" + ruta;
    try {
        rt::BinaryFile f = rt::BinaryFile::Open(ruta, rt::Access::Read);
        std::string bytes = f.Get(1, static_cast<size_t>(f.Length()));
        f.Close();
        return bytes;
    } catch (...) {
        return {};
    }
}

}  // namespace

FicheroIni::FicheroIni(const std::string& fichero) {
    const std::string bytes = Bytes(fichero);
    Seccion* actual = nullptr;
    size_t inicio = 0;
    while (inicio < bytes.size()) {
        const size_t fin = bytes.find('\n', inicio);
        const std::string_view cruda = std::string_view(bytes).substr(
            inicio, fin == std::string::npos ? std::string::npos : fin - inicio);
        inicio = fin == std::string::npos ? bytes.size() : fin + 1;
        const std::string texto = rt::DecodeBytes(cruda, rt::CodePage::Windows1252);
        const std::string_view t = Recortar(texto);
        if (t.empty() || t[0] == ';') continue;
        if (t[0] == '[' && t.rfind(']') != std::string_view::npos) {
            const std::string nombre = rt::UCase(Recortar(t.substr(1, t.rfind(']') - 1)));
            secciones_.emplace_back();
            // A section that appears again is not read: the first one counts.
            actual = indice_.emplace(nombre, secciones_.size() - 1).second ? &secciones_.back() : nullptr;
            continue;
        }
        if (!actual) continue;
        Clave clave;
        std::string_view nombre = t;
        if (const size_t igual = t.find('='); igual != std::string_view::npos) {
            nombre = Recortar(t.substr(0, igual));
            clave.tieneValor = true;
            clave.valor = std::string(SinComillas(Recortar(t.substr(igual + 1))));
        }
        actual->emplace(rt::UCase(nombre), std::move(clave));
    }
}

std::string FicheroIni::Leer(std::string_view seccion, std::string_view clave,
                             std::string_view defecto) const {
    std::string valor = rt::RTrim(defecto);
    if (auto s = indice_.find(rt::UCase(Recortar(seccion))); s != indice_.end()) {
        const Seccion& claves = secciones_[s->second];
        if (auto c = claves.find(rt::UCase(Recortar(clave))); c != claves.end() && c->second.tieneValor)
            valor = c->second.valor;
    }
    return rt::Trim(rt::Left(valor, kMaxValor));
}

void EscribirIni(const std::string& fichero, const std::string& seccion, const std::string& clave,
                 const std::string& valor) {
    if (!WMZ_FINI::EscribirValorIni(rt::Variant(fichero), seccion, clave, valor))
        rt::Raise(rt::err::PathFileAccess, "No se pudo escribir la clave '" + clave + "' de la sección '" +
                                               seccion + "' en el fichero '" + fichero + "'.");
}

int32_t EnteroIni(const std::string& valor) {
    if (!rt::IsNumericText(valor)) rt::Raise(rt::err::TypeMismatch);
    return rt::Variant(valor).ToLng();
}

int32_t CuentaIni(const std::string& valor, const FicheroIni& fichero, const std::string& clave) {
    const int32_t cuenta = EnteroIni(valor);
    if (cuenta > 0 && static_cast<size_t>(cuenta) > fichero.Secciones())
        rt::Raise(rt::err::InvalidCall, "El fichero dice " + clave + "=" + std::to_string(cuenta) +
                                            ", más de las " + std::to_string(fichero.Secciones()) +
                                            " secciones que tiene.");
    return cuenta;
}

}  // namespace gfic::detail
