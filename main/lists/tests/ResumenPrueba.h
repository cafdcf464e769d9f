#pragma once
// The summary windows F_RES_036 and F_RES_037 as far as the lists go,
// registered under their names in place of the real ones: a summary takes
// its Datos and language, keeps its declaration registered as open in this
// copy, and goes back to the declaration list as the summaries do.

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "Escenario.h"
#include "hq/Mdi.h"
#include "hq/VentanasAbiertas.h"
#include "rt/collection.h"
#include "ui/qt/form.h"
#include "ui/registry.h"

namespace escenario {

class Resumen : public ui::qt::Form {
  public:
    explicit Resumen(std::string p_strNombre) : Form(std::move(p_strNombre)) {
        Declared().Simple(
            "Datos", [this] { return rt::Variant(rt::ObjectPtr(Datos)); },
            [this](const rt::Variant& v) { Datos = v.Col(); });
        Declared().Simple(
            "strIdioma", [this] { return rt::Variant(strIdioma); },
            [this](const rt::Variant& v) { strIdioma = v.ToStr(); });
    }
    rt::CollectionPtr Datos;
    std::string strIdioma;
    // "F_RES_036 <declaration>" for each summary opened, in order.
    static std::vector<std::string> abiertos;

    std::string strDeclaracion() { return Datos->Col("DECLARACION")->Item("NOMBRE_DECLARACION").ToStr(); }
    // Back to the declaration list, positioned on this declaration.
    void Salir() {
        rt::CollectionPtr declarante = Datos->Col("DECLARANTE");
        rt::CollectionPtr declaracion = Datos->Col("DECLARACION");
        registro_.reset();
        hq::Mdi()->ListaDeclaraciones(declarante, declaracion);
        Unload();
    }

  protected:
    QWidget* CreateWindow() override {
        auto* w = new ui::qt::FormWindow<QWidget>(*this);
        w->setObjectName(QString::fromStdString(Name()));
        return w;
    }
    void Form_Load() override {
        abiertos.push_back(Name() + " " + strDeclaracion());
        registro_ = hq::VentanasAbiertas::Registrar(hq::TipoVentana::Resumen,
                                                    Datos->Col("DECLARANTE")->Item("NIF").ToStr(), strDeclaracion(),
                                                    [] {});
    }
    void Form_Unload(int&) override { registro_.reset(); }

  private:
    std::unique_ptr<hq::VentanaAbierta> registro_;
};
inline std::vector<std::string> Resumen::abiertos;

inline const ui::FormRegistration resumen036{{"F_RES_036", "prueba", [] { return ui::qt::New<Resumen>("F_RES_036"); }, {}}};
inline const ui::FormRegistration resumen037{{"F_RES_037", "prueba", [] { return ui::qt::New<Resumen>("F_RES_037"); }, {}}};

// A scenario that counts the summaries it opens from none.
class EscenarioResumenes : public Escenario {
  protected:
    void SetUp() override {
        Escenario::SetUp();
        Resumen::abiertos.clear();
    }
};

}  // namespace escenario
