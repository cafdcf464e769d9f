#include "F_REPRESENTANTE.h"

#include "Pantallas.h"
#include "ServiciosVentanas.h"
#include "gobj/clsgestorObjetos.h"
#include "hq/HQ036_MAIN.h"
#include "hq/HQ036_MAIN_registros.h"
#include "rt/msgbox.h"
#include "rt/strings.h"
#include "rt/trap.h"
#include "ui/registry.h"

namespace hq {

namespace {

namespace V = ServiciosVentanas;

constexpr const char* kDeclarante = "DECLARANTE";
constexpr const char* kRepresentante = "REPRESENTANTE";

using V::Objetos;

std::string strNif(const rt::CollectionPtr& p_Representante) {
    std::string nif;
    Objetos().RecuperarValor(kRepresentante, "NIF", nif, p_Representante);
    return rt::Trim(nif);
}

void RepresentanteLegal(rt::CollectionPtr p_Declarante, const char* p_strValor) {
    Objetos().AsignarValor(kDeclarante, "REP_LEGAL", rt::Variant(p_strValor), p_Declarante);
}

}  // namespace

F_REPRESENTANTE::F_REPRESENTANTE()
    : MarcoPersonaDe({"F_REPRESENTANTE", kRepresentante, "Form_Load", "cmd_Click", 14}) {}

void F_REPRESENTANTE::CargarRegistro() {
    rt::Trapped("Form_Load", [&] {
        // The shared declarant item follows the screen from its opening.
        booAlta = strNif(Datos->Col(kRepresentante)).empty();
        m_booGuardado = !booAlta;
        RepresentanteLegal(Datos->Col(kDeclarante), booAlta ? "N" : "S");
    });
}

bool F_REPRESENTANTE::booBuscarPersona(std::string& p_strNif, rt::CollectionPtr& p_Col) {
    return HQ036_MAIN::booRecuperarPersonaRepresentante(p_strNif, p_Col);
}

// A declarant has one representative row, keyed by the declarant: another
// person typed over a stored representative replaces it in that row, so the
// row stays one to update; only a representative not stored yet is inserted.
bool F_REPRESENTANTE::booRegistroNuevoSinPersona() const {
    return !m_booGuardado;
}

bool F_REPRESENTANTE::booValidarRegistro(rt::CollectionPtr& p_Col, std::string& p_strProp,
                                         std::string& p_strMensaje) {
    return objRepresentante.booValidar(p_Col, p_strProp, strIdioma, p_strMensaje);
}

bool F_REPRESENTANTE::booGrabarRegistro(rt::CollectionPtr& p_Col) {
    return objRepresentante.booMEM_BAS(p_Col, booAlta, booAltaPersona, strIdioma);
}

void F_REPRESENTANTE::cmd_Click(int p_intIndice) {
    rt::Trap trap("cmd_Click");
    DatosGrabados = nullptr;
    if (p_intIndice == 1) {
        trap.Step([&] { Unload(); });
        return;
    }
    if (p_intIndice != 0) return;
    bool cerrar = false;
    trap.Step([&] {
        rt::CollectionPtr col = rt::Collection::New();
        if (!PanMem(col)) return;
        if (!booAlta && strNif(col->Col(kRepresentante)).empty())
            cerrar = booBorrar(col);
        else
            cerrar = booAceptarComun();
    });
    if (cerrar && trap.Ok()) trap.Step([&] { Unload(); });
}

bool F_REPRESENTANTE::booBorrar(rt::CollectionPtr& p_Col) {
    const std::string titulo = strIdioma == "E" ? "Ordezkari ezabatu" : "Borrar representante";
    const int respuesta = rt::MsgBox(HQ036_MAIN::strObtenerMensaje("PAN", 12, strIdioma),
                                     rt::vbQuestion + rt::vbYesNoCancel, titulo);
    if (respuesta == rt::vbCancel) return false;
    if (respuesta != rt::vbYes) return true;

    rt::CollectionPtr declarante = Datos->Col(kDeclarante);
    rt::CollectionPtr representante = p_Col->Col(kRepresentante);
    RepresentanteLegal(declarante, "N");
    // Only a representative read back from the database is deleted, and only
    // a deletion that went through changes the declarant: otherwise the
    // declarant keeps its representative and the screen stays open.
    if (!objRepresentante.booBAS_MEM(representante, declarante) ||
        !objRepresentante.booELIMINAR(representante, declarante, strIdioma)) {
        RepresentanteLegal(declarante, "S");
        return false;
    }
    rt::CollectionPtr nuevo = rt::Collection::New();
    objRepresentante.booNUEVO(nuevo);
    DatosGrabados = rt::Collection::New();
    DatosGrabados->Add(nuevo, kRepresentante);
    DatosGrabados->Add(declarante, kDeclarante);
    return true;
}

namespace {

const ui::FormRegistration registro{{"F_REPRESENTANTE", "hq_lists_forms",
                                     [] { return ui::qt::New<F_REPRESENTANTE>(); },
                                     &Pantallas::IdiomaDeCaptura<F_REPRESENTANTE>}};

}  // namespace

}  // namespace hq
