/*
 * Looks after the controls of a form in three ways: it moves and stretches them when the form
 * changes size, keeps the values of chosen ones in an INI file, and saves and restores which are
 * enabled. The first two work on records described through clsMiniGesObj, and the form's base size
 * must be set with one of the InicializarFormulario methods before a control is registered.
 * Records hold a control's name and index, not the control, which is looked up on the form again
 * at each use. The enabled states form a separate snapshot that needs neither the base size nor a
 * registration.
 */
#include "gespan/clsManejadorControles.h"

#include <dlfcn.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "rt/convert.h"
#include "rt/error.h"
#include "rt/msgbox.h"
#include "rt/strings.h"
#include "rt/trap.h"
#include "rt/variant.h"
#include "ui/control.h"
#include "ui/form.h"
#include "win/ini.h"

namespace gespan {

namespace detail {

// Derives the INI file from the library that contains this function, found by asking the loader
// about the function's own address. A library /opt/app/libfoo.so gives the folder /opt/app, a
// backslash and foo.INI.
std::string FicheroConfiguracionBiblioteca() {
    Dl_info info{};
    // When the loader cannot name the library, the bare extension is all that remains.
    if (dladdr(reinterpret_cast<void*>(&FicheroConfiguracionBiblioteca), &info) == 0 || !info.dli_fname)
        return ".INI";
    // With an error code, absolute reports a failure here instead of throwing, and the name as the
    // loader gave it is used.
    std::error_code error;
    std::filesystem::path biblioteca = std::filesystem::absolute(info.dli_fname, error);
    if (error) biblioteca = info.dli_fname;
    biblioteca = biblioteca.lexically_normal();
    std::string carpeta = biblioteca.parent_path().string();
    std::string nombre = biblioteca.stem().string();
    // Removes the usual prefix of shared libraries, and only at the very start, so a name with lib
    // further in is kept whole.
    if (nombre.rfind("lib", 0) == 0) nombre.erase(0, 3);
    if (!carpeta.empty() && carpeta.back() != '\\') carpeta += '\\';
    return carpeta + nombre + ".INI";
}

// Returns the trimmed entry, or the default when the file has none. An exception gives an empty
// text and not the default, so callers cannot tell that case from an empty entry.
std::string StrLeerINI(std::string_view p_strFichero, std::string_view p_strSeccion,
                       std::string_view p_strClave, std::string_view p_strDefecto) {
    try {
        std::string buffer;
        const uint32_t n =
            win::GetPrivateProfileString(p_strSeccion, p_strClave, p_strDefecto, buffer, 256, p_strFichero);
        // The returned count, not the size of the buffer, says how much of it is the value.
        return n > 0 ? rt::Trim(rt::Left(buffer, static_cast<int32_t>(n))) : std::string();
    } catch (...) {
        return {};
    }
}

void EscribirIni(std::string_view p_strFichero, std::string_view p_strSeccion, std::string_view p_strClave,
                 std::string_view p_strValor) {
    // Nothing is reported.
    rt::Quietly([&] { win::WritePrivateProfileString(p_strSeccion, p_strClave, p_strValor, p_strFichero); });
}

// Works out an edge from its registered value and the form's change, given as base size minus
// current size. A form that grew by 600 has a change of -600; with a proportion of 2, a width of
// 1000 becomes 1000 + 300 = 1300. A larger proportion therefore means a smaller reaction.
int32_t lngBordeAjustado(int32_t p_lngRegistrado, int32_t p_lngDesplazamiento, int32_t p_lngProporcion) {
    // The floating-point division below would yield infinity or NaN without complaint. The errors
    // follow Visual Basic, where 0 / 0 is an overflow and any other number over zero a division by
    // zero.
    if (p_lngProporcion == 0)
        rt::Raise(p_lngDesplazamiento == 0 ? rt::err::Overflow : rt::err::DivisionByZero);
    // Computed in double so that the quotient keeps its fraction and the subtraction cannot
    // overflow; rounding happens once, at the end. 1000 less 3 / 2 is 998.5, which rounds to the
    // even 998.
    const double borde = static_cast<double>(p_lngRegistrado) -
                         static_cast<double>(p_lngDesplazamiento) / static_cast<double>(p_lngProporcion);
    return rt::DoubleToLong(borde);
}

// Declares the two record layouts: OBJ1 for controls that follow the form's size, OBJ2 for those
// whose value is remembered. The object and property names are repeated as plain strings by the
// methods that fill and read the records, so a rename here must be made there too.
void DefinirRegistros(clsMiniGesObj& r) {
    const std::string str = r.strTipoString(), lng = r.strTipoLong(), boo = r.strTipoBoolean();
    const std::string falso = rt::CStr(false);
    r.booAgregarObjeto("OBJ1", "Control que cuando cambia de tamaño el fomulario se adapta al nuevo tamaño.",
                       "");
    r.booAgregarPropiedad("OBJ1", "strNombre", "Propiedad Name del control", str, true, "", "", "");
    // A negative index stands for a control outside an array, the same convention that Buscar uses
    // to search by name alone.
    r.booAgregarPropiedad("OBJ1", "lngIndex", "Propiedad Index del control", lng, false, "-1", "", "");
    // The four geometry names must remain lng plus the control's member name, because
    // AsignarControlAdaptable and ResizeControl build them that way.
    r.booAgregarPropiedad("OBJ1", "lngLeft", "Propiedad Left del control", lng, true, "0", "", "");
    r.booAgregarPropiedad("OBJ1", "lngTop", "Propiedad Top del control", lng, true, "0", "", "");
    r.booAgregarPropiedad("OBJ1", "lngWidth", "Propiedad Width del control", lng, true, "0", "", "");
    r.booAgregarPropiedad("OBJ1", "lngHeight", "Propiedad Height del control", lng, true, "0", "", "");
    r.booAgregarPropiedad("OBJ1", "booControlAncho", "Indica si vamos a controlar la anchura del control",
                          boo, false, falso, "", "");
    r.booAgregarPropiedad("OBJ1", "booControlAlto", "Indica si vamos a controlar la altura del control", boo,
                          false, falso, "", "");
    r.booAgregarPropiedad("OBJ1", "booControlHorizontal",
                          "Indica si vamos a controlar la posición horizontal del control", boo, false, falso,
                          "", "");
    r.booAgregarPropiedad("OBJ1", "booControlVertical",
                          "Indica si vamos a controlar la posición vertical del control", boo, false, falso,
                          "", "");
    // By default an edge takes on the whole change in the form's size.
    r.booAgregarPropiedad("OBJ1", "lngProporcionAncho", "Indica la proporción del control de anchura.", lng,
                          false, "1", "", "");
    r.booAgregarPropiedad("OBJ1", "lngProporcionAlto", "Indica la proporción del control de altura.", lng,
                          false, "1", "", "");
    r.booAgregarObjeto("OBJ2", "Control cuyo valor se guarda/recupera automáticamente", "");
    r.booAgregarPropiedad("OBJ2", "strNombre", "Propiedad Name del Control", str, true, "", "", "");
    r.booAgregarPropiedad("OBJ2", "lngIndex", "Propiedad Index del Control", lng, true, "", "", "");
    r.booAgregarPropiedad("OBJ2", "strSECCION", "Nombre de la sección donde se guarda.", str, true, "", "",
                          "");
    r.booAgregarPropiedad("OBJ2", "strVARIABLE", "Nombre de la variable donde se guarda.", str, true, "", "",
                          "");
    r.booAgregarPropiedad("OBJ2", "strVDEFECTO", "Valor por defecto para el control.", str, true, "", "", "");
}

}  // namespace detail

clsManejadorControles::clsManejadorControles() {
    // Each step of the creation goes on whatever the one before it did.
    rt::Quietly([&] { strFicheroConfiguracion = detail::FicheroConfiguracionBiblioteca(); });
    colEstadosControles = rt::Collection::New();
    colControlesAdaptables = rt::Collection::New();
    colControlesConMemoria = rt::Collection::New();
    objMiniGesObj = std::make_shared<clsMiniGesObj>();
    // Must come before any control is registered, since booCrearObjeto works from these
    // definitions.
    detail::DefinirRegistros(*objMiniGesObj);
}

namespace {

// These two names must match the objects declared in DefinirRegistros.
constexpr const char* kAdaptable = "OBJ1";
constexpr const char* kConMemoria = "OBJ2";

// Turns a null pointer or an object of another class into an ObjectRequired error, so the code
// after it can use the reference without checking.
ui::Control& ControlDe(const rt::ObjectPtr& p_Control) {
    auto* control = dynamic_cast<ui::Control*>(p_Control.get());
    if (!control) rt::Raise(rt::err::ObjectRequired);
    return *control;
}

// The same check for forms; callers decide whether the error is shown or swallowed.
ui::Form& FormDe(const rt::ObjectPtr& p_Form) {
    auto* form = dynamic_cast<ui::Form*>(p_Form.get());
    if (!form) rt::Raise(rt::err::ObjectRequired);
    return *form;
}

// A whole number of a geometry member, halves to even.
int32_t Entero(ui::Control& p_Control, std::string_view p_strMiembro) {
    return rt::DoubleToLong(p_Control.Get(p_strMiembro).ToDbl());
}

// The control of a record on the form: by name alone outside an array.
ui::ControlRef Buscar(const rt::ObjectPtr& p_Form, const std::string& p_strNombre, int32_t p_lngIndex) {
    ui::Form& form = FormDe(p_Form);
    return p_lngIndex < 0 ? form.Control(p_strNombre) : form.Control(p_strNombre, p_lngIndex);
}

}  // namespace

// A negative size means that no base has been set; zero counts as set. It also tells the user, so
// it should be asked only when the answer matters.
bool clsManejadorControles::booInicializado() {
    if (lngAltoFormulario >= 0 && lngAnchoFormulario >= 0) return true;
    rt::MsgBox("No ha inicializado todavía el control", rt::vbInformation, "Desarrollo");
    return false;
}

// Takes the form's present size as the base against which Resize measures changes. Calling it
// again moves the base but leaves the geometry of registered controls as it was recorded.
void clsManejadorControles::InicializarFormularioNormal(const rt::ObjectPtr& p_Form) {
    rt::Quietly([&] {
        ui::Form& form = FormDe(p_Form);
        // An MDI child is turned away with a message, and the base size is not changed.
        if (form.Get("MDIChild").ToBool()) {
            rt::MsgBox("Lo formularios MDIChild deben inicilizarse con la función InicializarFormularioMDIChild");
            return;
        }
        // Both sizes are read before either is stored, so a failed read cannot leave a new width
        // beside an old height.
        const int32_t ancho = Entero(form, "Width");
        const int32_t alto = Entero(form, "Height");
        lngAnchoFormulario = ancho;
        lngAltoFormulario = alto;
    });
}

// Here the caller supplies the base size, which is not read from the form. A form that is not an
// MDI child is refused with a message and the base stays as it was.
void clsManejadorControles::InicializarFormularioMdiChild(const rt::ObjectPtr& p_Form, int32_t p_lngWidth,
                                                          int32_t p_lngHeight) {
    rt::Quietly([&] {
        if (!FormDe(p_Form).Get("MDIChild").ToBool()) {
            rt::MsgBox(
                "Lo formularios Normales (no MDIchild) deben inicilizarse con la función InicializarFormularioNormal");
            return;
        }
        lngAnchoFormulario = p_lngWidth;
        lngAltoFormulario = p_lngHeight;
    });
}

// Writes the name and index by which Buscar will find the control later. The parts are guarded
// separately, so a failure with the name does not prevent the index from being stored.
void clsManejadorControles::ObtenerDatosControl(const rt::ObjectPtr& p_Control, const rt::CollectionPtr& p_Registro,
                                                const char* p_strObjeto) {
    rt::Quietly(
        [&] { objMiniGesObj->strValor(p_Registro, p_strObjeto, "strNombre", ControlDe(p_Control).Name()); });
    // Stays at -1 when Index cannot be read, as with a control that is not part of an array.
    int32_t indice = -1;
    rt::Quietly([&] { indice = ControlDe(p_Control).Get("Index").ToLng(); });
    rt::Quietly([&] { objMiniGesObj->lngValor(p_Registro, p_strObjeto, "lngIndex", indice); });
}

// Records the control's geometry as it is at this moment, together with the edges to adjust and
// their proportions. The form should have its base size at that time, since Resize applies the
// change from that base to these figures. Without a base size the user gets a message and nothing
// is registered. Duplicates are not checked: a control registered twice has two records, and the
// later one is applied last.
void clsManejadorControles::AsignarControlAdaptable(const rt::ObjectPtr& p_Control, bool p_booControlarAncho,
                                                    bool p_booControlarAlto, bool p_booDesplazarHorizontal,
                                                    bool p_booDesplazarVertical, int32_t p_lngProporcionAncho,
                                                    int32_t p_lngProporcionAlto) {
    if (!booInicializado()) return;
    rt::CollectionPtr registro = rt::Collection::New();
    if (!objMiniGesObj->booCrearObjeto(kAdaptable, registro)) return;
    ObtenerDatosControl(p_Control, registro, kAdaptable);
    // Read one at a time, so a member the control lacks does not cost the record its other
    // figures.
    for (const char* miembro : {"Height", "Width", "Left", "Top"}) {
        rt::Quietly([&] {
            objMiniGesObj->lngValor(registro, kAdaptable, std::string("lng") + miembro,
                                    Entero(ControlDe(p_Control), miembro));
        });
    }
    objMiniGesObj->booValor(registro, kAdaptable, "booControlAncho", p_booControlarAncho);
    objMiniGesObj->booValor(registro, kAdaptable, "booControlAlto", p_booControlarAlto);
    objMiniGesObj->booValor(registro, kAdaptable, "booControlHorizontal", p_booDesplazarHorizontal);
    objMiniGesObj->booValor(registro, kAdaptable, "booControlVertical", p_booDesplazarVertical);
    objMiniGesObj->lngValor(registro, kAdaptable, "lngProporcionAncho", p_lngProporcionAncho);
    objMiniGesObj->lngValor(registro, kAdaptable, "lngProporcionAlto", p_lngProporcionAlto);
    rt::Quietly([&] { colControlesAdaptables->Add(registro); });
}

// Registers a control whose value lives in the INI file under the given section and variable.
// Those two are trimmed, while the default is kept exactly as passed. The base size is demanded
// here as well, although this record does not use it.
void clsManejadorControles::AsignarControlConMemoria(const rt::ObjectPtr& p_Control, std::string_view p_strSeccion,
                                                     std::string_view p_strVariable, std::string_view p_strVDefecto) {
    const std::string seccion = rt::Trim(p_strSeccion), variable = rt::Trim(p_strVariable);
    if (!booInicializado()) return;
    rt::CollectionPtr registro = rt::Collection::New();
    if (!objMiniGesObj->booCrearObjeto(kConMemoria, registro)) return;
    ObtenerDatosControl(p_Control, registro, kConMemoria);
    objMiniGesObj->strValor(registro, kConMemoria, "strSECCION", seccion);
    objMiniGesObj->strValor(registro, kConMemoria, "strVARIABLE", variable);
    objMiniGesObj->strValor(registro, kConMemoria, "strVDEFECTO", p_strVDefecto);
    rt::Quietly([&] { colControlesConMemoria->Add(registro); });
}

// Loading and saving share this loop, because both need the same record, the same control lookup
// and the same file entry.
void clsManejadorControles::ControlesConMemoria(const rt::ObjectPtr& p_Form, bool p_booGuardar) {
    rt::Trap trap(p_booGuardar ? "Guardar Controles con Memoria" : "Cargar Controles con Memoria");
    const rt::CollectionPtr registros = colControlesConMemoria;
    if (!registros) return;
    for (const rt::Variant& r : *registros) {
        const rt::CollectionPtr registro = r.Col();
        const std::string nombre = objMiniGesObj->strValor(registro, kConMemoria, "strNombre");
        const int32_t indice = objMiniGesObj->lngValor(registro, kConMemoria, "lngIndex");
        const std::string seccion = objMiniGesObj->strValor(registro, kConMemoria, "strSECCION");
        const std::string variable = objMiniGesObj->strValor(registro, kConMemoria, "strVARIABLE");
        const std::string defecto = objMiniGesObj->strValor(registro, kConMemoria, "strVDEFECTO");
        // Read when saving too: if the control's value cannot be obtained below, the entry is
        // written back with what was read here and not with an empty text.
        std::string valor = detail::StrLeerINI(strFicheroConfiguracion, seccion, variable, defecto);
        ui::ControlRef control;
        // A failure holds back only the control it concerns.
        if (!trap.Step([&] { control = Buscar(p_Form, nombre, indice); })) continue;
        if (p_booGuardar) {
            // Uses the control's default member, so the loop need not know the class of the
            // control.
            trap.Step([&] { valor = control->GetDefault().ToStr(); });
            detail::EscribirIni(strFicheroConfiguracion, seccion, variable, valor);
        } else {
            trap.Step([&] { control->LetDefault(valor); });
        }
    }
}

void clsManejadorControles::CargarControlesConMemoria(const rt::ObjectPtr& p_Form) {
    ControlesConMemoria(p_Form, false);
}

void clsManejadorControles::GuardarControlesConMemoria(const rt::ObjectPtr& p_Form) {
    ControlesConMemoria(p_Form, true);
}

// Measures how far the form is from its base size and adjusts the registered controls. The change
// is base minus current, so a form widened from 8000 to 9000 gives -1000. Controls are computed
// from their registered geometry and not from their current one, so rounding does not build up
// over repeated calls.
void clsManejadorControles::Resize(const rt::ObjectPtr& p_Form) {
    // Tested before the base size, so a form without registered controls does not raise the
    // message of booInicializado on a resize.
    if (!colControlesAdaptables || colControlesAdaptables->Count() == 0) return;
    if (!booInicializado()) return;
    int32_t desX = 0, desY = 0;
    try {
        ui::Form& form = FormDe(p_Form);
        // The difference of two 32-bit numbers may not fit in 32 bits; it is taken in 64, and a
        // result out of range leaves the controls alone.
        const int64_t x = int64_t{lngAnchoFormulario} - Entero(form, "Width");
        const int64_t y = int64_t{lngAltoFormulario} - Entero(form, "Height");
        if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX) return;
        desX = static_cast<int32_t>(x);
        desY = static_cast<int32_t>(y);
    } catch (...) {
        // If the form's size cannot be read, no control has been touched yet and none will be.
        return;
    }
    const rt::CollectionPtr registros = colControlesAdaptables;
    for (const rt::Variant& r : *registros) ResizeControl(p_Form, r.Col(), desX, desY);
}

