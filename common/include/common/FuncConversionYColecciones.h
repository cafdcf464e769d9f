#pragma once
// Conversions of values between their places: memory (typed values of object
// instances, "MEM"), screen texts ("PAN"), database texts ("BAS") and file
// texts ("FIC"). Amounts are Currency throughout and never pass through a
// floating-point number. The screen form of an amount uses "," before the
// decimals and "." between thousands; the database and file forms use "."
// before the decimals and no grouping.
//
// Every member traps its own run-time errors: it shows the error's
// description in an information box titled with the member's title and
// answers what it had built so far (the empty text, 0 or False).

#include <cstdint>
#include <string>
#include <string_view>

#include "rt/collection.h"
#include "rt/currency.h"
#include "rt/variant.h"

namespace FuncConversionYColecciones {

// How curFormarCurrency reports an amount beyond the Currency range. The
// object manager, the screens and the print module show the plain text
// "Importe demasiado grande" in a box without title; the SQL connection
// library shows the runtime's overflow description titled "Formar Currency".
enum class AvisoDesbordamiento { Importe, Plataforma };

// ---- Amounts ----------------------------------------------------------------

// Screen text of an amount rounded half away from zero to `p_intDecimales`
// (clamped to 0..4) decimals, with or without thousands separators. A zero
// amount gives the empty text unless `p_booMostrarCero`.
std::string str_currencyMEM_PAN(rt::Currency p_curValor, bool p_booSeparadoresMiles, int16_t p_intDecimales,
                                bool p_booMostrarCero);
// Database text of an amount: "." before the decimals, no grouping, the empty
// text for 0.
std::string str_currencyMEM_BAS(rt::Currency p_curValor, int32_t p_lngDecimales);
// File text of an amount: the database form.
std::string str_currencyMEM_FIC(rt::Currency p_curValor, int32_t p_lngDecimales);
// Groups the characters of a number text in threes from the right with the
// screen thousands separator; a leading sign stays in front.
std::string strPonerSeparadoresMiles(std::string_view p_strNumero);
// Splits a number text into its sign ("" or "-"), integer digits and decimal
// digits ("0" when there are none), skipping every other character; keeps at
// most `p_intMaxDecimales` decimal digits when that is above 0.
void voidSepararNumeroEnPartes(std::string_view p_strNumero, std::string_view p_strSeparadorDecimal,
                               std::string& x_strSigno, std::string& x_strEntero, std::string& x_strDecimales,
                               int16_t p_intMaxDecimales);
// Rounds half away from zero to `p_intDecimales` (clamped to 0..4) decimals.
rt::Currency curRedondear(rt::Currency p_curValor, int16_t p_intDecimales);
// The amount of a sign, integer digits and decimal digits.
rt::Currency curFormarCurrency(std::string_view p_strSigno, std::string_view p_strEntero,
                               std::string_view p_strDecimales,
                               AvisoDesbordamiento p_aviso = AvisoDesbordamiento::Importe);
// The screen decimal separator (",") and thousands separator (".").
std::string strSeparadorDecimalesPantalla();
std::string strSeparadorMilesPantalla();
// The text without its first ".".
std::string strQuitarPuntoDecimal(std::string_view p_strNumero);

// ---- Dates ------------------------------------------------------------------

// An eight-character day-first date written year-first ("15032004" gives
// "20040315"); any other length gives the empty text.
std::string strFechaFD_FA(std::string_view p_strFecha);
// A date typed or stored in any accepted form, checked and written
// "DD-MM-YYYY"; the empty text when it is no real date.
std::string strFechaFormateada(std::string_view p_strFecha);
// Day, month and year of a date text; a two-digit year 0..50 is 2000..2050
// and 51..99 is 1951..1999.
void SepararFecha(std::string_view p_strFecha, int32_t& x_lngDia, int32_t& x_lngMes, int32_t& x_lngAnio);
// A day-first date with "/" between its parts written "DD-MM-YYYY"; the
// empty text when it is no real calendar date.
std::string strCDate(std::string_view p_strFecha);

// ---- Database and memory ------------------------------------------------------

// Database text of a memory value (Long, Currency, String or Boolean); the
// length cuts texts and gives the decimals of amounts.
std::string strMEM_BAS(const rt::Variant& p_varValor, int32_t p_lngLongitud);
// A database text read back as a String, a Long, a Boolean or a Currency.
std::string stringBAS_MEM(std::string_view p_strValor, int32_t p_lngLongitud, std::string_view p_strTipoBAS);
int32_t longBAS_MEM(std::string_view p_strValor, int32_t p_lngLongitud);
bool booleanBAS_MEM(std::string_view p_strValor);
rt::Currency currencyBAS_MEM(std::string_view p_strValor, int32_t p_lngDecimales,
                             AvisoDesbordamiento p_aviso = AvisoDesbordamiento::Importe);
// A screen amount text ("," before the decimals) read as Currency rounded to
// `p_lngDecimales` decimals.
rt::Currency curPAN_MEM(std::string_view p_strValor, int32_t p_lngDecimales,
                        AvisoDesbordamiento p_aviso = AvisoDesbordamiento::Importe);
// Screen texts of a Boolean ("S"/"N"), a text and a Long.
std::string str_booleanMEM_PAN(bool p_booValor);
std::string str_stringMEM_PAN(std::string_view p_strValor, int32_t p_lngLongitud,
                              std::string_view p_strTipoDato);
std::string str_longMEM_PAN(int32_t p_lngValor, int32_t p_lngLongitud, bool p_booMostrarCero,
                            bool p_booSeparadoresMiles, bool p_booRellenarCeros);
// "DD-MM-YYYY" to the database form "YYYY-MM-DD" and back; the empty text
// for a date that is not valid.
std::string strFechaMEM_BAS(std::string_view p_strFecha);
std::string strFechaBAS_MEM(std::string_view p_strFecha);

// ---- Times ------------------------------------------------------------------

void SepararHora(std::string_view p_strHora, int32_t& x_lngHoras, int32_t& x_lngMinutos,
                 int32_t& x_lngSegundos);
// A time checked and written "HH:MM:SS"; the empty text when it is no time.
std::string strHoraFormateada(std::string_view p_strHora);

// ---- Relation tables ------------------------------------------------------------
//
// A relation table file relates boxes of the paper form to one another. Lines
// are read upper-cased and trimmed; empty lines and lines beginning with ";"
// are skipped; fields are separated by "|". First the variables, one
// "NAME|value" a line: MODELO, TITULO, DESCRIPCION (kept, not used), CARGA
// (NORMAL, the default, or SIMETRICA), PARTIDAS (how many boxes LISTA
// declares, more than 1) and LISTA (the boxes, separated by ","), which ends
// the variables. Then one record a line: a box, N, and the N boxes related to
// it. The loaded table holds under "RELACION" the boxes of LISTA in order and
// under each box the names related to it (each keyed by itself); with
// SIMETRICA every relation is held in both directions.
//
//     FuncConversionYColecciones::booAgregarTablaRelaciones(App().path + "\_TAB\INC_036.TAB", "KTI_036",
//                                                           validador036.colTablas());
//
// A wrong line shows its fault in a warning box titled "Compilación", naming
// the file and quoting the line; any other error shows its description titled
// "Carga Tabla Relaciones". The load stops at the end of that line and fails.

// Loads the file into a new table and adds it to `p_colTablas` under the
// key; True only when both succeeded (a failed load adds nothing).
bool booAgregarTablaRelaciones(std::string_view p_strFichero, std::string_view p_strClave,
                               const rt::CollectionPtr& p_colTablas);
// Empties the table and fills it from the file.
bool booCargarTablaRelaciones(std::string_view p_strFichero, const rt::CollectionPtr& p_colTabla);
// Empties `p_colPartes` and fills it with the parts of the text between the
// separator (one character), each trimmed; the characters 0, 9, 10, 13 and 27
// count as blanks. Empty parts are dropped unless allowed (never when keyed);
// keyed, each part is added under its own text. True when every part could
// be added.
bool booDescomponerCadena(std::string_view p_strCadena, const rt::CollectionPtr& p_colPartes,
                          std::string_view p_strSeparador, bool p_booPermitirVacias, bool p_booIndexar);
// Adds one part, trimmed, as booDescomponerCadena does; a part that cannot
// be added (its key is taken) shows the error titled "Agregar Parte".
bool booAgregarParte(std::string_view p_strParte, bool p_booPermitirVacias, bool p_booIndexar,
                     const rt::CollectionPtr& p_colPartes);
// True when the collection holds an item under the key (compared without
// regard to case); the collection is left as it was. Never shows anything.
bool booExisteClave(const rt::CollectionPtr& p_Col, std::string_view p_strClave);

// ---- Screen values of the screen manager ---------------------------------------
//
// The value transfer of the screens turns a memory value into the text a
// control shows ("MEM" to "PAN") and a control's text into the value stored
// ("PAN" to "MEM"), driven by the field format of the binding. A whole number
// shown with thousands separators carries its sign after the digits
// (-1234 shows "1.234-"), and such a text reads back as the number shown.

// The screen text of a memory value (Long, Currency, String or Boolean); any
// other type shows "Variable de tipo no tratable '<type code>'" and gives "".
std::string strMEM_PAN_Extendida(const rt::Variant& p_varValor, int32_t p_lngLongitud, int32_t p_lngDecimales,
                                 bool p_booMostrarCero, bool p_booCodigo, bool p_booSeparadoresMiles,
                                 std::string_view p_strFormatoGenerico, bool p_booCerosIZQ, bool p_booCerosDER);
// The memory value of a screen text for the memory type ("STR", "LNG",
// "CUR", "BOO"). `x_strValor` is left trimmed (and, for an amount read with
// `p_booPuntoComa`, with its decimal point turned into a comma). Without
// `p_booSigno` a negative number or amount becomes 0.
rt::Variant varPAN_MEM_Extendida(std::string& x_strValor, std::string_view p_strTipoMemoria,
                                 int32_t p_lngLongitud, int32_t p_lngDecimales,
                                 std::string_view p_strFormatoGenerico, bool p_booPuntoComa, bool p_booSigno);
// The screen text of a whole number: empty for 0 unless shown; a code
// (`p_booCodigo` with a length) shows its absolute value cut or zero-filled
// to the length.
std::string str_longMEM_PAN_Extendida(int32_t p_lngValor, int32_t p_lngLongitud, bool p_booMostrarCero,
                                      bool p_booSeparadoresMiles, bool p_booCodigo, bool p_booCerosDER,
                                      bool p_booCerosIZQ);
// The screen text of a text: trimmed; with a length, dates and times
// formatted, others cut to the length, and all-digit codes zero-filled.
std::string str_stringMEM_PAN_Extendida(std::string_view p_strValor, int32_t p_lngLongitud,
                                        std::string_view p_strFormatoGenerico, bool p_booCodigo,
                                        bool p_booCerosDER, bool p_booCerosIZQ);
// A screen text read as a whole number: its leading number rounded half to
// even, or, for a text made of three-digit groups joined by "." with a "-"
// before or after them, the number those groups show.
int32_t lngPAN_MEM(std::string_view p_strValor);
// A screen text stored as text: trimmed; with a length, dates and times
// checked and formatted, others cut to the length.
std::string strPAN_MEM(std::string_view p_strValor, int32_t p_lngLongitud, std::string_view p_strFormatoGenerico);
// True exactly for "S" (trimmed, any case).
bool booPAN_MEM(std::string_view p_strValor);
// True when every character is a decimal digit (also for "").
bool booTodoNumeros(std::string_view p_strValor);
// A text without "," whose only "." is turned into ","; any other text as
// it is.
std::string strConversionPuntoSeparadorDecimal(std::string_view p_strValor);

// ---- Print data file texts to memory ----------------------------------------------
// The values of the print data file as the print module stores them.

// True when the text, trimmed and upper-cased, is "S" or "X".
bool booFIC_MEM(std::string_view p_strValor);
// The whole number of the text as lngPAN_MEM reads it (the number the text
// begins with, 0 when none; beyond the Long range a box titled
// "PAN->MEM (long)" and 0).
int32_t lngFIC_MEM(std::string_view p_strValor);
// The text without the blanks at both ends.
std::string strFIC_MEM(std::string_view p_strValor);

}  // namespace FuncConversionYColecciones
