// The screen manager's work on windows: the control bound to a property,
// the preparation of a window that loads, the start window and the pick list.
#include "gespan/clsGestorPantallas.h"
#include "gespan/clsInterfazPantalla.h"
#include "rt/error.h"
#include "rt/strings.h"
#include "rt/trap.h"
#include "ui/control.h"
#include "ui/form.h"
#include "ui/registry.h"

namespace gespan {

namespace {

// Shown by booDesplegarListaDescripciones as the title of the pick list when its caller passes an
// empty one.
constexpr const char* kTituloLista = "Arneliako Kontseilua";

// Sets a member, ignoring a control that lacks it or refuses the value.
void Poner(ui::Control& p_Control, std::string_view p_strMiembro, const rt::Variant& p_Valor) {
    // A refused member must not stop the caller, which often sets several in a row: a control
    // without lngBackColor still gets its TabStop.
    rt::Quietly([&] { p_Control.Let(p_strMiembro, p_Valor); });
}

// The member that holds what a control shows: a label's caption, the text
// of anything else.
const char* MiembroDelValor(ui::Control& p_Control) {
    // Compared in upper case, so the spelling of the class name's case does not matter. A class
    // not listed here falls through to Text.
    const std::string clase = rt::UCase(p_Control.TypeName());
    if (clase == "CTLTEXTBOX" || clase == "TEXTBOX") return "Text";
    if (clase == "LABEL") return "Caption";
    return "Text";
}

}  // namespace

// Finds the interface by name, then lets its booObtenerControl look up the row for the object and
// property and fetch the control from the form. A false result comes with an empty p_Control, so
// callers can test either one.
bool clsGestorPantallas::booObtenerReferenciaControl(const rt::ObjectPtr& p_Form, std::string_view p_strInterfaz,
                                                     std::string_view p_strObjeto, std::string_view p_strPropiedad,
                                                     rt::ObjectPtr& p_Control) {
    p_Control.reset();
    std::shared_ptr<clsInterfazPantalla> interfaz;
    rt::Trap trap("Obtener Referencia de Control");
    trap.Step([&] {
        if (!m_Interfaces) rt::Raise(rt::err::ObjectNotSet);
        interfaz = m_Interfaces->Item(p_strInterfaz).As<clsInterfazPantalla>();
        if (!interfaz) rt::Raise(rt::err::NoSuchMember);
    });
    // Without the interface there is nothing to ask; the trap has already dealt with the error.
    if (!interfaz) return false;
    const bool encontrado = interfaz->booObtenerControl(p_Form, p_strObjeto, p_strPropiedad, p_Control);
    // The lookup may have filled the reference before it failed, and the caller must not see half
    // a result.
    if (!encontrado) p_Control.reset();
    return encontrado && trap.Ok();
}

// Shared path of the methods below that act on one control: it finds the control and hands it to
// p_Accion. When the control is not found, or is not a ui::Control, the action does not run and
// the caller gets no sign of it, as these methods return nothing.
template <class F>
void clsGestorPantallas::ConControl(std::string_view p_strObjeto, std::string_view p_strPropiedad,
                                    const rt::ObjectPtr& p_Form, std::string_view p_strInterfaz, F&& p_Accion) {
    rt::ObjectPtr control;
    if (!booObtenerReferenciaControl(p_Form, p_strInterfaz, p_strObjeto, p_strPropiedad, control)) return;
    if (auto* c = dynamic_cast<ui::Control*>(control.get())) p_Accion(*c);
}

void clsGestorPantallas::Enfocar(std::string_view p_strObjeto, std::string_view p_strPropiedad,
                                 const rt::ObjectPtr& p_Form, std::string_view p_strInterfaz) {
    ConControl(p_strObjeto, p_strPropiedad, p_Form, p_strInterfaz, [](ui::Control& c) {
        // A control that cannot take the focus now keeps it where it is.
        rt::Quietly([&] { c.Call("SetFocus"); });
    });
}

void clsGestorPantallas::Habilitar(std::string_view p_strObjeto, std::string_view p_strPropiedad,
                                   const rt::ObjectPtr& p_Form, std::string_view p_strInterfaz) {
    ConControl(p_strObjeto, p_strPropiedad, p_Form, p_strInterfaz, [](ui::Control& c) {
        Poner(c, "Enabled", true);
        Poner(c, "TabStop", true);
    });
}

// The three members are set independently, so a control that lacks one of them still receives the
// others.
void clsGestorPantallas::DesHabilitar(std::string_view p_strObjeto, std::string_view p_strPropiedad,
                                      const rt::ObjectPtr& p_Form, std::string_view p_strInterfaz) {
    ConControl(p_strObjeto, p_strPropiedad, p_Form, p_strInterfaz, [](ui::Control& c) {
        Poner(c, "Enabled", false);
        Poner(c, "lngBackColor", int32_t{0xC0FFFF});
        Poner(c, "TabStop", false);
    });
}

// Empties the member that MiembroDelValor picks, so a label loses its caption and a text box its
// text.
void clsGestorPantallas::Vaciar(std::string_view p_strObjeto, std::string_view p_strPropiedad,
                                const rt::ObjectPtr& p_Form, std::string_view p_strInterfaz) {
    ConControl(p_strObjeto, p_strPropiedad, p_Form, p_strInterfaz,
               [](ui::Control& c) { Poner(c, MiembroDelValor(c), std::string()); });
}

// Writes the value as it was passed, with none of the formatting that clsInterfazPantalla applies
// when it moves values from memory to the screen. A caller that wants decimals or separators must
// format the value first.
void clsGestorPantallas::EnviarValor(std::string_view p_strObjeto, std::string_view p_strPropiedad,
                                     const rt::Variant& p_strValor, const rt::ObjectPtr& p_Form,
                                     std::string_view p_strInterfaz) {
    ConControl(p_strObjeto, p_strPropiedad, p_Form, p_strInterfaz,
               [&](ui::Control& c) { Poner(c, MiembroDelValor(c), p_strValor); });
}

// Does nothing when p_Form is null or not a form. Controls without a strIdioma member are passed
// over one at a time, while the outer guard covers a failure to list the controls.
void clsGestorPantallas::AsignarIdiomaAControles(const rt::ObjectPtr& p_Form, std::string_view p_strIdioma) {
    auto* form = dynamic_cast<ui::Form*>(p_Form.get());
    if (!form) return;
    rt::Quietly([&] {
        for (const ui::ControlRef& c : form->Controls()) Poner(*c, "strIdioma", std::string(p_strIdioma));
    });
}

// The language is handed out first and does not depend on the interface: the controls receive it
// even when p_strInterfaz is unknown and the second step is skipped.
void clsGestorPantallas::InicializarInterfaz(const rt::ObjectPtr& p_Form, gobj::clsgestorObjetos& p_GestorObjetos,
                                             std::string_view p_strInterfaz, std::string_view p_strIdioma) {
    AsignarIdiomaAControles(p_Form, p_strIdioma);
    std::shared_ptr<clsInterfazPantalla> interfaz;
    rt::Trap trap("Inicializar Interfaz");
    trap.Step([&] {
        if (!m_Interfaces) rt::Raise(rt::err::ObjectNotSet);
        interfaz = m_Interfaces->Item(p_strInterfaz).As<clsInterfazPantalla>();
        if (!interfaz) rt::Raise(rt::err::NoSuchMember);
    });
    // The result of booPAN_INI is dropped, so the caller is not told whether the controls were
    // prepared.
    if (interfaz) trap.Step([&] { interfaz->booPAN_INI(p_Form, p_GestorObjetos, p_strIdioma); });
}

// When the form cannot be created the assignment does not take place, and p_Form keeps what it
// held before the call.
void clsGestorPantallas::ObtenerPantallaInicio(ui::FormRef& p_Form) {
    rt::Quietly([&] { p_Form = ui::CreateForm("F_INICIO"); });
}

// Creates the list form, fills it, shows it and reads the choice back, in steps that each have
// their own error handling. The code and description are outputs only: whatever the caller had in
// them is replaced by the choice, or cleared when nothing was accepted.
bool clsGestorPantallas::booDesplegarListaDescripciones(const rt::CollectionPtr& p_Lista,
                                                        std::string_view p_strIdioma, std::string& p_strCodigo,
                                                        std::string& p_strDescripcion, std::string_view p_strTitulo,
                                                        int32_t p_lngAncho, int32_t p_lngAlto, bool p_booOrdenable,
                                                        std::string_view p_strCaptionOption1,
                                                        std::string_view p_strCaptionOption2) {
    rt::Trap trap("Desplegar Lista Descripciones");
    ui::FormRef lista;
    bool aceptado = false;
    trap.Step([&] { lista = ui::CreateForm("F_LISTA"); });
    trap.Step([&] {
        // A failed creation does not end the method, so the steps that use the form check for it
        // themselves.
        if (!lista) rt::Raise(rt::err::ObjectNotSet);
        lista->Let("strIdioma", std::string(p_strIdioma));
        lista->Let("strTitulo", std::string(p_strTitulo.empty() ? std::string_view(kTituloLista) : p_strTitulo));
        lista->Let("lngAlto", p_lngAlto);
        lista->Let("lngAncho", p_lngAncho);
        lista->Let("strDescripcionOption1", std::string(p_strCaptionOption1));
        lista->Let("strDescripcionOption2", std::string(p_strCaptionOption2));
        lista->Let("booOrdenable", p_booOrdenable);
        lista->Let("Lista", rt::Variant(p_Lista));
    });
    trap.Step([&] {
        if (!lista) rt::Raise(rt::err::ObjectNotSet);
        // Modal, so the call returns once the user has finished with the form; the choice read
        // below depends on that.
        lista->Show(ui::vbModal);
    });
    trap.Step([&] {
        if (!lista) rt::Raise(rt::err::ObjectNotSet);
        // The texts are read only after an acceptance; a cancelled list leaves them to be cleared
        // below.
        aceptado = lista->Get("booAceptar").ToBool();
        if (aceptado) {
            p_strDescripcion = lista->Get("strDescripcion").ToStr();
            p_strCodigo = lista->Get("strCodigo").ToStr();
        }
    });
    // Reached on a cancel and also when the form could not be created or its answer could not be
    // read.
    if (!aceptado) {
        p_strCodigo.clear();
        p_strDescripcion.clear();
    }
    // The chosen texts have been copied to the caller's strings by now, so the form can be let go.
    lista.reset();
    return aceptado;
}

}  // namespace gespan
