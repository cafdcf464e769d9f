#include "Pantallas.h"

#include <algorithm>

#include "gespan/AdaptadoresGrid.h"
#include "gespan/clsControladorGrid.h"
#include "gespan/clsGestorPantallas.h"
#include "gobj/clsgestorObjetos.h"
#include "hq/Mdi.h"
#include "hq/VarGlobal.h"
#include "rt/app.h"
#include "rt/error.h"
#include "rt/trap.h"
#include "ui/control.h"

namespace hq::Pantallas {

namespace {

template <class T>
T& Pantalla(const rt::CollectionPtr& p_Coleccion, std::string_view p_strNombre) {
    if (!p_Coleccion) rt::Raise(rt::err::ObjectNotSet);
    auto* pantalla = dynamic_cast<T*>(p_Coleccion->Item(p_strNombre).Obj().get());
    if (!pantalla) rt::Raise(rt::err::TypeMismatch);
    return *pantalla;
}

}  // namespace

rt::ObjectPtr Objeto(ui::Form& p_Form) {
    return p_Form.shared_from_this();
}

gespan::clsGestorPantallas& Gestor() {
    if (!VarGlobal::objGestorPantallas) rt::Raise(rt::err::ObjectNotSet);
    return *VarGlobal::objGestorPantallas;
}

gespan::IDefinicionPantalla& Definicion(std::string_view p_strNombre) {
    return Pantalla<gespan::IDefinicionPantalla>(Gestor().Definiciones(), p_strNombre);
}

gespan::IInterfazPantalla& Interfaz(std::string_view p_strNombre) {
    return Pantalla<gespan::IInterfazPantalla>(Gestor().Interfaces(), p_strNombre);
}

void Rotular(ui::Form& p_Form, std::string_view p_strNombre, std::string_view p_strIdioma) {
    Definicion(p_strNombre).booInicializarPantalla(Objeto(p_Form), p_strIdioma, false);
}

void MostrarEscudo(ui::Form& p_Form) {
    // A picture missing from the installation leaves its place empty.
    rt::Quietly([&] { p_Form.Control("imgEscudo")->Let("Picture", rt::App().path + "\\_IMG\\EMBLEMA.svg"); });
}

void ColocarMarco(ui::Form& p_Form) {
    ui::ControlRef marco = p_Form.Control("Fra", 0);
    const double ancho = p_Form.Get("Width").ToDbl(), alto = p_Form.Get("Height").ToDbl();
    marco->Let("Left", (ancho - marco->Width()) / 2);
    marco->Let("Top", std::max(0.0, (alto - marco->Height()) / 2 - p_Form.Control("cmd", 0)->Height()));
}

ui::ControlRef Control(ui::Form& p_Form, std::string_view p_strNombre, std::string_view p_strObjeto,
                       std::string_view p_strPropiedad) {
    rt::ObjectPtr control;
    if (!Gestor().booObtenerReferenciaControl(Objeto(p_Form), p_strNombre, p_strObjeto, p_strPropiedad, control))
        return nullptr;
    return std::dynamic_pointer_cast<ui::Control>(control);
}

void Enfocar(std::string_view p_strObjeto, std::string_view p_strPropiedad, ui::Form& p_Form,
             std::string_view p_strNombre) {
    Gestor().Enfocar(p_strObjeto, p_strPropiedad, Objeto(p_Form), p_strNombre);
}

void Habilitar(std::string_view p_strObjeto, std::string_view p_strPropiedad, ui::Form& p_Form,
               std::string_view p_strNombre) {
    Gestor().Habilitar(p_strObjeto, p_strPropiedad, Objeto(p_Form), p_strNombre);
}

void DesHabilitar(std::string_view p_strObjeto, std::string_view p_strPropiedad, ui::Form& p_Form,
                  std::string_view p_strNombre) {
    Gestor().DesHabilitar(p_strObjeto, p_strPropiedad, Objeto(p_Form), p_strNombre);
}

void InicializarInterfaz(ui::Form& p_Form, std::string_view p_strNombre, std::string_view p_strIdioma) {
    if (!VarGlobal::objGestorObjetos) rt::Raise(rt::err::ObjectNotSet);
    Gestor().InicializarInterfaz(Objeto(p_Form), *VarGlobal::objGestorObjetos, p_strNombre, p_strIdioma);
}

bool booDesplegarLista(const rt::CollectionPtr& p_Lista, std::string_view p_strIdioma, std::string& p_strCodigo,
                       std::string& p_strDescripcion, std::string_view p_strTitulo) {
    return Gestor().booDesplegarListaDescripciones(p_Lista, p_strIdioma, p_strCodigo, p_strDescripcion, p_strTitulo,
                                                   0, 0, true, "", "");
}

IMdi& Principal() {
    if (!Mdi()) rt::Raise(rt::err::ObjectNotSet);
    return *Mdi();
}

void CargarNumerosPartida(ui::Form& p_Form) {
    Principal().CargarNumerosPartida(Objeto(p_Form));
}

void HabilitarSegunTabla(ui::Form& p_Form, rt::CollectionPtr& p_Datos) {
    Principal().HabilitarSegunTabla(Objeto(p_Form), p_Datos);
}

void HabilitarControl(rt::CollectionPtr& p_Lista, bool p_booHabilitar, ui::Form& p_Form,
                      rt::CollectionPtr& p_Declaracion) {
    Principal().HabilitarControl(p_Lista, p_booHabilitar, Objeto(p_Form), p_Declaracion);
}

void InicializarGrid(gespan::clsControladorGrid& p_Grid, ui::Form& p_Form, std::string_view p_strConexion,
                     std::string_view p_strItem, std::string_view p_strIdioma, std::string_view p_strRejilla) {
    if (!VarGlobal::objGestorConexSQL || !VarGlobal::objBDEscritura || !VarGlobal::objGestorObjetos)
        rt::Raise(rt::err::ObjectNotSet);
    Gestor();
    p_Grid.Inicializar(VarGlobal::objGestorPantallas, std::make_shared<gespan::ConexionesGrid>(VarGlobal::objGestorConexSQL),
                       std::make_shared<gespan::AlmacenSQL>(VarGlobal::objBDEscritura), VarGlobal::objGestorObjetos,
                       Objeto(p_Form), p_strConexion, p_strItem, p_strIdioma, p_Form.Control(p_strRejilla));
}

void Texto(ui::Members& p_Miembros, std::string_view p_strNombre, std::string& p_strCampo) {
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
            p_Campo = v.IsObject() && v.TypeName() != "Nothing" ? v.Col() : nullptr;
        });
}

}  // namespace hq::Pantallas
