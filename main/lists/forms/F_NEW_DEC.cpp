/*
 * Takes the name typed in a small modal window, completes the new declaration with it and has it
 * stored. Loading must come first: booNUEVA prepares the declaration in Datos, and accepting fills
 * that same item before passing the whole collection to booMEM_BAS. Cancelling unloads without
 * writing anything, so booAceptar keeps the value it had.
 */
#include "F_NEW_DEC.h"

#include "Pantallas.h"
#include "ServiciosVentanas.h"
#include "gobj/clsgestorObjetos.h"
#include "hq/HQ036_MAIN.h"
#include "hq/HQ036_MAIN_secciones.h"
#include "rt/convert.h"
#include "rt/date.h"
#include "rt/msgbox.h"
#include "rt/strings.h"
#include "rt/trap.h"
#include "ui/registry.h"

namespace hq {

namespace {

namespace V = ServiciosVentanas;

constexpr const char* kDeclaracion = "DECLARACION";

using V::Objetos;

}  // namespace

F_NEW_DEC::F_NEW_DEC() : FormOf("F_NEW_DEC") {
    Pantallas::Marca(Declared(), "booAceptar", booAceptar);
    Pantallas::Texto(Declared(), "strIdioma", strIdioma);
    Pantallas::Coleccion(Declared(), "Datos", Datos);
    On("cmd").Click([this](int indice) { cmd_Click(indice); });
}

// The steps run in order: the new declaration has to be in Datos before MemPan copies the values
// to the controls.
void F_NEW_DEC::Form_Load() {
    // The load passes over its errors without a box.
    for (auto paso : std::initializer_list<std::function<void()>>{
             [&] { objDeclaracion.booNUEVA(Datos); },
             [&] { V::InicializarPantalla(*this, strNombre, strIdioma); },
             [&] { V::InicializarInterfaz(*this, strNombre, strIdioma); },
             [&] { MemPan(); },
             [&] { Element("txt", 0).SetFocus(); }}) {
        // Each step has its own try, so a failing one does not stop the rest: if MemPan throws,
        // the name box still gets the focus.
        try {
            paso();
        } catch (...) {
        }
    }
}

void F_NEW_DEC::Form_KeyPress(int& p_intKeyAscii) {
    Pantallas::IntroComoTab(p_intKeyAscii);
}

void F_NEW_DEC::MemPan() {
    rt::Trap trap("MEM->PAN");
    trap.Step([&] { Element("lblDat", 0).SetCaption(HQ036_MAIN::strObtenerCabecera(Datos)); });
    trap.Step([&] { V::booMEM_PAN(*this, strNombre, Datos, strIdioma); });
}

void F_NEW_DEC::cmd_Click(int p_intIndice) {
    rt::Trap trap("cmd_Click");
    if (p_intIndice == 1) {
        trap.Step([&] { Unload(); });
        return;
    }
    // Past this point only button 0, accept, goes on; an index other than 0 and 1 does nothing.
    if (p_intIndice != 0) return;
    std::string nombre;
    trap.Step([&] { nombre = rt::Trim(Element("txt", 0).Get("Text").ToStr()); });
    // A name of blanks alone is trimmed to nothing and counts as missing. The window then stays
    // open with the focus back on the box.
    if (nombre.empty()) {
        trap.Step([&] {
            rt::MsgBox(HQ036_MAIN::strObtenerMensaje("PAN", 18, strIdioma), rt::vbInformation, Get("Caption").ToStr());
            Element("txt", 0).SetFocus();
        });
        return;
    }
    trap.Step([&] {
        rt::CollectionPtr declaracion = Datos->Col(kDeclaracion);
        gobj::clsgestorObjetos& objetos = Objetos();
        // The list finds a declaration by its upper-case name.
        objetos.AsignarValor(kDeclaracion, "NOMBRE_DECLARACION", rt::Variant(rt::UCase(nombre)), declaracion);
        objetos.AsignarValor(kDeclaracion, "MODELO", rt::Variant("036"), declaracion);
        objetos.AsignarValor(kDeclaracion, "EJERCICIO", rt::Variant(int32_t(2004)), declaracion);
        // Date and time are stored as text, not as date values: 5 March at nine in the morning
        // gives "05/03/" with the year, and "09:00:00".
        objetos.AsignarValor(kDeclaracion, "FECHA", rt::Variant(rt::Format(rt::Variant(rt::Today()), "dd/mm/yyyy")),
                             declaracion);
        objetos.AsignarValor(kDeclaracion, "HORA", rt::Variant(rt::Format(rt::Variant(rt::TimeOfDay()), "hh:mm:ss")),
                             declaracion);
        // The values above were set on the item inside Datos, so they must precede this call. The
        // true marks a declaration not stored before; F_RES_036 passes false for an existing one.
        booAceptar = objDeclaracion.booMEM_BAS(Datos, true, strIdioma);
    });
    // The window closes after a false result too, so the caller has to read booAceptar.
    trap.Step([&] { Unload(); });
}

namespace {

const ui::FormRegistration registro{{"F_NEW_DEC", "hq_lists_forms", [] { return ui::qt::New<F_NEW_DEC>(); },
                                     &Pantallas::IdiomaDeCaptura<F_NEW_DEC>}};

}  // namespace

}  // namespace hq
