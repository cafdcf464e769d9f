/*
 * Corrects address texts when their box is left and fills boxes from pick lists. Corregir finds
 * the check that belongs to the box and writes the result back; provinces and countries are first
 * completed from their code list and then looked up by the 036 validator. booElegir takes the
 * other way in: it shows a list and writes the choice into the control bound to a property. Both
 * ways read VarGlobal::colListas, so the code lists must be loaded first.
 */
#include "Domicilio.h"

#include "Pantallas.h"
#include "ServiciosVentanas.h"
#include "gesval/clsGestorValidar036.h"
#include "hq/HQ036_MAIN_secciones.h"
#include "hq/VarGlobal.h"
#include "rt/convert.h"
#include "rt/error.h"
#include "rt/strings.h"
#include "ui/control.h"

namespace hq {

namespace V = ServiciosVentanas;

namespace Domicilio {

namespace {

// Raises an error when the lists have not been loaded, instead of following a null pointer.
rt::CollectionPtr ListaCodigos(const char* p_strLista) {
    if (!VarGlobal::colListas) rt::Raise(rt::err::ObjectNotSet);
    return VarGlobal::colListas->Col(p_strLista);
}

// The text completed from the list and then looked up in it; "" when it
// is not there.
std::string strCompletar(const std::string& p_strTexto, const char* p_strLista, std::string_view p_strIdioma,
                         bool p_booArnela) {
    // Works on a copy because booBuscarCampo rewrites the text in place. Its answer is not needed:
    // a text that fits no entry comes back in upper case and then fails the look-up below, which
    // gives "".
    std::string texto = p_strTexto;
    HQ036_MAIN::booBuscarCampo(texto, p_strLista, p_strIdioma);
    // Has to come after the completion, which finds no entry beginning with "ARNELA", and before
    // the look-up, which needs the name as the list has it.
    if (p_booArnela && rt::UCase(rt::Trim(texto)) == "ARNELA") texto = "ARNELIA";
    bool encontrado = false;
    int32_t codigo = 0;
    gesval::clsGestorValidar036& v = V::Validador036();
    const bool correcto =
        p_booArnela ? v.booValidarProvincia(ListaCodigos(p_strLista), texto, encontrado, p_strIdioma, codigo)
                    : v.booValidarPais(ListaCodigos(p_strLista), texto, encontrado, p_strIdioma, codigo);
    return correcto && encontrado ? texto : std::string();
}

}  // namespace

// The last value decides what booElegir shows in the box: the code for street types and
// activities, the description for provinces and countries.
const Lista kSiglas{"SIGLAS", "Siglas", "Siglak", true};
const Lista kProvincias{"PROVINCIAS", "Provincias", "Probintziak", false};
const Lista kPaises{"PAISES", "Países", "Herrialdeak", false};
const Lista kEpigrafes{"EPIGRAFES", "Epígrafes", "Epigrafeak", true};

std::string strSiglas(const std::string& p_strTexto) {
    return V::Validador036().booValidarSiglas(ListaCodigos("SIGLAS"), p_strTexto) ? p_strTexto
                                                                                  : std::string();
}

std::string strProvincia(const std::string& p_strTexto, std::string_view p_strIdioma) {
    return strCompletar(p_strTexto, "PROVINCIAS", p_strIdioma, true);
}

std::string strPais(const std::string& p_strTexto, std::string_view p_strIdioma) {
    return strCompletar(p_strTexto, "PAISES", p_strIdioma, false);
}

// "8001" becomes "08001", "48001" stays as it is and "00000" becomes "". Other lengths are not
// judged here: "123" is returned unchanged.
std::string strCodigoPostal(const std::string& p_strTexto) {
    if (rt::Val(p_strTexto) == 0) return {};
    if (rt::Len(p_strTexto) == 4) return "0" + p_strTexto;
    return p_strTexto;
}

void Corregir(ui::Form& p_Form, std::initializer_list<Regla> p_Reglas, int p_intIndice,
              std::string_view p_strIdioma) {
    for (const Regla& r : p_Reglas) {
        // The first rule with this index decides; a box without a rule keeps its text.
        if (r.indice != p_intIndice) continue;
        ui::ControlRef caja = p_Form.Control("txt", p_intIndice);
        const std::string texto = caja->Text();
        std::string corregido;
        switch (r.campo) {
            case Campo::Siglas:
                corregido = strSiglas(texto);
                break;
            case Campo::Provincia:
                corregido = strProvincia(texto, p_strIdioma);
                break;
            case Campo::CodigoPostal:
                corregido = strCodigoPostal(texto);
                break;
            case Campo::Pais:
                corregido = strPais(texto, p_strIdioma);
                break;
        }
        // Written back only when the check changed something, so a correct box is not touched.
        if (corregido != texto) caja->SetText(corregido);
        return;
    }
}

bool booDesplegar(const Lista& p_Lista, std::string_view p_strIdioma, std::string& p_strCodigo,
                  std::string& p_strDescripcion) {
    return Pantallas::booDesplegarLista(ListaCodigos(p_Lista.lista), p_strIdioma, p_strCodigo,
                                        p_strDescripcion,
                                        p_strIdioma == "E" ? p_Lista.tituloEus : p_Lista.tituloCas);
}

bool booElegir(ui::Form& p_Form, std::string_view p_strPantalla, const Lista& p_Lista,
               std::string_view p_strIdioma, std::string_view p_strObjeto, std::string_view p_strPropiedad) {
    std::string codigo, descripcion;
    if (!booDesplegar(p_Lista, p_strIdioma, codigo, descripcion)) return false;
    ui::ControlRef control = Pantallas::Control(p_Form, p_strPantalla, p_strObjeto, p_strPropiedad);
    if (!control) return false;
    // strCodigo gets the code in either case, so a box that shows a description still carries the
    // code it stands for.
    control->Let("Text", p_Lista.booTextoEsCodigo ? codigo : descripcion);
    control->Let("strCodigo", codigo);
    control->SetFocus();
    return true;
}

}  // namespace Domicilio

}  // namespace hq