// Adjusts one control from its record. A control that is no longer on the form is reported by
// name, with its index if it has one, and the method returns normally so that Resize goes on to
// the next record.
void clsManejadorControles::ResizeControl(const rt::ObjectPtr& p_Form, const rt::CollectionPtr& p_Registro,
                                          int32_t p_lngDesX, int32_t p_lngDesY) {
    const std::string nombre = objMiniGesObj->strValor(p_Registro, kAdaptable, "strNombre");
    const int32_t indice = objMiniGesObj->lngValor(p_Registro, kAdaptable, "lngIndex");
    ui::ControlRef control;
    try {
        control = Buscar(p_Form, nombre, indice);
    } catch (...) {
        rt::ShowErrorBox("Resize Control");
        rt::MsgBox("No se pudo recuperar el control '" + nombre + "'" +
                       (indice >= 0 ? " de índice '" + std::to_string(indice) + "'" : std::string()) + ".",
                   rt::vbInformation);
        return;
    }
    // Height and Top share one proportion, Width and Left the other.
    const int32_t proporcionAlto = objMiniGesObj->lngValor(p_Registro, kAdaptable, "lngProporcionAlto");
    const int32_t proporcionAncho = objMiniGesObj->lngValor(p_Registro, kAdaptable, "lngProporcionAncho");
    // Each edge by itself: one that cannot be worked out keeps its value.
    auto borde = [&](const char* p_strMarca, const char* p_strMiembro, int32_t p_lngDes, int32_t p_lngProporcion) {
        // Edges not marked at registration are never written, so they keep any value set
        // elsewhere.
        if (!objMiniGesObj->booValor(p_Registro, kAdaptable, p_strMarca)) return;
        try {
            const int32_t registrado =
                objMiniGesObj->lngValor(p_Registro, kAdaptable, std::string("lng") + p_strMiembro);
            const int32_t valor = detail::lngBordeAjustado(registrado, p_lngDes, p_lngProporcion);
            // A result of zero or less is not applied, and the edge keeps its current value: a
            // Left of 100 with a change of 300 and a proportion of 1 gives -200.
            if (valor > 0) control->Let(p_strMiembro, valor);
        } catch (...) {
            rt::ShowErrorBox("Resize Control");
        }
    };
    // An edge does not depend on the others. With a form 600 higher and a proportion of 2, a
    // control marked for both goes from Height 400 to 700 and from Top 1000 to 1300.
    borde("booControlAlto", "Height", p_lngDesY, proporcionAlto);
    borde("booControlVertical", "Top", p_lngDesY, proporcionAlto);
    borde("booControlAncho", "Width", p_lngDesX, proporcionAncho);
    borde("booControlHorizontal", "Left", p_lngDesX, proporcionAncho);
}

