#pragma once
// A running copy of the main program as far as its screens go, without its
// main window: the managers loaded from the installation of the App path
// as the program's start-up loads them, the working folder's declarations
// database and this copy registered with the network manager and the lock
// database there, the list windows opened by their registered names, and a
// main window without a window through which the screens reach the list
// windows and the enabling rules. Shared by the scenario tests and the
// second copy they start (copia_listas.cpp).

#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "gesbd/clsInterfazAlmacDAO36.h"
#include "gescon/clsGestorConexSQL.h"
#include "gesmen/clsGestorMensajes.h"
#include "gespan/clsGestorPantallas.h"
#include "gesval/clsGestorValidar036.h"
#include "gesval/clsGestorValidar037.h"
#include "gobj/clsgestorObjetos.h"
#include "hq/AccionesMdi.h"
#include "hq/HQ036_MAIN.h"
#include "hq/Mdi.h"
#include "hq/VarGlobal.h"
#include "hq/Ventanas.h"
#include "hq/clsGestorRed.h"
#include "hq/clsReglasHabilitacion.h"
#include "hq/forms/Programa.h"
#include "rt/app.h"

namespace programa {

namespace G = hq::VarGlobal;

// The managers in the order of the program's start-up, with its loaders of
// the code lists, relation tables and activity codes.
inline bool booCargarGestores() {
    const std::string ruta = rt::App().path;
    G::objBDLectura = std::make_shared<gesbd::clsInterfazAlmacDAO36>();
    if (!G::objBDLectura->booConectar(ruta + "\\HQ036R04.MDB", false, true)) return false;
    G::objGestorMensajes = std::make_shared<gesmen::clsGestorMensajes>();
    if (!G::objGestorMensajes->booInicializar(ruta + "\\HQ036R04.MDB", "CON", "CON").ToBool()) return false;
    G::objGestorPantallas = std::make_shared<gespan::clsGestorPantallas>();
    if (!G::objGestorPantallas->booCargarGestorPantallas(*G::objBDLectura)) return false;
    G::objGestorObjetos = std::make_shared<gobj::clsgestorObjetos>();
    if (!G::objGestorObjetos->booCargarGestorObjetos(*G::objBDLectura)) return false;
    G::objGestorValidar036 = std::make_shared<gesval::clsGestorValidar036>();
    if (!G::objGestorValidar036->booInicializar(G::objGestorObjetos, "DECLARANTE", "DECLARACION", "REPRESENTANTE"))
        return false;
    G::objGestorValidar037 = std::make_shared<gesval::clsGestorValidar037>();
    if (!G::objGestorValidar037->booInicializar(G::objGestorObjetos, "DECLARANTE", "DECLARACION")) return false;
    G::objGestorConexSQL = std::make_shared<gescon::clsGestorConexSQL>();
    if (!G::objGestorConexSQL->booCargarConexiones(*G::objBDLectura)) return false;
    G::colListas = rt::Collection::New();
    if (!hq::HQ036_MAIN::booCargarListas()) return false;
    G::objGestorValidar036->colTablas(rt::Collection::New());
    G::objGestorValidar037->colTablas(rt::Collection::New());
    if (!hq::HQ036_MAIN::booCargarTablasRelaciones()) return false;
    return hq::HQ036_MAIN::booCargarEpigrafes();
}

// The declarations database and the lock database of the working folder,
// this copy registered in its users folder, the list windows' makers.
inline bool booAbrirTrabajo(const std::string& p_strTrabajo) {
    G::objBDEscritura = std::make_shared<gesbd::clsInterfazAlmacDAO36>();
    if (!G::objBDEscritura->booConectar(p_strTrabajo + "/HQ036W04.MDB", false, false)) return false;
    G::objGestorRed = std::make_shared<hq::clsGestorRed>();
    std::string usuarios = p_strTrabajo + "/_Usuarios";
    if (!G::objGestorRed->booInicializar(usuarios)) return false;
    G::objGestorRed->strBD_RED(p_strTrabajo + "/QJ04RED.MDB");
    if (!G::objGestorRed->booConectarAccesoCompartido()) return false;
    G::strRutaTrabajo = p_strTrabajo;
    hq::FabricasVentanas fabricas;
    hq::forms::AgregarVentanas(fabricas);
    hq::Ventanas::Establecer(std::move(fabricas));
    return true;
}

// The main window as the screens reach it, without its window: the list
// windows it opens by their names and the enabling rules it hands on.
class Principal : public hq::IMdi {
  public:
    std::string strIdioma() const override { return idioma_; }
    void strIdioma(std::string_view p_strIdioma) override { idioma_ = hq::AccionesMdi::strIdiomaValido(p_strIdioma); }
    void ListaDeclarantes(rt::CollectionPtr& p_Declarante) override {
        hq::AccionesMdi::ListaDeclarantes(p_Declarante, idioma_);
    }
    void ListaDeclaraciones(rt::CollectionPtr& p_Declarante, rt::CollectionPtr& p_Cabecera) override {
        hq::AccionesMdi::ListaDeclaraciones(p_Declarante, p_Cabecera, idioma_);
    }
    void CargarNumerosPartida(const rt::ObjectPtr& p_Form) override { reglas_.CargarNumerosPartida(p_Form); }
    void HabilitarSegunTabla(const rt::ObjectPtr& p_Form, const rt::CollectionPtr& p_Datos) override {
        reglas_.HabilitarSegunTabla(p_Form, p_Datos);
    }
    void HabilitarControl(const rt::CollectionPtr& p_Col, bool p_booEnabled, const rt::ObjectPtr& p_Form,
                          const rt::CollectionPtr& p_DatosDec) override {
        reglas_.HabilitarControl(p_Col, p_booEnabled, p_Form, p_DatosDec);
    }
    void HabilitarSegunEpigrafe(const rt::ObjectPtr& p_Form, const rt::CollectionPtr& p_Datos) override {
        reglas_.HabilitarSegunEpigrafe(p_Form, p_Datos);
    }

  private:
    std::string idioma_ = "C";
    hq::clsReglasHabilitacion reglas_{G::objGestorValidar036, G::objGestorObjetos, G::objGestorPantallas};
};

}  // namespace programa
