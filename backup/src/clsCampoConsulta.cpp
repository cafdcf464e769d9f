/*
 * Describes one field of a query: booCargar fills it from a row of values, and the other methods
 * turn its settings into a column name, an SQL literal or justified text. strIdioma must be set
 * before loading, because the description and title are picked then, while strCampoTabla looks at
 * it on each call. Type and alignment are trimmed and upper-cased on loading, which the later
 * exact comparisons rely on.
 */
#include "gescs/clsCampoConsulta.h"

#include "common/FuncConversionYColecciones.h"
#include "common/WMZ_STR.h"
#include "db/db.h"
#include "rt/error.h"
#include "rt/msgbox.h"
#include "rt/strings.h"
#include "rt/trap.h"

namespace gescs {

namespace {

constexpr int16_t kDerecha = 10;
constexpr int16_t kIzquierda = 11;
constexpr int16_t kCentro = 12;

}  // namespace

std::string clsCampoConsulta::strCampoTabla() const {
    try {
        return strIdioma == "C" ? strCampoTablaCas : strCampoTablaEus;
    } catch (...) {
        return {};
    }
}

bool clsCampoConsulta::booCargar(const rt::CollectionPtr& p_Valores) {
    rt::Trap trap("Cargar Valores de Campo");
    const auto texto = [&](const char* campo) { return p_Valores->Item(campo).ToStr(); };
    const bool castellano = strIdioma == "C";
    trap.Step([&] { strNombre = rt::UCase(rt::Trim(texto("CAMPO"))); });
    trap.Step([&] { strTipo = rt::UCase(rt::Trim(texto("TIPO"))); });
    trap.Step([&] { lngLongitud = FuncConversionYColecciones::lngPAN_MEM(texto("LONGITUD")); });
    trap.Step([&] { strAlinecion = rt::UCase(rt::Trim(texto("ALINEACION"))); });
    trap.Step([&] { strDescripcion = texto(castellano ? "DES_CAS" : "DES_EUS"); });
    // A selection made before a reload does not carry over to the new definition.
    strValorSeleccion.clear();
    trap.Step([&] { strTitulo = texto(castellano ? "TIT_CAS" : "TIT_EUS"); });
    trap.Step([&] { booVisible = rt::UCase(rt::Trim(texto("VISIBLE"))) == "S"; });
    return trap.Ok();
}

// An empty selection gives the word NULL, while an empty answer means that the value was refused
// and the user told.
std::string clsCampoConsulta::strValorSQL() {
    try {
        const std::string valor = rt::Trim(strValorSeleccion);
        if (valor.empty()) return "NULL";
        // Quotes are doubled so that they stay inside the literal: O'Neil gives 'O''Neil'.
        if (strTipo == "STR") return "'" + rt::Replace(valor, "'", "''") + "'";
        // Other types go into the SQL without quotes, so nothing but a number literal may pass.
        if (!db::IsNumberLiteral(valor)) rt::Raise(rt::err::TypeMismatch);
        return valor;
    } catch (...) {
        rt::MsgBoxNoTitle(rt::CurrentError(std::current_exception()).description, rt::vbInformation);
        return {};
    }
}

// Not the numbering strJustificar takes: "D" is 1 here and 10 there. Any letter but "C" and "D"
// gives 0.
int32_t clsCampoConsulta::lngColAlignment() const {
    if (strAlinecion == "C") return 2;
    if (strAlinecion == "D") return 1;
    return 0;
}

std::string clsCampoConsulta::strValorFormateado(std::string_view p_strValor) {
    try {
        const int16_t alineacion = strAlinecion == "D" ? kDerecha : strAlinecion == "C" ? kCentro : kIzquierda;
        return WMZ_STR::strJustificar(p_strValor, alineacion, lngLongitud);
    } catch (...) {
        return {};
    }
}

}  // namespace gescs
