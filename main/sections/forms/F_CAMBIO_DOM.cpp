/*
 * Runs a screen of two address blocks, where block 1 is the social address and block 2 the fiscal
 * one. Fields named DA_ hold the old address and are typed or picked from a list. Fields named DN_
 * hold the new one; they are closed at load and filled only through RecuperarDatosNuevos. That
 * method writes to Datos alone, so its caller runs MemPan afterwards to show the result.
 */
#include "F_CAMBIO_DOM.h"

#include "Capturas.h"
#include "ServiciosVentanas.h"
#include "gesval/clsGestorValidar036.h"
#include "gobj/clsgestorObjetos.h"
#include "ui/registry.h"

namespace hq {

namespace {

const ui::FormRegistration kRegistro{{"F_CAMBIO_DOM", "hq_sections_forms",
                                      [] { return ui::qt::New<F_CAMBIO_DOM>(); },
                                      &Capturas::PrepararPantallaSeccion}};

namespace V = ServiciosVentanas;

// The parts of an address, in the order they are copied.
constexpr const char* kSufijos[] = {"SIG", "VIA", "NUM", "LET", "PISO", "MAN", "TEL", "MUN", "CPO", "PRO"};

// Builds the property name of a new-address part: "SIG" and block 1 give DN_SIG_1.
std::string strNuevo(const char* p_strSufijo, int p_intBloque) {
    return std::string("DN_") + p_strSufijo + "_" + std::to_string(p_intBloque);
}

}  // namespace

F_CAMBIO_DOM::F_CAMBIO_DOM() : ConDiseno("F_CAMBIO_DOM", "txt_LostFocus") {
    On("cmdL").Click([this](int indice) { rt::Trapped("cmdL_Click", [&] { cmdL_Click(indice); }); });
}

void F_CAMBIO_DOM::Cargar(rt::Trap& p_Trap) {
    p_Trap.Step([&] { PonerTitulos(); });
    p_Trap.Step([&] { PrepararControles(); });
    p_Trap.Step([&] { Cabecera(); });
    p_Trap.Step([&] { Control("fra", 1)->SetEnabled(!V::Validador036().booDeclarantePF(Datos)); });
    // Closes all ten parts in both blocks, which leaves the copy buttons as the way to fill them.
    p_Trap.Step([&] {
        for (int bloque : {1, 2})
            for (const char* sufijo : kSufijos) DesHabilitar(strNuevo(sufijo, bloque));
    });
    p_Trap.Step([&] { MemPan(); });
}

void F_CAMBIO_DOM::cmdL_Click(int p_intIndice) {
    // Even buttons up to 3 choose a street type and odd ones a province; 0 and 1 serve block 1, 2
    // and 3 serve block 2. Button 3 therefore fills DA_PRO_2.
    switch (p_intIndice) {
        case 0:
        case 2:
            Domicilio::booElegir(*this, strNombre, Domicilio::kSiglas, strIdioma, "DECLARACION",
                                 p_intIndice == 0 ? "DA_SIG_1" : "DA_SIG_2");
            break;
        case 1:
        case 3:
            Domicilio::booElegir(*this, strNombre, Domicilio::kProvincias, strIdioma, "DECLARACION",
                                 p_intIndice == 1 ? "DA_PRO_1" : "DA_PRO_2");
            break;
        case 4:
        case 5:
            RecuperarDatosNuevos(p_intIndice == 4 ? 1 : 2);
            MemPan();
            break;
        default:
            break;
    }
}

void F_CAMBIO_DOM::RecuperarDatosNuevos(int p_intBloque) {
    rt::Trapped("Recuperar datos nuevos", [&] {
        std::string prefijo;
        // The prefix matters to the social block only. A type other than A, B or C leaves it
        // empty, and strValorSocial then returns empty text unless DOM_SOC_OBL is set.
        if (p_intBloque == 1) {
            const std::string tipo = V::Validador036().strTipoABC(Declarante());
            prefijo = tipo == "A" ? "PFTE" : tipo == "B" ? "PJTE" : tipo == "C" ? "PJEX" : "";
        }
        for (const char* sufijo : kSufijos) {
            // Declared inside the loop so that a part with no value cannot inherit the text of the
            // part before it.
            std::string valor;
            rt::Trapped("Pasar valor", [&] {
                if (p_intBloque == 2)
                    V::Objetos().RecuperarValor("DECLARANTE", sufijo, valor, Declarante());
                else
                    valor = strValorSocial(sufijo, prefijo);
                Asignar(strNuevo(sufijo, p_intBloque), valor);
            });
        }
    });
}

std::string F_CAMBIO_DOM::strValorSocial(const std::string& p_strSufijo, const std::string& p_strPrefijo) {
    std::string valor;
    // With DOM_SOC_OBL set, the declarant's own address serves as the social one and the prefix is
    // ignored, whatever the type.
    if (booSi("DOM_SOC_OBL")) {
        V::Objetos().RecuperarValor("DECLARANTE", p_strSufijo, valor, Declarante());
        return valor;
    }
    // Only the natural person's and the entity's other census data hold a
    // Spanish social address; a non-resident's is copied as empty values.
    if (p_strPrefijo != "PFTE" && p_strPrefijo != "PJTE") return {};
    // For type B and the part MUN this reads PJTE_MUN, which ends up in DN_MUN_1.
    V::Objetos().RecuperarValor("DECLARACION", p_strPrefijo + "_" + p_strSufijo, valor, Declaracion());
    return valor;
}

void F_CAMBIO_DOM::Corregir(int p_intIndice) {
    using Domicilio::Campo;
    // The same field of the two old addresses lies 22 positions apart in the txt array: 0 and 22,
    // 7 and 29, 9 and 31.
    Domicilio::Corregir(*this,
                        {{0, Campo::Siglas},
                         {22, Campo::Siglas},
                         {7, Campo::Provincia},
                         {29, Campo::Provincia},
                         {9, Campo::CodigoPostal},
                         {31, Campo::CodigoPostal}},
                        p_intIndice, strIdioma);
}

}  // namespace hq
