#include "NifProvisional.h"

#include <bitset>
#include <cstdio>

#include "gesbd/clsInterfazAlmacDAO36.h"
#include "rt/strings.h"

namespace hq::NifProvisional {

namespace {

constexpr int kUltimo = 9999;
constexpr std::string_view kPrefijo = "SOLIC";

// The number of a provisional NIF ("SOLIC" and four digits, any case of the
// letters, blanks around), 0 for any other text.
int intNumero(std::string_view p_strNif) {
    const std::string nif = rt::UCase(rt::Trim(p_strNif));
    if (nif.size() != kPrefijo.size() + 4 || nif.compare(0, kPrefijo.size(), kPrefijo) != 0) return 0;
    int numero = 0;
    for (size_t i = kPrefijo.size(); i < nif.size(); ++i) {
        if (nif[i] < '0' || nif[i] > '9') return 0;
        numero = numero * 10 + (nif[i] - '0');
    }
    return numero;
}

}  // namespace

std::string strNif(int p_intNumero) {
    char numero[8];
    std::snprintf(numero, sizeof numero, "%04d", p_intNumero);
    return std::string(kPrefijo) + numero;
}

std::string strLibre(gesbd::clsInterfazAlmacDAO36& p_BD, std::string_view p_strPreferido) {
    // Read straight from the recordset, the rows unkeyed: thousands of
    // provisional numbers cost a few milliseconds.
    rt::CollectionPtr filas = rt::Collection::New();
    if (!p_BD.booRecuperarDatosSQL("SELECT [NIF] FROM [DECLARANTES] WHERE [NIF] LIKE 'SOLIC*'", db::Params{}, filas))
        return {};
    std::bitset<kUltimo + 1> ocupados;
    for (const rt::Variant& fila : *filas) ocupados.set(static_cast<size_t>(intNumero(rt::CStr(fila.Col()->Item(1)))));
    const int preferido = intNumero(p_strPreferido);
    if (preferido > 0 && !ocupados.test(static_cast<size_t>(preferido))) return strNif(preferido);
    for (int numero = 1; numero <= kUltimo; ++numero)
        if (!ocupados.test(static_cast<size_t>(numero))) return strNif(numero);
    return {};
}

}  // namespace hq::NifProvisional
