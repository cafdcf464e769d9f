/*
 * Lets windows reach the shared managers, their layout and their own fields through short calls.
 * Helpers that talk to a manager first turn the form into an object pointer with Objeto, then pass
 * the request on. The member helpers register closures that hold references to the form's fields,
 * not copies, so access by name sees the current value and the fields must outlive the table they
 * are registered in. The layout helpers rely on fixed control names: imgEscudo, Fra(0) and cmd(0).
 */
#include "Pantallas.h"

#include <algorithm>

#include "FormularioDatos.h"
#include "ServiciosVentanas.h"
#include "gespan/AdaptadoresGrid.h"
#include "gespan/clsControladorGrid.h"
#include "gespan/clsGestorPantallas.h"
#include "gobj/clsgestorObjetos.h"
#include "hq/B_Utilidades_Comun.h"
#include "hq/Mdi.h"
#include "hq/VarGlobal.h"
#include "rt/app.h"
#include "rt/error.h"
#include "rt/trap.h"
#include "ui/control.h"

namespace hq::Pantallas {

namespace {

// shared_from_this needs a form already owned by a shared pointer, so nothing that comes through
// here can be called from a form's constructor.
rt::ObjectPtr Objeto(ui::Form& p_Form) {
    return p_Form.shared_from_this();
}

using ServiciosVentanas::GestorPantallas;

}  // namespace

std::string strDeclaracion(const rt::CollectionPtr& p_Datos, std::string_view p_strPropiedad) {
    std::string valor;
    ServiciosVentanas::Objetos().RecuperarValor("DECLARACION", p_strPropiedad, valor,
                                                p_Datos->Col("DECLARACION"));
    return valor;
}

void MiembrosDeclaracion(ui::Members& p_Miembros, rt::CollectionPtr& p_Datos, std::string& p_strIdioma,
                         const std::string& p_strNombre) {
    // A write replaces the caller's collection pointer itself, so the window works on the new
    // instance from then on.
    p_Miembros.Simple(
        "Datos", [&p_Datos] { return FormularioDatos::Valor(p_Datos); },
        [&p_Datos](const rt::Variant& v) { p_Datos = v.Col(); });
    Texto(p_Miembros, "strIdioma", p_strIdioma);
    p_Miembros.Simple("strNombre", [&p_strNombre] { return rt::Variant(p_strNombre); });
}

void MostrarEscudo(ui::Form& p_Form) {
    // A picture missing from the installation leaves its place empty.
    rt::Quietly([&] { p_Form.Control("imgEscudo")->Let("Picture", rt::App().path + "\\_IMG\\EMBLEMA.svg"); });
}

void ColocarMarco(ui::Form& p_Form) {
    ui::ControlRef marco = p_Form.Control("Fra", 0);
    const double ancho = p_Form.Get("Width").ToDbl(), alto = p_Form.Get("Height").ToDbl();
    marco->Let("Left", (ancho - marco->Width()) / 2);
    // With a form 9000 high, a frame of 6000 and a button of 500, Top is 1500 - 500 = 1000. With a
    // frame of 8500 it would be 250 - 500 = -250, so it becomes 0.
    marco->Let("Top", std::max(0.0, (alto - marco->Height()) / 2 - p_Form.Control("cmd", 0)->Height()));
}

void IntroComoTab(int& p_intKeyAscii) {
    if (p_intKeyAscii != 13) return;
    try {
        // EnviarTecla_Tab takes a 16-bit key by reference, hence the copy. What it leaves there is
        // handed back to the caller; if it throws, the key stays 13.
        int16_t tecla = static_cast<int16_t>(p_intKeyAscii);
        B_Utilidades_Comun::EnviarTecla_Tab(tecla);
        p_intKeyAscii = tecla;
    } catch (...) {
    }
}

ui::ControlRef Control(ui::Form& p_Form, std::string_view p_strNombre, std::string_view p_strObjeto,
                       std::string_view p_strPropiedad) {
    rt::ObjectPtr control;
    if (!GestorPantallas().booObtenerReferenciaControl(Objeto(p_Form), p_strNombre, p_strObjeto, p_strPropiedad, control))
        return nullptr;
    // The cast also gives null when the object found is not a ui::Control, so callers have one
    // value to test for.
    return std::dynamic_pointer_cast<ui::Control>(control);
}

bool booDesplegarLista(const rt::CollectionPtr& p_Lista, std::string_view p_strIdioma, std::string& p_strCodigo,
                       std::string& p_strDescripcion, std::string_view p_strTitulo) {
    return GestorPantallas().booDesplegarListaDescripciones(p_Lista, p_strIdioma, p_strCodigo, p_strDescripcion, p_strTitulo,
                                                   0, 0, true, "", "");
}

void HabilitarControl(rt::CollectionPtr& p_Lista, bool p_booHabilitar, ui::Form& p_Form,
                      rt::CollectionPtr& p_Declaracion) {
    ServiciosVentanas::Principal().HabilitarControl(p_Lista, p_booHabilitar, Objeto(p_Form), p_Declaracion);
}

void InicializarGrid(gespan::clsControladorGrid& p_Grid, ui::Form& p_Form, std::string_view p_strConexion,
                     std::string_view p_strItem, std::string_view p_strIdioma, std::string_view p_strRejilla) {
    // These checks come first so that a missing manager raises its error before the grid
    // controller is touched.
    VarGlobal::Exigido(VarGlobal::objGestorConexSQL);
    VarGlobal::Exigido(VarGlobal::objBDEscritura);
    VarGlobal::Exigido(VarGlobal::objGestorObjetos);
    // Called without using its result; it must stay ahead of the line that reads
    // objGestorPantallas.
    GestorPantallas();
    p_Grid.Inicializar(VarGlobal::objGestorPantallas, std::make_shared<gespan::ConexionesGrid>(VarGlobal::objGestorConexSQL),
                       std::make_shared<gespan::AlmacenSQL>(VarGlobal::objBDEscritura), VarGlobal::objGestorObjetos,
                       Objeto(p_Form), p_strConexion, p_strItem, p_strIdioma, p_Form.Control(p_strRejilla));
}

void Texto(ui::Members& p_Miembros, std::string_view p_strNombre, std::string& p_strCampo) {
    // The closures capture the field but not p_strNombre, which is needed only during the
    // registration.
    p_Miembros.Simple(
        p_strNombre, [&p_strCampo] { return rt::Variant(p_strCampo); },
        [&p_strCampo](const rt::Variant& v) { p_strCampo = v.ToStr(); });
}

void Marca(ui::Members& p_Miembros, std::string_view p_strNombre, bool& p_booCampo) {
    p_Miembros.Simple(
        p_strNombre, [&p_booCampo] { return rt::Variant(p_booCampo); },
        [&p_booCampo](const rt::Variant& v) { p_booCampo = v.ToBool(); });
}

void Coleccion(ui::Members& p_Miembros, std::string_view p_strNombre, rt::CollectionPtr& p_Campo) {
    p_Miembros.Simple(
        p_strNombre, [&p_Campo] { return rt::Variant(rt::ObjectPtr(p_Campo)); },
        [&p_Campo](const rt::Variant& v) {
            // Nothing, or a value that is no object, empties the field; only a real object reaches
            // Col().
            p_Campo = v.IsObject() && v.TypeName() != "Nothing" ? v.Col() : nullptr;
        });
}

}  // namespace hq::Pantallas
