// The start window the main program shows while it starts: the
// administration's name, the application's title and exercise, and one line
// naming the step being carried out. The main program drives it by member
// name (strAplicacion, strEjercicio, strMensaje, Descargar). Every member
// ignores its own failures.
#include "rt/app.h"
#include "rt/trap.h"
#include "rt/variant.h"
#include "ui/app.h"
#include "ui/qt/form.h"
#include "ui/registry.h"
#include "ui_F_INICIO.h"

namespace gespan::forms {

class F_INICIO : public ui::qt::FormOf<Ui::F_INICIO> {
  public:
    F_INICIO() : FormOf("F_INICIO") {
        Declared().Simple("strMensaje", {}, [this](const rt::Variant& v) { strMensaje(v.ToStr()); });
        Declared().Method("Descargar", [this](const ui::Args&) {
            Descargar();
            return rt::Variant();
        });
        Declared().Field("strCaption", strCaption);
        Declared().Field("strAplicacion", strAplicacion);
        Declared().Field("strEjercicio", strEjercicio);
    }

    // The step's text, followed by " ...", painted at once.
    void strMensaje(const std::string& p_strMensaje) {
        rt::Quietly([&] {
            Ctl(ui.lblMensaje).SetCaption(p_strMensaje + " ...");
            // Only painting is due here: what the user does waits for the
            // main window.
            ui::DoEvents(true);
        });
    }
    void Descargar() {
        rt::Quietly([&] { Unload(); });
    }

    rt::Variant strCaption{std::string("Arneliako Kontseilua")};
    rt::Variant strAplicacion{std::string()};
    rt::Variant strEjercicio{std::string()};

  protected:
    void Form_Load() override {
        rt::Quietly([&] {
            Let("Left", (ui::Screen::Width() - Get("Width").ToDbl()) / 2);
            Let("Top", (ui::Screen::Height() - Get("Height").ToDbl()) / 2);
        });
        // The picture is part of the installation.
        rt::Quietly([&] { Ctl(ui.imgInicio).Let("Picture", rt::App().path + "\\_IMG\\F_INICIO.svg"); });
        rt::Quietly([&] { Ctl(ui.lblCaption).SetCaption(strCaption.ToStr()); });
        rt::Quietly(
            [&] { Ctl(ui.lblAplicacion).SetCaption(strAplicacion.ToStr() + "\r\n" + strEjercicio.ToStr()); });
        strMensaje("Iniciando Aplicación");
    }
};

namespace {

// The main program's texts, for the screenshots.
const ui::FormRegistration registro{{"F_INICIO", "QJ03604_GESPAN", [] { return ui::qt::New<F_INICIO>(); },
                                     [](ui::Form& f, const ui::ShotContext&) {
                                         f.Let("strAplicacion",
                                               std::string("Doreduvadav Edovar\r\n\r\nModelos 036/037\r\n"));
                                         f.Let("strEjercicio", std::string("2004"));
                                     }}};

}  // namespace

}  // namespace gespan::forms
