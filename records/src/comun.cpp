#include "comun.h"

#include "gfic/ItemFormato.h"
#include "rt/error.h"

namespace gfic {

ItemFormatoPtr ItemDe(const rt::Variant& v) {
    auto item = std::dynamic_pointer_cast<ItemFormato>(v.Obj());
    if (!item) rt::Raise(rt::err::TypeMismatch);
    return item;
}

namespace detail {

void ExigirLongitudRegistro(int64_t longitud, std::string_view que) {
    if (longitud > kMaxCaracteresRegistro)
        rt::Raise(rt::err::Overflow, std::string(que) + " tendría " + std::to_string(longitud) +
                                         " caracteres, más de los " + std::to_string(kMaxCaracteresRegistro) +
                                         " que puede tener un registro.");
}

std::string QuitarControles(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        if (c != '\t' && c != '\n' && c != '\r') out += c;
    }
    return out;
}

std::vector<std::string> LineasCR(std::string_view texto) {
    std::vector<std::string> lineas;
    size_t inicio = 0;
    while (inicio < texto.size()) {
        const size_t cr = texto.find('\r', inicio);
        if (cr == std::string_view::npos) {
            lineas.emplace_back(texto.substr(inicio));
            break;
        }
        lineas.emplace_back(texto.substr(inicio, cr - inicio));
        inicio = cr + 1;
        if (inicio < texto.size() && texto[inicio] == '\n') ++inicio;
    }
    return lineas;
}

std::string AlinearNumero(int64_t valor, int32_t ancho) {
    std::string cifras = valor == 0 ? std::string() : std::to_string(valor);
    const int32_t largo = static_cast<int32_t>(cifras.size());
    if (largo >= ancho) return cifras;
    return std::string(static_cast<size_t>(ancho - largo), ' ') + cifras;
}

bool EsEntero(std::string_view texto, int64_t& valor) {
    const std::string t = rt::Trim(texto);
    if (t.empty()) return false;
    size_t i = 0;
    bool negativo = false;
    if (t[0] == '+' || t[0] == '-') {
        negativo = t[0] == '-';
        i = 1;
    }
    if (i >= t.size()) return false;
    int64_t v = 0;
    for (; i < t.size(); ++i) {
        if (!EsDigito(t[i])) return false;
        v = v * 10 + (t[i] - '0');
        if (v > 0xFFFFFFFFLL) return false;
    }
    valor = negativo ? -v : v;
    return valor >= INT32_MIN && valor <= INT32_MAX;
}

}  // namespace detail
}  // namespace gfic
