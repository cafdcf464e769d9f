/*
 * Decides which keys a field accepts and cuts a number to the digits the field allows. Both jobs
 * are driven by an Ajustes value and first pass its format name through strNormalizarFormato, so
 * spelling differences do not matter. intFiltrarTecla judges one key against the list from
 * strCaracteresAceptados, while strLimitarNumero works on the whole text. Nothing is stored
 * between calls.
 */
#include "hq/ReglasCampo.h"

#include "common/WMZ_FOR.h"
#include "rt/strings.h"

namespace hq::ReglasCampo {

namespace {

constexpr int16_t kRetroceso = 8;
constexpr int16_t kTabulador = 9;

// Characters that would break the texts the field's value ends up in (SQL
// literals, record lines, the "|"-separated files): never typed.
bool booSiempreRechazado(int16_t p_intTecla) {
    switch (p_intTecla) {
        case '<':
        case '>':
        case '[':
        case ']':
        case '\'':
        case '"':
        case '|':
        case 10:
        case 13:
            return true;
        default:
            return false;
    }
}

bool booEsNumerico(const std::string& p_strFormato) {
    return p_strFormato == "NUMERO" || p_strFormato == "IMPORTE";
}

}  // namespace

// Blanks and case are ignored, and an unknown name falls back to plain text: " importe " gives
// "IMPORTE" and "OTRO" gives "TEXTO".
std::string strNormalizarFormato(std::string_view p_strFormato) {
    const std::string formato = rt::UCase(rt::Trim(p_strFormato));
    for (const char* nombre : {"TEXTO", "NUMERO", "IMPORTE", "CODIGO", "FECHA", "HORA"})
        if (formato == nombre) return formato;
    return "TEXTO";
}

std::string strCaracteresAceptados(const Ajustes& p_Ajustes) {
    const std::string formato = strNormalizarFormato(p_Ajustes.strFormato);
    if (booEsNumerico(formato)) return p_Ajustes.booSigno ? "0123456789,.-" : "0123456789,.";
    if (formato == "CODIGO") return "0123456789";
    // An empty list means no restriction, since intFiltrarTecla skips the lookup for it. A date or
    // time field therefore takes any character that passes the earlier checks.
    if (formato != "TEXTO" || p_Ajustes.booCualquierCaracter) return {};
    std::string aceptados;
    if (p_Ajustes.booDigitos) aceptados += "0123456789";
    if (p_Ajustes.booAlfabeticos) aceptados += "ABCDEFGHIJKLMNÑOPQRSTUVWXYZabcdefghijklmnñopqrstuvwxyz";
    if (p_Ajustes.booEspacios) aceptados += " ";
    return aceptados + p_Ajustes.strOtrosCaracteres;
}

int16_t intFiltrarTecla(const Ajustes& p_Ajustes, int16_t p_intTecla, int32_t p_lngLongitudTexto,
                        int32_t p_lngLongitudMaxima, bool p_booSeleccion) {
    // Let through before the length check, so a full field can still be corrected or left.
    if (p_intTecla == kRetroceso || p_intTecla == kTabulador) return p_intTecla;
    if (p_intTecla < 0) return 0;
    if (p_intTecla < 127 && booSiempreRechazado(p_intTecla)) return 0;
    std::string caracter = rt::Chr(p_intTecla);
    if (p_intTecla >= 127 && caracter != "ñ" && caracter != "Ñ") return 0;
    // A full field takes a key when there is a selection, because the typed character replaces it.
    if (p_lngLongitudTexto >= p_lngLongitudMaxima && !p_booSeleccion) return 0;
    // Done before the lookups, so the lists are searched for the capital and the capital is
    // returned: 97 (a) comes back as 65 (A).
    if (strNormalizarFormato(p_Ajustes.strFormato) == "TEXTO" && p_Ajustes.booMayusculas)
        caracter = rt::UCase(caracter);
    const std::string aceptados = strCaracteresAceptados(p_Ajustes);
    if (!aceptados.empty() && rt::InStr(aceptados, caracter) == 0) return 0;
    if (!p_Ajustes.strProhibidos.empty() && rt::InStr(p_Ajustes.strProhibidos, caracter) > 0) return 0;
    return static_cast<int16_t>(rt::Asc(caracter));
}

std::string strLimitarNumero(const Ajustes& p_Ajustes, std::string_view p_strTexto) {
    const std::string texto(p_strTexto);
    if (rt::Trim(texto).empty() || !booEsNumerico(strNormalizarFormato(p_Ajustes.strFormato))) return texto;
    // Digits left for the integer part: a maximum of 5 with 2 decimals leaves 3.
    const int32_t hueco = p_Ajustes.lngNumeroMaximoDigitos - p_Ajustes.lngDecimales;
    if (hueco <= 0) return texto;
    std::string signo, entero, decimales;
    WMZ_FOR::voidTrocearNumeroPantalla(texto, signo, entero, decimales);
    const int32_t maxDecimales = p_Ajustes.lngDecimales < 0 ? 0 : p_Ajustes.lngDecimales;
    // A number that fits is returned exactly as typed; it is rebuilt just when something must be
    // cut.
    if (rt::Len(entero) <= hueco && rt::Len(decimales) <= maxDecimales) return texto;
    // The integer part keeps its last digits and the decimals their first: with room for 3 and 2,
    // 12345 and 678 become "345,67".
    entero = rt::Right(entero, hueco);
    decimales = rt::Left(decimales, maxDecimales);
    std::string limitado = signo + (entero.empty() ? "0" : entero);
    if (!decimales.empty()) limitado += "," + decimales;
    return limitado;
}

}  // namespace hq::ReglasCampo
