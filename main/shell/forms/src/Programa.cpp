/*
 * Connects the program's logic to its real windows. Small adapters each hold one form, or the
 * backup manager, and forward settings, the show and the answers to it. AgregarVentanas fills a
 * table of factories with these adapters and with functions for the main window, the lists, the
 * closing of child windows and the mouse pointer; InstalarVentanas hands such a table to Ventanas.
 * A caller sets an adapter's inputs, shows it, then reads its answers, which outlive the closed
 * window because the adapter still holds the form. Separately, a static constant registers a hook
 * that prepares the managers for screenshots.
 */
#include "hq/forms/Programa.h"

#include <memory>
#include <vector>

#include "F_BUSCAR_BD.h"
#include "F_RED.h"
#include "F_RUTA_BD.h"
#include "Mdi.h"
#include "common/WMZ_FIC.h"
#include "gesbd/clsInterfazAlmacDAO36.h"
#include "gescs/clsGestorCopiaSeguridad.h"
#include "gesmen/clsGestorMensajes.h"
#include "gespan/clsGestorPantallas.h"
#include "hq/VarGlobal.h"
#include "hq/clsDeclarante.h"
#include "rt/app.h"
#include "ui/app.h"
#include "ui/registry.h"

namespace hq::forms {

namespace {

class TipoInstalacion : public DialogoTipoInstalacion {
  public:
    void MostrarModal() override { f_->Show(ui::vbModal); }
    bool booRed() const override { return f_->booRed.ToBool(); }

  private:
    std::shared_ptr<F_RED> f_ = ui::qt::New<F_RED>();
};

// booAceptado is False after a cancelled dialog, so it is asked before strRuta is used.
class RutaRed : public DialogoRutaRed {
  public:
    void MostrarModal() override { f_->Show(ui::vbModal); }
    bool booAceptado() const override { return f_->booAceptado.ToBool(); }
    std::string strRuta() const override { return f_->strRuta.ToStr(); }

  private:
    std::shared_ptr<F_RUTA_BD> f_ = ui::qt::New<F_RUTA_BD>();
};

// strBDE works in both directions: before the show it is the proposed database, after an accepted
// show it is the file the user chose.
class BuscarBD : public DialogoBuscarBD {
  public:
    void strAplicacion(const std::string& p) override { f_->strAplicacion = p; }
    void strBDE(const std::string& p) override { f_->strBDE = p; }
    std::string strBDE() const override { return f_->strBDE.ToStr(); }
    void MostrarModal() override { f_->Show(ui::vbModal); }
    bool booAceptado() const override { return f_->booAceptado.ToBool(); }

  private:
    std::shared_ptr<F_BUSCAR_BD> f_ = ui::qt::New<F_BUSCAR_BD>();
};

// The start window of the screen manager, reached by its members by name.
class Inicio : public PantallaInicio {
  public:
    // Without a screen manager, or when the manager supplies no window, f_ stays empty and the
    // constructor raises an error. The other members therefore use f_ without checking it.
    Inicio() {
        if (VarGlobal::objGestorPantallas) VarGlobal::objGestorPantallas->ObtenerPantallaInicio(f_);
        if (!f_) rt::Raise(rt::err::CannotCreateObject);
    }
    void strAplicacion(const std::string& p) override { f_->Let("strAplicacion", p); }
    void strEjercicio(const std::string& p) override { f_->Let("strEjercicio", p); }
    void Mostrar() override {
        f_->Show(ui::vbModeless);
        // A modeless Show returns at once and the caller goes on working, so pending events are
        // handled here to let the window be painted.
        ui::DoEvents();
    }
    void strMensaje(const std::string& p) override {
        f_->Let("strMensaje", p);
        // Without this pass the new text could stay unpainted until the caller's work returns to
        // the event loop.
        ui::DoEvents();
    }
    void Descargar() override { f_->Call("Descargar"); }

  private:
    ui::FormRef f_;
};

// The contact dialog of this library, by its registered name.
class Contacto : public DialogoContacto {
  public:
    void strIdioma(const std::string& p) override { f_->Let("strIdioma", p); }
    // strDato is a property with an index: the value comes first in Let and the key k follows as
    // its argument.
    void strDato(const std::string& k, const std::string& v) override { f_->Let("strDato", v, {rt::Variant(k)}); }
    void MostrarModal() override { f_->Show(ui::vbModal); }

  private:
    ui::FormRef f_ = ui::CreateForm("F_ATTCON");
};

// The backup manager of the backup library, whose windows that library
// installs itself.
class CopiaSeguridad : public GestorCopiaSeguridad {
  public:
    void strIdioma(const std::string& p) override { c_.strIdioma = p; }
    void strClave(const std::string& p) override { c_.strClave = p; }
    void strModelo(const std::string& p) override { c_.strModelo = p; }
    void intEjercicio(int16_t p) override { c_.intEjercicio = p; }
    void strRuta(const std::string& p) override { c_.strRuta = p; }
    void strBDLectura(const std::string& p) override { c_.strBDLectura = p; }
    void strFIni(const std::string& p) override { c_.strFIni = p; }
    // Returns a reference into c_, valid only while this adapter lives.
    const rt::CollectionPtr& colConsultas() override { return c_.colConsultas; }
    bool booAgregarFichero(std::string_view sub, std::string_view archivo) override {
        return c_.booAgregarFichero(sub, archivo);
    }
    bool booSalvar(std::string& fichero, bool& cancelado) override { return c_.booSalvar(fichero, cancelado); }
    bool booRestaurar(bool& cancelado) override { return c_.booRestaurar(cancelado); }
    bool booFicherosSustituidos() override { return c_.booFicherosSustituidos(); }

