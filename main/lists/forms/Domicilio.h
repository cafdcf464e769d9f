#pragma once
// The address fields of the main program's screens: the street type, the
// province, the postal code and the country, corrected when their text box
// is left, and the pick lists that fill them. Every screen with an address
// (the person screens, the data-entry screens, the annex records) uses the
// same checks on its own box numbers.
//
//     using Domicilio::Campo;
//     Domicilio::Corregir(*this, {{3, Campo::Siglas}, {10, Campo::Provincia}}, indice, strIdioma);

#include <initializer_list>
#include <string>
#include <string_view>

#include "ui/form.h"

namespace hq {

namespace Domicilio {

// A street type that is no code of the list "SIGLAS" becomes "".
std::string strSiglas(const std::string& p_strTexto);
// A province completed to the first description of the list in the
// language that begins with the text (upper case), "ARNELA" read as
// "ARNELIA"; "" when the list has no such description.
std::string strProvincia(const std::string& p_strTexto, std::string_view p_strIdioma);
// A country completed and checked the same way against "PAISES".
std::string strPais(const std::string& p_strTexto, std::string_view p_strIdioma);
// A postal code whose number is 0 becomes ""; one of four characters gets a
// leading "0".
std::string strCodigoPostal(const std::string& p_strTexto);

// The checks of the address fields of a screen, by the index of their text
// box txt(index); leaving a box of the table corrects its text.
enum class Campo { Siglas, Provincia, CodigoPostal, Pais };
struct Regla {
    int indice;
    Campo campo;
};
void Corregir(ui::Form& p_Form, std::initializer_list<Regla> p_Reglas, int p_intIndice,
              std::string_view p_strIdioma);

// The pick list of a code list, titled in the language; on a choice the
// control bound to the object's property gets the code (or the
// description) as its text, the code as its strCodigo, and the focus.
// False when the list was closed without a choice or the control is not
// on the screen.
struct Lista {
    const char* lista;
    const char* tituloCas;
    const char* tituloEus;
    bool booTextoEsCodigo;
};
extern const Lista kSiglas;
extern const Lista kProvincias;
extern const Lista kPaises;
extern const Lista kEpigrafes;
// The list shown; True with the code and description chosen.
bool booDesplegar(const Lista& p_Lista, std::string_view p_strIdioma, std::string& p_strCodigo,
                  std::string& p_strDescripcion);
bool booElegir(ui::Form& p_Form, std::string_view p_strPantalla, const Lista& p_Lista,
               std::string_view p_strIdioma, std::string_view p_strObjeto, std::string_view p_strPropiedad);

}  // namespace Domicilio

}  // namespace hq