// Replaces the previous snapshot with the present Enabled state of the form's controls. Only one
// snapshot exists, so a second call overwrites the first.
void clsManejadorControles::GuardarEstadoControles(const rt::ObjectPtr& p_frmForm) {
    rt::Trap trap("Guardar Estado Controles");
    trap.Step([&] {
        while (colEstadosControles->Count() > 0) colEstadosControles->Remove(1);
    });
    // Kept outside the step, so if the form cannot list its controls the loop runs over an empty
    // vector and the snapshot ends up empty.
    std::vector<ui::ControlRef> controles;
    trap.Step([&] { controles = FormDe(p_frmForm).Controls(); });
    for (const ui::ControlRef& c : controles) AgregarControl(c);
}

// Adds one control to the snapshot under the keys INDEX, NAME and ENABLED, which RestaurarControl
// reads back. A failure leaves the control out without a message.
void clsManejadorControles::AgregarControl(const rt::ObjectPtr& p_Control) {
    rt::Quietly([&] {
        ui::Control& control = ControlDe(p_Control);
        std::string indice, nombre;
        // An index that cannot be read stays an empty text, which on restoring means a control
        // outside an array.
        rt::Quietly([&] { indice = control.Get("Index").ToStr(); });
        rt::Quietly([&] { nombre = control.Name(); });
        bool habilitado = false;
        try {
            habilitado = control.Get("Enabled").ToBool();
        } catch (...) {
            return;  // a control without Enabled is not kept
        }
        rt::CollectionPtr estado = rt::Collection::New();
        estado->Add(indice, "INDEX");
        estado->Add(nombre, "NAME");
        estado->Add(habilitado, "ENABLED");
        colEstadosControles->Add(estado);
    });
}

