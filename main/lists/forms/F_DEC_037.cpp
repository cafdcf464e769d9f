/*
 * Keeps the screen itself as the working state of the declaration. Each rule or activity change
 * follows the same round: Copia builds a fresh declaration from the controls, some properties of
 * it are changed, and MemPan writes the whole back. The flag booCargando stops the marks' events
 * from starting the rules again during that writing. Datos supplies the first values, the
 * declarant and the header values, while only accepting validates a copy, stores it and leaves it
 * in DatosGrabados.
 */
#include "F_DEC_037.h"

#include <algorithm>

#include "Capturas.h"
#include "FormularioDatos.h"
#include "Pantallas.h"
#include "ServiciosVentanas.h"
#include "gesval/clsEpigrafes.h"
#include "gesval/clsGestorValidar037.h"
#include "gobj/clsgestorObjetos.h"
#include "rt/convert.h"
#include "rt/error.h"
#include "rt/msgbox.h"
#include "rt/strings.h"
#include "rt/text.h"
#include "rt/trap.h"
#include "ui/app.h"
#include "ui/registry.h"

namespace hq {

namespace {

namespace V = ServiciosVentanas;

// These names serve both as keys of the Datos collection and as object names for the objects
// manager.
constexpr const char* kDeclaracion = "DECLARACION";
constexpr const char* kDeclarante = "DECLARANTE";
// The activity code that takes a free description.
constexpr int32_t kEpigrafeLibre = 490000;

const ui::FormRegistration kRegistro{{"F_DEC_037", "hq_lists_forms", [] { return ui::qt::New<F_DEC_037>(); },
                                      &Capturas::PrepararPantallaSeccion}};

using ServiciosVentanas::Validador037;

// A relation table of the 037 validator: "RELACION" lists its boxes, and each
// box has an entry with the boxes related to it.
rt::CollectionPtr Tabla(const char* p_strNombre) {
    const rt::CollectionPtr& tablas = Validador037().colTablas();
    // Raised here so that missing tables end in the caller's trap instead of a null access.
    if (!tablas) rt::Raise(rt::err::ObjectNotSet);
    return tablas->Col(p_strNombre);
}

// A null list counts as an empty one, so a caller can loop over the result without a test.
std::vector<std::string> Nombres(const rt::CollectionPtr& p_Lista) {
    std::vector<std::string> nombres;
    if (p_Lista)
        for (const rt::Variant& v : *p_Lista) nombres.push_back(v.ToStr());
    return nombres;
}

bool Contiene(const std::vector<std::string>& p_Lista, const std::string& p_strNombre) {
    return std::find(p_Lista.begin(), p_Lista.end(), p_strNombre) != p_Lista.end();
}

using Pantallas::strDeclaracion;

// Writes one property of the declaration inside p_Datos, which must already hold "DECLARACION";
// here it is used on copies, never on the loaded Datos.
void Asignar(const rt::CollectionPtr& p_Datos, std::string_view p_strPropiedad, const rt::Variant& p_Valor) {
    rt::CollectionPtr declaracion = p_Datos->Col(kDeclaracion);
    V::Objetos().AsignarValor(kDeclaracion, p_strPropiedad, p_Valor, declaracion);
}

}  // namespace

F_DEC_037::F_DEC_037() : FormOf("F_DEC_037") {
    Pantallas::MiembrosDeclaracion(Declared(), Datos, strIdioma, strNombre);
    // Given a getter only: the opener can read the result but cannot set it.
    Declared().Simple("DatosGrabados", [this] { return FormularioDatos::Valor(DatosGrabados); });

    // Questions and check boxes are both marks, so a change in either runs the same rules over the
    // whole screen.
    On("ctlSino").Event("Cambio", [this](ui::EventArgs&) { ControlesEntreMarcas(); });
    On("chk").Click([this](int) { ControlesEntreMarcas(); });
    // Set by a change in any txt box and not cleared again in this class; txt_LostFocus reads it.
    On("txt").Change([this](int) { booModificado = true; });
    On("txt").LostFocus([this](int indice) { txt_LostFocus(indice); });
    On("txtAct").LostFocus([this](int) { txtAct_LostFocus(); });
    On("cmdL").Click([this](int indice) { cmdL_Click(indice); });
    On("cmd").Click([this](int indice) { cmd_Click(indice); });
}

void F_DEC_037::Form_Load() {
    rt::Trap trap("Carga de Pantalla");
    trap.Step([&] { V::InicializarPantalla(*this, strNombre, strIdioma); });
    trap.Step([&] { V::InicializarInterfaz(*this, strNombre, strIdioma); });
    trap.Step([&] { MostrarNumerosPartida(); });
    // This box is hidden but in use: txt_LostFocus reads the stored activity code from it, while
    // box 0 holds the code the user sees.
    trap.Step([&] { Control("txt", 2)->SetVisible(false); });
    trap.Step([&] {
        // Stops at the first missing index, so the questions must be numbered from 0 without gaps.
        for (int32_t i = 0; HasControl("ctlSino", i); ++i) Control("ctlSino", i)->Let("strIdioma", strIdioma);
    });
    trap.Step([&] { MemPan(Datos); });
    // MemPan suppresses the rules while it fills the marks, so they are run once by hand to give
    // the loaded marks their enabled state.
    trap.Step([&] { ControlesEntreMarcas(); });
}

void F_DEC_037::Form_KeyPress(int& keyAscii) {
    Pantallas::IntroComoTab(keyAscii);
}

void F_DEC_037::MostrarNumerosPartida() {
    for (const ui::ControlRef& etiqueta : Controls()) {
        // Only the elements of the label array count, whatever the case of the name; the Tag of
        // each carries the property whose box number it shows.
        if (rt::FoldKey(etiqueta->Name()) != rt::FoldKey("lblPartida") || !etiqueta->IsArrayElement()) continue;
        const std::string propiedad = rt::UCase(rt::Trim(etiqueta->Tag()));
        if (propiedad.empty()) continue;
        // Model 037 shows the box numbers as they are defined.
        etiqueta->SetCaption(std::to_string(V::Objetos().lngPartida(kDeclaracion, propiedad)));
    }
}

// ---- Values ---------------------------------------------------------------------------

bool F_DEC_037::PanMem(rt::CollectionPtr& p_Col) {
    rt::Trap trap("PAN->MEM");
    bool movido = false;
    // The order matters: the new declaration comes first, the screen's values go into it, and the
    // header values are written last so that they win over whatever the two earlier steps left.
    trap.Step([&] { objDeclaracion.booNUEVA(p_Col); });
    trap.Step([&] { p_Col->Add(Datos->Item(kDeclarante), kDeclarante); });
    trap.Step([&] { movido = V::booPAN_MEM(*this, strNombre, p_Col, strIdioma); });
    trap.Step([&] {
        int32_t ejercicio = 0;
        V::Objetos().RecuperarValor(kDeclaracion, "EJERCICIO", ejercicio, Datos->Col(kDeclaracion));
        Asignar(p_Col, "NOMBRE_DECLARACION", strDeclaracion(Datos, "NOMBRE_DECLARACION"));
        Asignar(p_Col, "EJERCICIO", ejercicio);
        Asignar(p_Col, "MODELO", std::string("037"));
        Asignar(p_Col, "MOD_DATOS", std::string("S"));
        Asignar(p_Col, "FECHA", strDeclaracion(Datos, "FECHA"));
        Asignar(p_Col, "HORA", strDeclaracion(Datos, "HORA"));
        // The date of the change is typed on the causes screen, which
        // requires it of every model 037 declaration: it is kept.
        Asignar(p_Col, "MOD_FECHA", strDeclaracion(Datos, "MOD_FECHA"));
    });
    // movido stays false when the transfer fails or throws; trap.Ok() adds the steps around it, so
    // one lost header value also makes the result false.
    return movido && trap.Ok();
}

void F_DEC_037::MemPan(rt::CollectionPtr& p_Col) {
    // Writing the marks raises the same events as the user does, and each would start
    // ControlesEntreMarcas on a half-filled screen. The trap keeps an error inside, so the flag is
    // lowered afterwards in every case.
    booCargando = true;
    rt::Trapped("MEM->PAN", [&] { V::booMEM_PAN(*this, strNombre, p_Col, strIdioma); });
    booCargando = false;
}

rt::CollectionPtr F_DEC_037::Copia() {
    // A new collection on each call lets the rules change marks freely while Datos keeps the
    // values as loaded.
    rt::CollectionPtr copia = rt::Collection::New();
    PanMem(copia);
    return copia;
}

// ---- The rules between marks ----------------------------------------------------------

void F_DEC_037::ControlesEntreMarcas() {
    // Without this test the MemPan at the end of the rules would start them again.
    if (booCargando) return;
    rt::Trap trap("Controles entre Marcas");
    trap.Step([&] {
        rt::CollectionPtr copia = Copia();
        const rt::CollectionPtr incompatibles = Tabla("KTI_037");
        const rt::CollectionPtr obligaciones = Tabla("KTO_037");
        const std::vector<std::string> relacion = Nombres(incompatibles->Col("RELACION"));
        // Every box starts as enabled and is taken out when a marked box excludes it, so no box
        // ends up in both lists.
        std::vector<std::string> habilitar = relacion;
        std::vector<std::string> deshabilitar;
        std::vector<std::string> obligadas;
        // The marks are read from the copy that the loop itself changes, so the order of
        // "RELACION" decides conflicts. With A, B and C in that order, A and B marked and A
        // excluding B, B is set to "N" in A's turn; when B's turn comes it is no longer "S" and
        // excludes nothing. The result is B disabled, A and C enabled.
        for (const std::string& casilla : relacion) {
            if (rt::UCase(rt::Trim(strDeclaracion(copia, casilla.c_str()))) != "S") continue;
            // A box without an entry of obligations requires nothing.
            const std::vector<std::string> exigidas =
                obligaciones->Contains(casilla) ? Nombres(obligaciones->Col(casilla)) : std::vector<std::string>{};
            const std::vector<std::string> excluidas =
                incompatibles->Contains(casilla) ? Nombres(incompatibles->Col(casilla)) : std::vector<std::string>{};
            for (const std::string& excluida : excluidas) {
                std::erase(habilitar, excluida);
                // A box excluded by several marks is cleared and listed once.
                if (!Contiene(deshabilitar, excluida)) {
                    Asignar(copia, excluida, std::string("N"));
                    deshabilitar.push_back(excluida);
                }
                for (const std::string& exigida : exigidas) {
                    if (Contiene(obligadas, exigida)) continue;
                    obligadas.push_back(exigida);
                    Asignar(copia, exigida, std::string("S"));
                }
            }
        }
        // Control states go first and the values last, so the screen ends with the marks exactly
        // as the copy holds them.
        Habilitar(deshabilitar, false);
        Habilitar(habilitar, true);
        MemPan(copia);
    });
}

// The list is empty on return; a caller that still needs the names must keep its own copy.
void F_DEC_037::Habilitar(std::vector<std::string>& p_Lista, bool p_booHabilitar) {
    rt::Trap trap("Habilitar");
    for (const std::string& casilla : p_Lista) {
        trap.Step([&] {
            if (p_booHabilitar)
                V::Habilitar(*this, strNombre, kDeclaracion, casilla);
            else
                V::DesHabilitar(*this, strNombre, kDeclaracion, casilla);
        });
    }
    p_Lista.clear();
}

// ---- The activity -----------------------------------------------------------------------

void F_DEC_037::txt_LostFocus(int p_intIndice) {
    rt::Quietly([&] {
        // Box 0 shows the code and hidden box 2 holds the stored one. With "000000" shown, a
        // stored 490000 just opens the description for typing, a stored code beginning with 4 is
        // looked up again, and anything else is looked up as 0. With another code shown, a stored
        // code of seven characters wins over the shown text.
        const std::string mostrado = Control("txt", 0)->Get("Text").ToStr();
        if (p_intIndice != 0 || mostrado.empty()) return;
        const std::string guardado = Control("txt", 2)->Get("Text").ToStr();
        ui::ControlRef descripcion = Control("txtAct", 0);
        if (mostrado == "000000") {
            if (guardado == std::to_string(kEpigrafeLibre)) {
                descripcion->SetEnabled(true);
                // Leaves only this first block; the one below still runs.
                return;
            }
            BuscarEpigrafe(rt::Left(guardado, 1) == "4" ? guardado : "0");
        } else if (rt::Len(rt::Trim(guardado)) == 7) {
            BuscarEpigrafe(guardado);
        } else {
            ui::BusyCursor espera;
            BuscarEpigrafe(mostrado);
        }
        // After any lookup the description belongs to the catalogue, so it cannot be typed over.
        descripcion->SetEnabled(false);
    });
    // Kept apart from the lookup, so an error there does not prevent this rewrite of the screen
    // from its own values.
    rt::Quietly([&] {
        if (!booModificado) return;
        rt::CollectionPtr copia = Copia();
        MemPan(copia);
    });
}

void F_DEC_037::BuscarEpigrafe(const std::string& p_strCodigo) {
    rt::Quietly([&] {
        gesval::clsEpigrafes epigrafe;
        epigrafe.strIdioma(strIdioma);
        epigrafe.colEpigrafes(Validador037().colTablas()->Col("EPIGRAFES"));
        // A text that is no number looks up the code 0.
        int32_t codigo = 0;
        rt::Quietly([&] { codigo = rt::DoubleToLong(rt::Val(p_strCodigo)); });
        // The description left in the object, not the return value, tells whether the code was
        // found.
        epigrafe.booPropiedadesEpigrafe(codigo);
        if (!rt::Trim(epigrafe.strDescripcion()).empty())
            ActualizarEpigrafe(codigo, epigrafe.strEpiPan(), epigrafe.strDescripcion());
        else
            ActualizarEpigrafe(0, "", "");
    });
}

void F_DEC_037::ActualizarEpigrafe(int32_t p_lngCodigo, const std::string& p_strEpiPan,
                                   const std::string& p_strDescripcion) {
    // Code, shown code and description change together in one copy, so the screen never mixes two
    // activities.
    rt::Trapped("Actualizar epígrafes", [&] {
        rt::CollectionPtr copia = Copia();
        Asignar(copia, "EPI_COD", p_lngCodigo);
        Asignar(copia, "EPI_PAN", p_strEpiPan);
        Asignar(copia, "EPI_DES", p_strDescripcion);
        MemPan(copia);
    });
}

void F_DEC_037::txtAct_LostFocus() {
    rt::Quietly([&] {
        rt::CollectionPtr copia = Copia();
        // The typed description is assigned explicitly and then takes the same round through the
        // copy as the other values.
        Asignar(copia, "EPI_DES", Control("txtAct", 0)->Get("Text").ToStr());
        MemPan(copia);
    });
}

void F_DEC_037::cmdL_Click(int p_intIndice) {
    if (p_intIndice != 0) return;
    rt::Trapped("cmdL_Click", [&] {
        ui::FormRef selector = ui::CreateForm("F_EPIGRAFES");
        {
            ui::BusyCursor espera;
            FormularioDatos::Mostrar(
                *selector, {{kDeclarante, Datos->Col(kDeclarante)}, {kDeclaracion, Datos->Col(kDeclaracion)}},
                strIdioma);
        }
        // For model 037 the selector stores nothing and only exposes its choice; without
        // acceptance the activity on the screen stays as it is.
        if (!selector->Get("booAceptar").ToBool()) return;
        const int32_t codigo = selector->Get("lngEpigrafe").ToLng();
        // Code 490000 opens the description box and starts it empty for the user to type; any
        // other code brings the catalogue's text and closes the box.
        const bool libre = codigo == kEpigrafeLibre;
        Control("txtAct", 0)->SetEnabled(libre);
        ActualizarEpigrafe(codigo, selector->Get("strEpiPan").ToStr(),
                           libre ? std::string() : selector->Get("strEpigrafe").ToStr());
    });
}

// ---- Accept and cancel ------------------------------------------------------------------

void F_DEC_037::cmd_Click(int p_intIndice) {
    rt::Trap trap("cmd_Click");
    // Cleared before anything else, so cancelling or a failed store leaves the caller with
    // Nothing.
    DatosGrabados = nullptr;
    if (p_intIndice == 1) {
        trap.Step([&] { Unload(); });
        return;
    }
    if (p_intIndice != 0) return;
    bool fallo = false;
    rt::CollectionPtr copia = rt::Collection::New();
    if (!trap.Step([&] {
            // A transfer that failed stores nothing and keeps the screen.
            if (!PanMem(copia)) {
                fallo = true;
                return;
            }
            std::string propiedad;
            std::string mensaje;
            std::string auxiliar;
            // On a broken rule propiedad names the box at fault, when there is one, and the focus
            // goes to it; the screen stays open with what was typed.
            if (!objDeclaracion.booValidar(copia, propiedad, strIdioma, strNombre, mensaje, auxiliar)) {
                fallo = true;
                rt::MsgBox(mensaje, rt::vbInformation, CaptionText());
                if (!rt::Trim(propiedad).empty()) V::Enfocar(*this, strNombre, kDeclaracion, propiedad);
                return;
            }
            if (!objDeclaracion.booMEM_BAS(copia, booAlta, strIdioma)) fallo = true;
        }))
        fallo = true;
    if (fallo) return;
    // Set only once the store has succeeded, and before Unload, because the caller reads it as
    // soon as the modal screen returns.
    DatosGrabados = copia;
    trap.Step([&] { Unload(); });
}

}  // namespace hq