  private:
    gescs::clsGestorCopiaSeguridad c_;
};

// A list window of another library, created by its registered name, given
// its data and language, shown in the main window's frame.
void AbrirLista(const char* p_strVentana, const rt::CollectionPtr& p_Datos, const std::string& p_strIdioma) {
    ui::FormRef lista = ui::CreateForm(p_strVentana);
    // Data and language are set before Show, because a list window may read them while it loads.
    lista->Let("Datos", rt::Variant(p_Datos));
    lista->Let("strIdioma", p_strIdioma);
    lista->Show(ui::vbModeless);
}

// Unloads every child window of the main window, whichever library made
// it. Each is held while the others unload, which may end any of them.
void CerrarVentanasHijas() {
    // The children are collected first, since unloading them while walking ui::Forms could change
    // the list under the loop.
    std::vector<std::shared_ptr<ui::qt::Form>> hijas;
    for (ui::Form* f : ui::Forms())
        if (auto* form = dynamic_cast<ui::qt::Form*>(f); form && form->IsMdiChild())
            hijas.push_back(std::static_pointer_cast<ui::qt::Form>(form->shared_from_this()));
    // A child already closed by the unloading of an earlier one is skipped.
    for (const auto& hija : hijas)
        if (hija->Loaded()) hija->Unload();
}

// For the screenshots of an installation: the managers that caption the
// main program's windows and write their texts, loaded once.
void CargarGestoresDeCaptura(ui::Form&, ui::ShotStage p_Fase, const ui::ShotContext& p_Ctx) {
    // Acts only before a window loads, when an installation folder is given and no screen manager
    // exists yet. This keeps the managers of a running program or of an earlier screenshot.
    if (p_Fase != ui::ShotStage::BeforeLoad || p_Ctx.installDir.empty() || VarGlobal::objGestorPantallas) return;
    const std::string referencia = WMZ_FIC::strComponerRuta(p_Ctx.installDir, "HQ036R04.MDB");
    VarGlobal::objBDLectura = std::make_shared<gesbd::clsInterfazAlmacDAO36>();
    // After a failed connection the screen manager stays unset, so the next screenshot tries again
    // with a new database object.
    if (!VarGlobal::objBDLectura->booConectar(referencia, false, true)) return;
    VarGlobal::objGestorPantallas = std::make_shared<gespan::clsGestorPantallas>();
    VarGlobal::objGestorPantallas->booCargarGestorPantallas(*VarGlobal::objBDLectura);
    VarGlobal::objGestorMensajes = std::make_shared<gesmen::clsGestorMensajes>();
    VarGlobal::objGestorMensajes->booInicializar(referencia, "CON", "CON");
}

// Initialising this constant registers the hook during static initialisation, so nobody has to
// call it; the stored value has no use of its own.
const bool ganchoDeCaptura = [] {
    ui::AddShotHook(CargarGestoresDeCaptura);
    return true;
}();

}  // namespace

// The factories make a new adapter at every call, so two showings share no form. The table is only
// filled here, which leaves the caller free to change entries before passing it to
// Ventanas::Establecer.
void AgregarVentanas(FabricasVentanas& p_Fabricas) {
    p_Fabricas.pantallaInicio = [] { return std::make_unique<Inicio>(); };
    p_Fabricas.tipoInstalacion = [] { return std::make_unique<TipoInstalacion>(); };
    p_Fabricas.rutaRed = [] { return std::make_unique<RutaRed>(); };
    p_Fabricas.buscarBD = [] { return std::make_unique<BuscarBD>(); };
    p_Fabricas.contacto = [] { return std::make_unique<Contacto>(); };
    p_Fabricas.copiaSeguridad = [] { return std::make_unique<CopiaSeguridad>(); };
    p_Fabricas.nuevoDeclarante = [](rt::CollectionPtr& p_Declarante) { return clsDeclarante().booNUEVO(p_Declarante); };
    p_Fabricas.ventanaPrincipal = [] {
        auto mdi = ui::qt::New<Mdi>();
        mdi->strIdioma("C");
        mdi->Show(ui::vbModeless);
        // Show is modeless, so this is reached with the window open; Loaded is False if it was
        // unloaded again while being shown.
        return mdi->Loaded();
    };
    p_Fabricas.listaDeclarantes = [](const rt::CollectionPtr& d, const std::string& i) {
        AbrirLista("F_DECLARANTE_LISTA", d, i);
    };
    p_Fabricas.listaDeclaraciones = [](const rt::CollectionPtr& d, const std::string& i) {
        AbrirLista("F_DECLARACION_LISTA", d, i);
    };
    p_Fabricas.cerrarVentanasDatos = [] { CerrarVentanasHijas(); };
    p_Fabricas.reloj = [](bool p_booEspera) { ui::Screen::SetMousePointer(p_booEspera ? ui::vbHourglass : ui::vbDefault); };
}

// Has to run before the program asks Ventanas for its first window.
void InstalarVentanas() {
    FabricasVentanas f;
    AgregarVentanas(f);
    Ventanas::Establecer(std::move(f));
}

}  // namespace hq::forms