// Puts the saved states back without emptying the snapshot, so it can be applied again.
void clsManejadorControles::RecuperarEstadoControles(const rt::ObjectPtr& p_frmForm) {
    rt::Trap trap("Recuperar estado controles");
    trap.Step([&] {
        const rt::CollectionPtr estados = colEstadosControles;
        for (const rt::Variant& e : *estados) RestaurarControl(p_frmForm, e.Col());
    });
}

// Looks the control up afresh from its saved name and index, with a trap of its own for each
// control.
void clsManejadorControles::RestaurarControl(const rt::ObjectPtr& p_Form, const rt::CollectionPtr& p_Estado) {
    rt::Trap trap("Restaurar Control");
    ui::ControlRef control;
    trap.Step([&] {
        const std::string nombre = rt::CStr(p_Estado->Item("NAME"));
        const std::string indice = rt::CStr(p_Estado->Item("INDEX"));
        // An empty index becomes -1, which makes Buscar go by name alone; a saved index of 3 asks
        // for element 3 of the array.
        control = indice.empty() ? Buscar(p_Form, nombre, -1) : Buscar(p_Form, nombre, rt::CInt(rt::Variant(indice)));
    });
    // Depends on the lookup above, since control is null if that failed.
    trap.Then([&] { control->Let("Enabled", p_Estado->Item("ENABLED")); });
}

// Saves nothing itself: GuardarEstadoControles has to run first if the earlier states are to come
// back. Controls that refuse the change are passed over one by one.
void clsManejadorControles::DeshabilitarControles(const rt::ObjectPtr& p_frmForm) {
    rt::Quietly([&] {
        for (const ui::ControlRef& c : FormDe(p_frmForm).Controls())
            rt::Quietly([&] { c->Let("Enabled", false); });
    });
}

}  // namespace gespan
