/*
 * Shows two grids, activities and entities, and sends every button and double click through
 * cmd_Click. Adding or changing a row opens that record's own screen, after which the grid is
 * reloaded and a key selected. The answers about the income method depend on whether the entity
 * grid has rows, so MemPan has to run after each reload of that grid. Accept collects the screen
 * into a separate collection, checks it and stores the declaration; cancel just unloads, without
 * undoing records already stored.
 */
#include "F_ACT_FUERA_LISTA.h"

#include "Pantallas.h"
#include "ServiciosVentanas.h"
#include "gesmen/clsGestorMensajes.h"
#include "gesval/clsGestorValidar036.h"
#include "gobj/clsgestorObjetos.h"
#include "hq/VarGlobal.h"
#include "rt/error.h"
#include "rt/msgbox.h"
#include "rt/strings.h"
#include "rt/trap.h"
#include "ui/app.h"
#include "ui/registry.h"

namespace hq {

namespace {

namespace V = ServiciosVentanas;

const ui::FormRegistration kRegistro{{"F_ACT_FUERA_LISTA", "hq_sections_forms",
                                      [] { return ui::qt::New<F_ACT_FUERA_LISTA>(); }, &PrepararLista}};

// The values are the indices of the "cmd" buttons in the layout, and Form_Load also passes some of
// them to the grids as plain numbers, so the three places must change together.
enum Boton {
    kNuevaActividad = 0,
    kModificarActividad = 1,
    kBorrarActividad = 2,
    kNuevaEntidad = 3,
    kModificarEntidad = 4,
    kBorrarEntidad = 5,
    kAceptar = 6,
    kCancelar = 7
};

// The two arrays are read in parallel by RecuperarDatosIRPF: entry i of kMetodos receives the
// value of entry i of kMetodosIRPF, so their order and length must match.
constexpr const char* kMetodos[] = {"RN_EDN", "RN_EDS", "RN_EOSIM"};
constexpr const char* kMetodosIRPF[] = {"IRPF_RN_EDN", "IRPF_RN_EDS", "IRPF_RN_EOBJ"};

// Returns the property as text, or an empty string if RecuperarValor leaves the variable
// untouched.
std::string strValor(std::string_view p_strObjeto, std::string_view p_strPropiedad,
                     const rt::CollectionPtr& p_Col) {
    std::string valor;
    V::Objetos().RecuperarValor(p_strObjeto, p_strPropiedad, valor, p_Col);
    return valor;
}

}  // namespace

F_ACT_FUERA_LISTA::F_ACT_FUERA_LISTA() : FormOf("F_ACT_FUERA_LISTA") {
    Pantallas::Texto(Declared(), "strIdioma", strIdioma);
    Declared().Simple("strNombre", [this] { return rt::Variant(strNombre); });
    Pantallas::Coleccion(Declared(), "Datos", Datos);
    Pantallas::Texto(Declared(), "strTitCabecera", strTitCabecera);
    On("cmd").Click([this](int indice) { cmd_Click(indice); });
    // A double click acts as the modify button, but only when the grid's current text is not
    // blank, so an empty grid opens nothing.
    On("grdActividades").DblClick([this] {
        rt::Quietly([&] {
            if (!rt::Trim(Element("grdActividades").Get("Text").ToStr()).empty())
                cmd_Click(kModificarActividad);
        });
    });
    On("grdEntidades").DblClick([this] {
        rt::Quietly([&] {
            if (!rt::Trim(Element("grdEntidades").Get("Text").ToStr()).empty()) cmd_Click(kModificarEntidad);
        });
    });
}

// Each grid is set up before it is loaded, and both are loaded before MemPan, which reads the
// entity grid to decide the method answers.
void F_ACT_FUERA_LISTA::Form_Load() {
    rt::Trap trap("Carga Formulario");
    trap.Step([&] { V::InicializarPantalla(*this, strNombre, strIdioma); });
    Pantallas::MostrarEscudo(*this);
    trap.Step([&] { V::InicializarInterfaz(*this, strNombre, strIdioma); });
    trap.Step([&] {
        // Walks the control array from 0 and stops at the first missing index, so a gap in the
        // numbering would leave later controls without the language.
        for (int32_t i = 0; HasControl("ctlSino", i); ++i) Control("ctlSino", i)->Let("strIdioma", strIdioma);
    });
    trap.Step([&] { V::CargarNumerosPartida(*this); });
    // The rows are selected again by their key, the fourth value of a row
    // as the connection fills it: the activity code, the entity's NIF.
    trap.Step([&] {
        // The {1, 2} are the modify and delete buttons of this list, kModificarActividad and
        // kBorrarActividad; the entity grid below gets its own pair, {4, 5}.
        m_Actividades.Inicializar(*this, Datos, "LISTA_ACTIVIDADES", "LST07_ITEM", "grdActividades", 4,
                                  {1, 2}, {{1400, 3}, {5400, 0}, {0, 0}, {0, 0}, {0, 0}}, strIdioma);
    });
    trap.Step([&] {
        m_Entidades.Inicializar(*this, Datos, "LISTA_ENTIDADES", "LST08_ITEM", "grdEntidades", 4, {4, 5},
                                {{1400, 3}, {5400, 0}, {0, 0}, {0, 0}}, strIdioma);
    });
    trap.Step([&] { Element("lblDat", 0).SetCaption(strTitCabecera); });
    // The returned object is kept in m_Registro for as long as the window is loaded; Form_Unload
    // releases it.
    trap.Step([&] { m_Registro = RegistrarLista(Datos); });
    trap.Step([&] {
        m_Actividades.Cargar(strClaveInicial(Datos, "ACTIVIDAD", "AE_EPI"), strIdioma);
        m_Entidades.Cargar(strClaveInicial(Datos, "ENTIDAD", "ENT_NIF"), strIdioma);
    });
    trap.Step([&] { MemPan(Datos); });
    trap.Step([&] {
        for (const char* metodo : kMetodos) V::DesHabilitar(*this, strNombre, "DECLARACION", metodo);
    });
    // A declaration with PF_MIEMBRO answered yes cannot add activities here; the entity buttons
    // are not touched by this step.
    trap.Step([&] {
        if (V::Validador036().booCasillaAfirmativa("PF_MIEMBRO", Datos->Col("DECLARACION")))
            Control("cmd", kNuevaActividad)->SetEnabled(false);
    });
    // Adding an entity is open only to a declarant that booDeclarantePF accepts.
    trap.Step([&] {
        if (!V::Validador036().booDeclarantePF(Datos)) Control("cmd", kNuevaEntidad)->SetEnabled(false);
    });
}

void F_ACT_FUERA_LISTA::Form_Resize() {
    rt::Trapped("Form_Resize", [&] { CentrarMarco(*this); });
}

// Releases the registration at unload, without waiting for the form object itself to be destroyed.
void F_ACT_FUERA_LISTA::Form_Unload(int&) {
    m_Registro.reset();
}

// Overwrites the three method answers in the DECLARACION of p_Datos. With a blank entity grid all
// three become "_"; otherwise RN_EDN takes the value of IRPF_RN_EDN, and so on by index. The
// result depends on the grid's current contents, not on stored entities.
void F_ACT_FUERA_LISTA::RecuperarDatosIRPF(rt::CollectionPtr& p_Datos) {
    rt::Trapped("RecuperarDatosIRPF", [&] {
        rt::CollectionPtr declaracion = p_Datos->Col("DECLARACION");
        const bool sinEntidades = rt::Trim(Element("grdEntidades").Get("Text").ToStr()).empty();
        for (int i = 0; i < 3; ++i) {
            const std::string valor =
                sinEntidades ? "_" : strValor("DECLARACION", kMetodosIRPF[i], declaracion);
            V::Objetos().AsignarValor("DECLARACION", kMetodos[i], rt::Variant(valor), declaracion);
        }
    });
}

// The answers are recalculated first so that the transfer to the screen shows the new values.
void F_ACT_FUERA_LISTA::MemPan(rt::CollectionPtr& p_Datos) {
    RecuperarDatosIRPF(p_Datos);
    rt::Trapped("MEM->PAN", [&] { V::booMEM_PAN(*this, strNombre, p_Datos, strIdioma); });
}

// Two conditions make it succeed: nothing raised an error, and booPAN_MEM reported a complete
// transfer. The caller's DECLARANTE and DECLARACION go in first, so they are already there when
// the screen is transferred.
bool F_ACT_FUERA_LISTA::PanMem(rt::CollectionPtr& p_Datos) {
    bool movido = false;
    const bool sinError = rt::Trapped("PAN->MEM", [&] {
        p_Datos->Add(Datos->Item("DECLARANTE"), "DECLARANTE");
        p_Datos->Add(Datos->Item("DECLARACION"), "DECLARACION");
        movido = V::booPAN_MEM(*this, strNombre, p_Datos, strIdioma);
    });
    return sinError && movido;
}

void F_ACT_FUERA_LISTA::cmd_Click(int p_intIndice) {
    bool error = false;
    rt::Trap trap("cmdClick");
    trap.Step([&] {
        switch (p_intIndice) {
            case kCancelar:
                Unload();
                return;
            case kNuevaActividad:
            case kModificarActividad: {
                // Stays empty for a new activity, as registro stays null; only modify looks up the
                // selected row.
                std::string clave;
                rt::CollectionPtr registro;
                if (p_intIndice == kModificarActividad) {
                    clave = m_Actividades.strClave("EPIGRAFE");
                    registro = RegistroGuardado(objActividad, Datos, clave);
                }
                // True only for a new activity while the grid is blank, which lets the editing
                // screen offer the declaration's own activity.
                const bool primera = p_intIndice == kNuevaActividad &&
                                     rt::Trim(Element("grdActividades").Get("Text").ToStr()).empty();
                const std::string grabada = strEditarRegistro("F_ACT_ECON", Datos, "ACTIVIDAD", registro,
                                                              "AE_EPI", strIdioma, primera);
                // Selects the row under the key it was stored with. If "612000" was changed to
                // "613000" the new code is selected; if the editor returns nothing, the earlier
                // key is used again.
                m_Actividades.Cargar(grabada.empty() ? clave : grabada, strIdioma);
                return;
            }
            case kBorrarActividad: {
                const std::string clave = m_Actividades.strClave("EPIGRAFE");
                // With no row selected there is no key, and nothing is deleted or reloaded.
                if (clave.empty()) return;
                BorrarRegistro(objActividad, Datos, clave, 15,
                               strIdioma == "E" ? "Jarduera ezabatu" : "Borrar actividad", strIdioma);
                m_Actividades.Cargar(clave, strIdioma);
                return;
            }
            case kNuevaEntidad:
            case kModificarEntidad: {
                std::string clave;
                rt::CollectionPtr registro;
                if (p_intIndice == kModificarEntidad) {
                    clave = m_Entidades.strClave("NIF");
                    registro = RegistroGuardado(objEntidad, Datos, clave);
                }
                const std::string grabada =
                    strEditarRegistro("F_ATR_REN", Datos, "ENTIDAD", registro, "ENT_NIF", strIdioma);
                m_Entidades.Cargar(grabada.empty() ? clave : grabada, strIdioma);
                // An added entity can turn the method answers from "_" into those of the
                // income-tax section, so the screen is filled again after the reload.
                MemPan(Datos);
                return;
            }
            case kBorrarEntidad: {
                const std::string clave = m_Entidades.strClave("NIF");
                if (clave.empty()) return;
                BorrarRegistro(objEntidad, Datos, clave, 16,
                               strIdioma == "E" ? "Erakundea ezabatu" : "Borrar entidad", strIdioma);
                m_Entidades.Cargar(clave, strIdioma);
                // Deleting the last entity turns the method answers back to "_", which only this
                // refill shows.
                MemPan(Datos);
                return;
            }
            case kAceptar: {
                // A transfer that failed stores nothing and keeps the screen.
                rt::CollectionPtr col = rt::Collection::New();
                if (!PanMem(col)) return;
                // The modify buttons serve as the sign that a list has rows: if the annex is
                // required and both are disabled, the message appears and error stays set. One
                // enabled button, in either list, is enough to go on.
                if (V::Validador036().booRellenarActFuera(col) &&
                    !Control("cmd", kModificarActividad)->Enabled() &&
                    !Control("cmd", kModificarEntidad)->Enabled()) {
                    error = true;
                    rt::MsgBox(
                        VarGlobal::Exigido(VarGlobal::objGestorMensajes).strMensaje("VAL", 10, strIdioma),
                        rt::vbInformation, CaptionText());
                }
                // The earlier error short-circuits the test, so a refused annex is never stored.
                // The window closes only after a successful store; otherwise the user stays on the
                // screen with the entries intact.
                if (!error && !objDeclaracion.booMEM_BAS(col, false, strIdioma)) error = true;
                if (!error) Unload();
                return;
            }
            default:
                return;
        }
    });
}

}  // namespace hq
