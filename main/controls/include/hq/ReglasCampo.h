#pragma once
// The input rules of the filtered text box (ctlTextBox), without windows:
// which characters a field format accepts, what becomes of one typed
// character, and how a number is held to its digits and decimals when the
// field is left. The control applies them to every key and to every pasted
// text; the screen manager sets the settings by name.
//
//     hq::ReglasCampo::Ajustes campo;
//     campo.strFormato = "IMPORTE";
//     campo.lngNumeroMaximoDigitos = 5;
//     campo.lngDecimales = 2;
//     hq::ReglasCampo::strLimitarNumero(campo, "1.2.3,456");   // "123,45"

#include <cstdint>
#include <string>
#include <string_view>

namespace hq::ReglasCampo {

// The settings of one field, with the values of a new control.
struct Ajustes {
    // "TEXTO", "NUMERO", "IMPORTE", "CODIGO", "FECHA" or "HORA".
    std::string strFormato = "TEXTO";
    // A minus sign may be typed in "NUMERO" and "IMPORTE" fields.
    bool booSigno = false;
    // Typed letters of a "TEXTO" field become upper case.
    bool booMayusculas = false;
    // Total digits (integer part and decimals) and decimals of a number.
    int32_t lngNumeroMaximoDigitos = 0;
    int32_t lngDecimales = 0;
    // A "TEXTO" field accepts any character; when False only the classes
    // switched on below and strOtrosCaracteres.
    bool booCualquierCaracter = true;
    bool booAlfabeticos = false;
    bool booDigitos = false;
    bool booEspacios = false;
    std::string strOtrosCaracteres;
    // Characters refused in every format.
    std::string strProhibidos;
};

// One of the six format names (trimmed, any case) in upper case; any other
// text gives "TEXTO".
std::string strNormalizarFormato(std::string_view p_strFormato);

// The characters the format accepts; empty means every character that no
// other rule refuses.
std::string strCaracteresAceptados(const Ajustes& p_Ajustes);

// The character code (Windows-1252) that a typed key leaves: 0 when it is
// refused, the upper-case letter in a "TEXTO" field with booMayusculas, the
// key itself otherwise. Backspace and Tab always pass; "<", ">", "[", "]",
// "'", the double quote, "|", line feed and carriage return never do, nor
// any code from 127 on but "ñ" and "Ñ". With the text at least as long as
// the maximum length and nothing selected the key is refused (so a maximum
// length of 0 refuses every key while nothing is selected).
int16_t intFiltrarTecla(const Ajustes& p_Ajustes, int16_t p_intTecla, int32_t p_lngLongitudTexto,
                        int32_t p_lngLongitudMaxima, bool p_booSeleccion);

// The text of a "NUMERO" or "IMPORTE" field held to its limits when the
// field is left: the integer part keeps its rightmost digits (as many as
// lngNumeroMaximoDigitos less lngDecimales allows) and the decimals their
// first lngDecimales digits; the result is the sign, the integer digits ("0"
// when there are none) and "," with the decimals when any remain. A number
// within its limits, a blank text, another format or no room for the integer
// part leave the text as it is.
std::string strLimitarNumero(const Ajustes& p_Ajustes, std::string_view p_strTexto);

}  // namespace hq::ReglasCampo
