/*
 * Turns a row of the formats table, given as a collection keyed by column name, into the settings
 * of a screen format. The generic format is read early because it decides which other columns are
 * consulted; settings that its branch does not touch keep the value they had. Columns are read in
 * separate steps, so a failure leaves that setting alone, reading goes on and the final answer is
 * false.
 */
#include "gespan/clsFormato.h"

#include "common/FuncConversionYColecciones.h"
#include "rt/error.h"
#include "rt/msgbox.h"
#include "rt/strings.h"
#include "rt/trap.h"
#include "rt/variant.h"

namespace gespan {

namespace {
// Whole-number columns count by their first 20 characters.
constexpr int32_t kLargoNumero = 20;
}  // namespace

// Blanks and case do not count: " x " is true. Text other than S, X, N or blank goes through the
// runtime's boolean conversion, and a failed conversion counts as false instead of raising.
bool clsFormato::booValor(std::string_view p_strValor) {
    try {
        const std::string valor = rt::UCase(rt::Trim(p_strValor));
        if (valor == "S" || valor == "X") return true;
        if (valor == "N" || valor.empty()) return false;
        return rt::CBool(rt::Variant(valor));
    } catch (...) {
        return false;
    }
}

bool clsFormato::booCargar(const rt::CollectionPtr& p_Valores) {
    rt::Trap trap("Cargar");
    auto texto = [&](const char* columna) {
        if (!p_Valores) rt::Raise(rt::err::ObjectNotSet);
        return rt::CStr(p_Valores->Item(columna));
    };
    // The field is assigned after the text has been read, so an error on the way leaves its former
    // value.
    auto sino = [&](const char* columna, bool& campo) {
        trap.Step([&] { campo = booValor(texto(columna)); });
    };
    auto numero = [&](const char* columna, int32_t& campo) {
        trap.Step([&] { campo = FuncConversionYColecciones::longBAS_MEM(texto(columna), kLargoNumero); });
    };

    trap.Step([&] { strFormato = rt::UCase(rt::Trim(texto("FORMATO"))); });
    trap.Step([&] { strFormatoGenerico = rt::UCase(rt::Trim(texto("FORMATO_GENERICO"))); });

    if (strFormatoGenerico == "FECHA") {
        // Dates and times have a fixed length; their LONGITUD column is not read.
        lngLongitud = 10;
    } else if (strFormatoGenerico == "HORA") {
        lngLongitud = 8;
    } else if (strFormatoGenerico == "IMPORTE") {
        sino("SEPARADORES_MILES", booSeparadoresMiles);
        sino("SIGNO", booSigno);
        sino("PUNTO_COMA", booPuntoComa);
        numero("LONGITUD", lngLongitud);
        // A zero length becomes 21 for amounts only; a NUMERO or CODIGO keeps its 0. The two
        // decimals are fixed here too, without reading DECIMALES.
        if (lngLongitud == 0) lngLongitud = 21;
        lngDecimales = 2;
        sino("MOSTRAR_CERO", booMostrarCero);
    } else if (strFormatoGenerico == "NUMERO") {
        sino("SIGNO", booSigno);
        sino("SEPARADORES_MILES", booSeparadoresMiles);
        numero("LONGITUD", lngLongitud);
        sino("PUNTO_COMA", booPuntoComa);
        sino("MOSTRAR_CERO", booMostrarCero);
        numero("DECIMALES", lngDecimales);
    } else if (strFormatoGenerico == "CODIGO") {
        sino("CEROS_DERECHA", booCerosDER);
        sino("CEROS_IZQUIERDA", booCerosIZQ);
        numero("LONGITUD", lngLongitud);
        sino("MOSTRAR_CERO", booMostrarCero);
        numero("DECIMALES", lngDecimales);
    } else if (strFormatoGenerico == "TEXTO") {
        sino("MAYUSCULAS", booMayusculas);
        lngLongitud = 0;
        sino("CUALQUIER_CARACTER", booCualquierCaracter);
        if (!booCualquierCaracter) {
            sino("ALFABETICOS", booAlfabeticos);
            sino("DIGITOS", booDigitos);
            sino("ESPACIOS", booEspacios);
            trap.Step([&] { strOtrosCaracteres = rt::Trim(texto("OTROS_CARACTERES")); });
        } else {
            // Any character already: the character classes must be left
            // unmarked. They are only tested, and the format keeps accepting
            // any character.
            bool alfabeticos = false, digitos = false, espacios = false;
            std::string otros;
            sino("ALFABETICOS", alfabeticos);
            sino("DIGITOS", digitos);
            sino("ESPACIOS", espacios);
            trap.Step([&] { otros = rt::Trim(texto("OTROS_CARACTERES")); });
            if (alfabeticos || digitos || espacios || !otros.empty()) {
                rt::MsgBox(
                    "Error al cargar el formato de pantalla '" + strFormato + "'" + std::string(rt::vbCrLf) +
                        "En un campo del tipo '" + strFormatoGenerico +
                        "' si ha marcado la opción 'Cualquier Caracter', no puede utilizar ninguna de las "
                        "siguientes opciones: 'Alfabetico', 'Digitos', 'Espacios', 'Otros Caracteres'.",
                    rt::vbInformation, "Cargar Formato");
            }
        }
        // Not trimmed, unlike OTROS_CARACTERES, so a blank at either end is kept as part of the
        // text.
        trap.Step([&] { strProhibidos = texto("PROHIBIDOS"); });
    } else {
        // The box only informs: an unknown generic format does not by itself make the answer
        // false.
        rt::MsgBox("Formato Genérico desconocido: '" + strFormatoGenerico + "'", rt::vbInformation,
                   "Cargar Formatos");
    }
    // Applies to whichever branch ran: a LONGITUD of -3 ends as 0.
    if (lngLongitud < 0) lngLongitud = 0;
    return trap.Ok();
}

}  // namespace gespan
