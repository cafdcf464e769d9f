#pragma once
// A field format: how one screen field is shaped (its generic kind, length
// and decimals, which characters may be typed, how a value is signed,
// grouped and padded when shown). One format per row of the table
// INTERFACES_PAN_FORMATOS; the screen manager keeps them by name and copies
// one into a fresh object for each binding it transfers.

#include <cstdint>
#include <string>

#include "rt/collection.h"
#include "rt/object.h"

namespace gespan {

class clsFormato : public rt::Object {
  public:
    std::string TypeName() const override { return "clsFormato"; }

    // Loads the fields from one row of INTERFACES_PAN_FORMATOS, a keyed
    // collection of its column values keyed by column name. Only the columns
    // of the format's generic kind are read. True when no column failed to
    // read (each failure is shown titled "Cargar"); an unknown generic kind
    // and a TEXTO format that accepts any character together with some of
    // the character classes are reported but still answer True.
    bool booCargar(const rt::CollectionPtr& p_Valores);

    std::string strFormato;          // the format's name, trimmed and upper-cased
    std::string strFormatoGenerico;  // FECHA, HORA, IMPORTE, NUMERO, CODIGO or TEXTO
    bool booSigno = true;            // a minus sign may be typed; False stores negatives as 0
    bool booSeparadoresMiles = false;
    int32_t lngNumeroMaximoDigitos = 0;  // set per binding by the value transfer, never loaded
    bool booCerosIZQ = false;
    bool booCerosDER = false;
    bool booCualquierCaracter = true;
    bool booAlfabeticos = false;
    bool booDigitos = false;
    bool booEspacios = false;
    std::string strOtrosCaracteres;
    std::string strProhibidos;
    int32_t lngLongitud = 0;   // 0: the property's length
    int32_t lngDecimales = 0;  // 0: the property's decimals
    bool booPuntoComa = false;
    bool booMostrarCero = false;
    bool booMayusculas = false;

  private:
    // The yes/no reading of a column: "S" and "X" are yes, "N" and blank no,
    // anything else read as a Boolean literal or a number; no otherwise.
    static bool booValor(std::string_view p_strValor);
};

}  // namespace gespan
