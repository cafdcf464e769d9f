#pragma once
// One column of a report query, loaded from one row of the report's column
// table: the field's name, type, display length, alignment, description,
// title and visibility, and what a list or a statement needs of them.

#include <cstdint>
#include <string>
#include <string_view>

#include "rt/collection.h"
#include "rt/object.h"

namespace gescs {

class clsCampoConsulta : public rt::Object {
  public:
    std::string TypeName() const override { return "clsCampoConsulta"; }

    // CAMPO, trimmed and in upper case.
    std::string strNombre;
    // TIPO, trimmed and in upper case; "STR" marks a text field.
    std::string strTipo;
    // The number at the start of LONGITUD (0 when none), rounded.
    int32_t lngLongitud = 0;
    // ALINEACION, trimmed and in upper case: "C" centred, "D" right, any
    // other code left.
    std::string strAlinecion;
    // DES_CAS / TIT_CAS when the language is "C", else DES_EUS / TIT_EUS.
    std::string strDescripcion;
    std::string strTitulo;
    // A value chosen for the field, for strValorSQL; empty after loading.
    std::string strValorSeleccion;
    // VISIBLE, trimmed and in upper case, is "S".
    bool booVisible = false;
    // Set by the owner before loading.
    std::string strIdioma;
    std::string strCampoTablaCas;
    std::string strCampoTablaEus;

    // strCampoTablaCas when the language is "C", else strCampoTablaEus.
    std::string strCampoTabla() const;
    // Loads the members from a row keyed by upper-case field name. A step
    // that fails (a column missing) shows its description in a box titled
    // "Cargar Valores de Campo" and the next step still runs: False.
    bool booCargar(const rt::CollectionPtr& p_Valores);
    // The selection as a literal of a statement: "NULL" when blank; for a
    // text field the trimmed value between apostrophes, each one inside
    // doubled; for any other field the trimmed value when it is a plain
    // number, and otherwise "" after a box with an empty title, so that a
    // value never changes what a statement does.
    std::string strValorSQL();
    // The list control's alignment of the column: 2 centred, 1 right, 0 left.
    int32_t lngColAlignment() const;
    // The value trimmed and fitted to lngLongitud characters: cut to its
    // first ones, or filled with blanks on the left ("D"), on both sides
    // ("C", the smaller half on the left) or on the right.
    std::string strValorFormateado(std::string_view p_strValor);
};

}  // namespace gescs
