#pragma once
// The declaration windows without the main program around them: for the
// screenshots of the windows and for the scenario tests that drive them.
//
// booCargarGestores loads the global managers of the main program from the
// installation of the application's folder as the start-up loads them
// (messages, screens, objects, record formats, both validators with their
// relation tables and activity codes, SQL connections, code lists); the
// declarations database is left for the caller to open.
// MdiSinVentana stands in for the main window: the box numbers and enabling
// rules of the main program, its language, and what the lists would open
// handed to whoever asks. PrepararPantallaSeccion is the screenshot preparer
// of the windows of a declaration: with an installation it loads it once,
// puts a main window without window in place when none is loaded and hands
// the window a sample declaration.

#include <functional>
#include <memory>
#include <string>

#include "hq/Mdi.h"
#include "rt/collection.h"
#include "ui/registry.h"

namespace hq::Capturas {

// True when every manager loaded; the first that fails stops the loading
// (its box has been shown).
bool booCargarGestores();

class MdiSinVentana : public IMdi {
  public:
    // The rules class works with the managers of VarGlobal as they are now.
    MdiSinVentana();
    ~MdiSinVentana() override;

    std::string strIdioma() const override { return m_strIdioma; }
    void strIdioma(std::string_view p_strIdioma) override;
    // Hand the record(s) to the callbacks, when set.
    void ListaDeclarantes(rt::CollectionPtr& p_Declarante) override;
    void ListaDeclaraciones(rt::CollectionPtr& p_Declarante, rt::CollectionPtr& p_Cabecera) override;
    void CargarNumerosPartida(const rt::ObjectPtr& p_Form) override;
    void HabilitarSegunTabla(const rt::ObjectPtr& p_Form, const rt::CollectionPtr& p_Datos) override;
    void HabilitarControl(const rt::CollectionPtr& p_Col, bool p_booEnabled, const rt::ObjectPtr& p_Form,
                          const rt::CollectionPtr& p_DatosDec) override;
    void HabilitarSegunEpigrafe(const rt::ObjectPtr& p_Form, const rt::CollectionPtr& p_Datos) override;

    std::function<void(rt::CollectionPtr&)> alAbrirDeclarantes;
    std::function<void(rt::CollectionPtr&, rt::CollectionPtr&)> alAbrirDeclaraciones;

  private:
    std::string m_strIdioma = "C";
    std::unique_ptr<IReglasPantallas> m_Reglas;
};

// A declarant of the home province and a declaration of model 036 named
// "ALTA 2004", with their defaults and a few values that fill the header.
rt::CollectionPtr DeclaracionMuestra();

// The screenshot preparer of a window of a declaration (see above).
void PrepararPantallaSeccion(ui::Form& p_Form, const ui::ShotContext& p_Contexto);

}  // namespace hq::Capturas
