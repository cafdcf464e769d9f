/*
 * Edits one entity record, either handed over by the caller or created on load, and stores it
 * through objEntidad. Leaving the NIF box after a change looks the person up and fills the screen
 * with what is found. That lookup also decides booAltaPersona, which together with booAlta tells
 * the store what is new.
 */
#include "F_ATR_REN.h"

#include "Capturas.h"
#include "Pantallas.h"
#include "ServiciosVentanas.h"
#include "gobj/clsgestorObjetos.h"
#include "hq/HQ036_MAIN_registros.h"
#include "rt/strings.h"
#include "ui/registry.h"

namespace hq {

namespace {

const ui::FormRegistration kRegistro{{"F_ATR_REN", "hq_sections_forms",
                                      [] { return ui::qt::New<F_ATR_REN>(); },
                                      &Capturas::PrepararPantallaSeccion}};

namespace V = ServiciosVentanas;

}  // namespace

F_ATR_REN::F_ATR_REN() : ConDiseno("F_ATR_REN", "ENTIDAD") {
    // Changes made while loading are ignored, so only later edits mark the screen as modified or
    // the NIF as needing a lookup.
    On("txt").Change([this](int indice) {
        if (booCargando) return;
        booModificado = true;
        if (indice == 0) booCambioNif = true;
    });
}

void F_ATR_REN::Form_Load() {
    rt::Trap trap("Carga de Pantalla");
    trap.Step([&] { PonerTitulos(); });
    trap.Step([&] { PrepararControles(); });
    trap.Step([&] { Cabecera(); });
    trap.Step([&] {
        if (booRegistroEntregado()) {
            // A record that already exists keeps its NIF, the key by which the list finds it, so
            // that field is disabled.
            V::DesHabilitar(*this, strNombre, m_strObjeto, "ENT_NIF");
            return;
        }
        rt::CollectionPtr registro = rt::Collection::New();
        objEntidad.booNUEVO(registro);
        Datos->Add(rt::Variant(registro), m_strObjeto);
        booAlta = true;
    });
    trap.Step([&] { MemPan(Datos); });
}

void F_ATR_REN::Corregir(int p_intIndice) {
    if (p_intIndice == 0 && booModificado) ComprobarNif();
}

// Pads the NIF with zeros on the left to nine characters, so "1234567A" becomes "01234567A", and
// looks it up only if it changed and is not empty.
void F_ATR_REN::ComprobarNif() {
    std::string nif = rt::Trim(strTexto(0));
    if (!nif.empty()) {
        while (rt::Len(nif) < 9) nif = "0" + nif;
        Texto(0, nif);
    }
    if (!booCambioNif || nif.empty()) return;
    rt::CollectionPtr encontrada = rt::Collection::New();
    if (HQ036_MAIN::booRecuperarPersonaEntidad(nif, encontrada)) {
        encontrada->Add(Datos->Item("DECLARANTE"), "DECLARANTE");
        encontrada->Add(Datos->Item("DECLARACION"), "DECLARACION");
        // The activity code typed so far is the entity's own, not the
        // person's: it stays.
        rt::Trapped("Recuperar datos no identificativos", [&] {
            // The screen is read into a temporary collection to get the typed activity code before
            // MemPan overwrites the boxes with the found record.
            rt::CollectionPtr pantalla = rt::Collection::New();
            booPanMemRegistro(pantalla);
            const std::string epigrafe = strValor(pantalla->Col(m_strObjeto), "ENT_EPIGRAFE");
            rt::CollectionPtr registro = encontrada->Col(m_strObjeto);
            V::Objetos().AsignarValor(m_strObjeto, "ENT_EPIGRAFE", rt::Variant(epigrafe), registro);
        });
        MemPan(encontrada);
        booAltaPersona = false;
    } else {
        // Nobody has this NIF yet, so both the person and the entity are to be stored as new.
        booAltaPersona = true;
        booAlta = true;
    }
    // Cleared last, because writing the padded NIF or the found record into the boxes can set the
    // flag again and would cause a second lookup.
    booCambioNif = false;
}

// Only the code is taken from the list; the description is dropped, and a dismissed list changes
// nothing.
void F_ATR_REN::OtraLista(int p_intIndice) {
    if (p_intIndice != 2) return;
    std::string codigo, descripcion;
    if (!Domicilio::booDesplegar(Domicilio::kEpigrafes, strIdioma, codigo, descripcion)) return;
    if (ui::ControlRef caja = Pantallas::Control(*this, strNombre, m_strObjeto, "ENT_EPIGRAFE"))
        caja->SetText(codigo);
}

bool F_ATR_REN::booValidarRegistro(rt::CollectionPtr& p_Col, std::string& p_strProp,
                                   std::string& p_strMensaje) {
    return objEntidad.booValidar(p_Col, p_strProp, strIdioma, p_strMensaje);
}

// Passes the two flags separately, since an entity can be new while its person is already known.
bool F_ATR_REN::booGrabarRegistro(rt::CollectionPtr& p_Col) {
    return objEntidad.booMEM_BAS(p_Col, booAlta, booAltaPersona, strIdioma);
}

}  // namespace hq
