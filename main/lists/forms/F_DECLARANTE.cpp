/*
 * Edits one declarant, new or already stored, and saves it together with its representative. It
 * fills in the steps of the person frame it derives from: preparing Datos, moving values between
 * screen and memory, reacting to the NIF field, checking and storing. Every save runs through
 * booGuardarDatos, which reads the screen, obtains a provisional NIF if the field is blank,
 * validates, and only then stores. The provisional number and its type and subtype live in members
 * because the screen never shows them. The representative screen opens only after a successful
 * save, and its result replaces Datos.
 */
#include "F_DECLARANTE.h"

#include "F_REPRESENTANTE.h"
#include "NifProvisional.h"
#include "Pantallas.h"
#include "ServiciosVentanas.h"
#include "gesbd/clsInterfazAlmacDAO36.h"
#include "gesval/clsGestorValidar036.h"
#include "gobj/clsgestorObjetos.h"
#include "hq/B_Degub.h"
#include "hq/HQ036_MAIN_registros.h"
#include "hq/HQ036_MAIN_secciones.h"
#include "hq/VarGlobal.h"
#include "rt/error.h"
#include "rt/strings.h"
#include "rt/trap.h"
#include "ui/registry.h"
#include "uqgen/clsValNIF.h"

namespace hq {

namespace {

namespace V = ServiciosVentanas;

constexpr const char* kDeclarante = "DECLARANTE";
constexpr const char* kRepresentante = "REPRESENTANTE";
// The letters of TIPO_G of the three association options.
constexpr const char* kTiposG[] = {"C", "U", "O"};

using V::Objetos;

std::string strValor(const rt::CollectionPtr& p_Instancia, const char* p_strPropiedad) {
    std::string valor;
    Objetos().RecuperarValor(kDeclarante, p_strPropiedad, valor, p_Instancia);
    return valor;
}

void Valor(rt::CollectionPtr p_Instancia, const char* p_strPropiedad, const rt::Variant& p_Valor) {
    Objetos().AsignarValor(kDeclarante, p_strPropiedad, p_Valor, p_Instancia);
}

}  // namespace

// The braces give the frame this form's name, its collection key and the titles used for trapped
// errors; CargarRegistro reads the load title back through Def().
F_DECLARANTE::F_DECLARANTE()
    : MarcoPersonaDe({"F_DECLARANTE", kDeclarante, "Carga de Pantalla", "cmd_click", -1}) {}

void F_DECLARANTE::MostrarOpciones(bool p_booVisibles) {
    for (int i = 0; i < 3; ++i) Element("OPT", i).SetVisible(p_booVisibles);
}

// An empty Datos means a new declarant, created with default values and booAlta set. One handed in
// by the caller counts as stored: its NIF can no longer be edited and both creation flags are
// cleared, so saving updates it.
void F_DECLARANTE::CargarRegistro() {
    for (const ui::ControlRef& c : Controls())
        if (c->Name() == "ctlSiNo") rt::Trapped(Def().strTituloCarga, [&] { c->Let("strIdioma", strIdioma); });
    if (Datos->Count() == 0) {
        rt::CollectionPtr declarante = rt::Collection::New();
        objDeclarante.booNUEVO(declarante);
        Datos->Add(declarante, kDeclarante);
        booAlta = true;
    } else {
        V::DesHabilitar(*this, strNombre, kDeclarante, "NIF");
        booAlta = false;
        booAltaPersona = false;
    }
    // A REPRESENTANTE item is added in both cases, so MostrarRepresentante has something to pass
    // on. It keeps its default values unless REP_LEGAL is "S", when the stored representative is
    // read into it.
    rt::CollectionPtr representante = rt::Collection::New();
    objRepresentante.booNUEVO(representante);
    rt::CollectionPtr declarante = Datos->Col(kDeclarante);
    if (rt::Trim(strValor(declarante, "REP_LEGAL")) == "S") objRepresentante.booBAS_MEM(representante, declarante);
    Datos->Add(representante, kRepresentante);
}

// ---- Value transfer ---------------------------------------------------------------

void F_DECLARANTE::AntesDeMemPan(rt::CollectionPtr& p_Col) {
    // Keeps a provisional NIF and its type and subtype before the screen is filled, because
    // DespuesDeMemPan blanks the field. A later save reads that blank, and SolicitudNIF puts the
    // kept values back. An ordinary NIF leaves the members untouched.
    rt::CollectionPtr declarante = p_Col->Col(kDeclarante);
    const std::string nif = rt::UCase(rt::Trim(strValor(declarante, "NIF")));
    if (!HQ036_MAIN::booSolicitaNif(nif)) return;
    strNifProvisional = nif;
    strSolNifTipo = strValor(declarante, "SOL_NIF_TIPO");
    strSolNifSubtipo = strValor(declarante, "SOL_NIF_SUBTIPO");
}

void F_DECLARANTE::DespuesDeMemPan(rt::CollectionPtr& p_Col) {
    rt::CollectionPtr declarante = p_Col->Col(kDeclarante);
    // A provisional NIF is kept, not shown.
    if (HQ036_MAIN::booSolicitaNif(rt::UCase(rt::Trim(strValor(declarante, "NIF"))))) Texto(0, "");
    // TIPO_G is matched against kTiposG by position: "U" ticks option 1 and shows all three. An
    // empty or other letter ticks none and does not change their visibility.
    const std::string tipo = rt::UCase(rt::Trim(strValor(declarante, "TIPO_G")));
    for (int i = 0; i < 3; ++i) {
        if (tipo != kTiposG[i]) continue;
        Element("OPT", i).Let("Value", true);
        MostrarOpciones(true);
    }
}

// Completes what the fields alone cannot give. The province code is looked up from the province
// text and written only when a match is found.
void F_DECLARANTE::DespuesDePanMem(rt::CollectionPtr& p_Col) {
    rt::CollectionPtr declarante = p_Col->Col(kDeclarante);
    bool encontrada = false;
    int32_t codigo = 0;
    gesval::clsGestorValidar036& validador = V::Validador036();
    validador.booValidarProvincia(VarGlobal::Exigido(VarGlobal::colListas).Col("PROVINCIAS"),
                                  strValor(declarante, "PRO"), encontrada, strIdioma, codigo);
    if (encontrada) Valor(declarante, "COD_PRO", codigo);
    // The options are shown only for an association's NIF: a hidden one,
    // chosen before the NIF changed, is no kind of this declarant.
    std::string tipo;
    for (int i = 0; i < 3 && tipo.empty(); ++i) {
        ui::qt::Control& opcion = Element("OPT", i);
        if (opcion.Visible() && opcion.Get("Value").ToBool()) tipo = kTiposG[i];
    }
    // Written even when no option applies, so an empty value replaces any earlier kind in the
    // collection.
    Valor(declarante, "TIPO_G", tipo);
    // Read from the form's Datos, not from the collection being filled, since that is where the
    // representative screen's result ends up. Blank becomes "N", and " s" becomes "S".
    std::string representado = rt::UCase(rt::Trim(strValor(Datos->Col(kDeclarante), "REP_LEGAL")));
    Valor(declarante, "REP_LEGAL", representado.empty() ? std::string("N") : representado);
}

// ---- The NIF field ----------------------------------------------------------------

void F_DECLARANTE::NifAntesDeRellenar() {
    // The options are hidden before the new NIF is looked at; NifDespuesDeRellenar shows them
    // again only if it is a correct NIF of an association. Leaving them visible would let
    // DespuesDePanMem store a kind for someone who has none.
    MostrarOpciones(false);
    // Text 0 is the NIF. A new declarant without one cannot match a stored person, so the person
    // is marked as new too.
    if (booAlta && rt::Trim(strTexto(0)).empty()) booAltaPersona = true;
}

void F_DECLARANTE::NifDespuesDeRellenar(const std::string& p_strNif) {
    uqgen::clsValNIF validador;
    validador.strValor(p_strNif);
    if (validador.booVal_Correcto() && validador.booPJAsociacion()) MostrarOpciones(true);
}

rt::CollectionPtr F_DECLARANTE::ColeccionBusqueda() {
    // Searches with what is on the screen now, gathered in a collection of its own so that Datos
    // does not change.
    rt::CollectionPtr col = rt::Collection::New();
    PanMem(col);
    return col;
}

bool F_DECLARANTE::booBuscarPersona(std::string& p_strNif, rt::CollectionPtr& p_Col) {
    return HQ036_MAIN::booRecuperarPersonaDeclarante(p_strNif, p_Col);
}

// ---- Storing --------------------------------------------------------------------------

bool F_DECLARANTE::booValidarRegistro(rt::CollectionPtr& p_Col, std::string& p_strProp, std::string& p_strMensaje) {
    // The frame's signature has no room for the representative flag, so booGuardarDatos leaves it
    // in m_booValRepre just before this call.
    return objDeclarante.booValidar(p_Col, p_strProp, strIdioma, m_booValRepre, p_strMensaje);
}

bool F_DECLARANTE::booGrabarRegistro(rt::CollectionPtr& p_Col) {
    rt::CollectionPtr declarante = p_Col->Col(kDeclarante);
    const std::string nif = strValor(declarante, "NIF");
    // The transaction below is needed only when a provisional number is being used for the first
    // time. An update, or a new declarant with an ordinary NIF, is stored directly.
    if (!booAlta || !HQ036_MAIN::booSolicitaNif(nif))
        return objDeclarante.booMEM_BAS(p_Col, booAlta, booAltaPersona, strIdioma);

    // A new provisional NIF is checked again, and the declarant stored, in one
    // transaction of the declarations database: no other copy can take the
    // number in between. A number another copy took since it was chosen
    // gives way to the next free one.
    gesbd::clsInterfazAlmacDAO36& bd = VarGlobal::Exigido(VarGlobal::objBDEscritura);
    if (!bd.booIniciarTransaccion(true)) return false;
    bool grabado = false;
    try {
        // Gives back the same number while it is still free. If it is not, the replacement goes
        // both into the record and into strNifProvisional, so the next save starts from the number
        // really used. An empty result stores nothing and ends in the rollback below.
        const std::string libre = NifProvisional::strLibre(bd, nif);
        if (!libre.empty()) {
            if (libre != nif) {
                Valor(declarante, "NIF", libre);
                strNifProvisional = libre;
            }
            grabado = objDeclarante.booMEM_BAS(p_Col, booAlta, booAltaPersona, strIdioma);
        }
    } catch (...) {
        // The transaction is undone before the error travels on to the trap in booGuardarDatos;
        // otherwise it would stay open after the failure.
        bd.DeshacerTransaccion();
        throw;
    }
    // The record counts as stored only if the commit succeeds, so its result is the method's
    // result.
    if (grabado) return bd.booConfirmarTransaccion(true);
    bd.DeshacerTransaccion();
    return false;
}

bool F_DECLARANTE::booGuardarDatos(bool p_booValRepre) {
    bool grabado = false;
    rt::Trap trap("booGuardarDatos");
    trap.Step([&] {
        rt::CollectionPtr col = rt::Collection::New();
        if (!PanMem(col)) return;
        rt::CollectionPtr declarante = col->Col(kDeclarante);
        // Must come before validation, which refuses a declarant without NIF.
        if (rt::Trim(strValor(declarante, "NIF")).empty()) SolicitudNIF(col);
        B_Degub::DepurarObjeto("Datos del Declarante", kDeclarante, declarante, strIdioma);
        // Cleared before the check, so that a refused or failed save does not leave an earlier
        // result looking like the current one.
        DatosGrabados = nullptr;
        m_booValRepre = p_booValRepre;
        std::string propiedad, mensaje;
        if (!booValidarRegistro(col, propiedad, mensaje)) {
            MostrarValidacion(propiedad, mensaje);
            return;
        }
        if (!booGrabarRegistro(col)) return;
        DatosGrabados = col;
        // The record exists from here on. Since the form can stay open after a save, as when the
        // representative screen follows, the next one must update it instead of creating it again.
        booAlta = false;
        booAltaPersona = false;
        grabado = true;
    });
    return grabado && trap.Ok();
}

// Asks for the entity type only the first time; once a provisional number is kept, it and its type
// and subtype are reused without the dialog. Only values that are not blank are written to the
// declarant.
void F_DECLARANTE::SolicitudNIF(rt::CollectionPtr& p_Col) {
    rt::Trapped("SolicitudNIF", [&] {
        std::string nif = strNifProvisional, tipo = strSolNifTipo, subtipo = strSolNifSubtipo;
        if (strNifProvisional.empty()) {
            ui::FormRef dialogo = ui::CreateForm("F_SOL_NIF");
            dialogo->Let("strIdioma", strIdioma);
            dialogo->Show(ui::vbModal);
            tipo = dialogo->Get("strTipoEntidad").ToStr();
            subtipo = dialogo->Get("strSubTipoEntidad").ToStr();
            dialogo.reset();
            // Closed without a choice: no number; the check refuses the
            // declarant without NIF, and the next store asks again.
            if (tipo.empty()) return;
            // Choosing the number does not reserve it, which is why booGrabarRegistro looks for it
            // again inside its transaction. The three members are set only when both a type and a
            // number were obtained, so they always belong together.
            nif = NifProvisional::strLibre(VarGlobal::Exigido(VarGlobal::objBDEscritura));
            if (nif.empty()) return;
            strNifProvisional = nif;
            strSolNifTipo = tipo;
            strSolNifSubtipo = subtipo;
        }
        rt::CollectionPtr declarante = p_Col->Col(kDeclarante);
        if (!rt::Trim(nif).empty()) Valor(declarante, "NIF", nif);
        if (!rt::Trim(tipo).empty()) Valor(declarante, "SOL_NIF_TIPO", tipo);
        if (!rt::Trim(subtipo).empty()) Valor(declarante, "SOL_NIF_SUBTIPO", subtipo);
    });
}

// Requires a successful booGuardarDatos just before, because it takes both items from
// DatosGrabados. If the screen closes without storing, Datos and the fields stay as they are;
// otherwise the result becomes Datos and is shown again, and later saves take REP_LEGAL from it.
void F_DECLARANTE::MostrarRepresentante() {
    rt::Trapped("Mostrar Representante", [&] {
        auto pantalla = ui::qt::New<F_REPRESENTANTE>();
        pantalla->Datos->Add(DatosGrabados->Item(kDeclarante), kDeclarante);
        pantalla->Datos->Add(DatosGrabados->Item(kRepresentante), kRepresentante);
        pantalla->strIdioma = strIdioma;
        pantalla->Show(ui::vbModal);
        rt::CollectionPtr grabados = pantalla->DatosGrabados;
        pantalla.reset();
        if (!grabados) return;
        Datos = grabados;
        MemPan(Datos);
    });
}

// ---- Buttons --------------------------------------------------------------------------

void F_DECLARANTE::cmd_Click(int p_intIndice) {
    rt::Trap trap("cmd_click");
    if (p_intIndice == 0) {
        bool grabado = false;
        trap.Step([&] { grabado = booGuardarDatos(true); });
        if (grabado) trap.Step([&] { Unload(); });
    } else if (p_intIndice == 1) {
        trap.Step([&] { Unload(); });
    }
}

void F_DECLARANTE::cmdL_Click(int p_intIndice) {
    if (p_intIndice != 2) {
        MarcoPersona::cmdL_Click(p_intIndice);
        return;
    }
    rt::Trapped("cmdL_Click", [&] {
        // Saves with the representative flag off, since the user is only now about to enter that
        // data. If the save fails, the representative screen does not open.
        if (booGuardarDatos(false)) MostrarRepresentante();
    });
}

namespace {

const ui::FormRegistration registro{{"F_DECLARANTE", "hq_lists_forms",
                                     [] { return ui::qt::New<F_DECLARANTE>(); },
                                     &Pantallas::IdiomaDeCaptura<F_DECLARANTE>}};

}  // namespace

}  // namespace hq
