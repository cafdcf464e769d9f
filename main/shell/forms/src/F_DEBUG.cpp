// F_DEBUG: the debug window "Ventana de depuración". It shows the texts of
// Valores one under the other, separated by dashed lines (text mode), or the
// values of an object as a grid of property, description and value (grid
// mode, the mode of a new window). Ticking its check box turns debug mode off
// for the rest of the run when the window closes. Its texts are Spanish only.
#include <memory>
#include <string>

#include "hq/B_Degub.h"
#include "hq/FormulariosShell.h"
#include "rt/collection.h"
#include "rt/trap.h"
#include "ui/qt/form.h"
#include "ui/registry.h"
#include "ui_F_DEBUG.h"

namespace hq {

namespace {

constexpr int kModoGrid = 1;
constexpr int kModoTexto = 2;

class F_DEBUG : public ui::qt::FormOf<Ui::F_DEBUG> {
  public:
    F_DEBUG() : FormOf("F_DEBUG") {
        Declared().Method("ModoGrid", [this](const ui::Args&) {
            intModo_ = kModoGrid;
            return rt::Variant();
        });
        Declared().Method("ModoTextBox", [this](const ui::Args&) {
            intModo_ = kModoTexto;
            return rt::Variant();
        });
        Declared().Simple("Valores", [this] { return rt::Variant(rt::ObjectPtr(valores_)); });
        Declared().Field("strTitulo", strTitulo_);
        Declared().Field("strMensaje", strMensaje_);
    }

  protected:
    void Form_Load() override {
        rt::Quietly([&] { SetCaptionText(B_Degub::strTituloVentana(strTitulo_.ToStr())); });
        rt::Quietly([&] { Ctl(ui.lblMensaje).SetCaption(strMensaje_.ToStr()); });
        if (intModo_ == kModoGrid)
            rt::Quietly([&] { LlenarGrid(); });
        else
            rt::Quietly([&] { LlenarTexto(); });
    }

    void Form_Unload(int&) override {
        rt::Quietly([&] {
            if (Ctl(ui.chkDebug).Value() == 1) B_Degub::ActivarDepuracion(false);
        });
        rt::Quietly([&] { valores_->Clear(); });
    }

  private:
    void Colocar(ui::Control& control) {
        control.Move(90, 510, 10548, 6255);
        control.SetVisible(true);
    }

    void LlenarTexto() {
        auto& txt = Ctl(ui.txtDebug);
        txt.SetValue("");
        txt.SetValue(B_Degub::strTextoDepuracion(valores_));
        valores_->Clear();
        Colocar(txt);
    }

    void LlenarGrid() {
        auto* grid = ui.grdDebug;
        grid->SetColWidth(0, 1000);
        grid->SetColWidth(1, 4500);
        grid->SetColWidth(2, 4500);
        grid->SetTextMatrix(0, 0, QStringLiteral("Código"));
        grid->SetTextMatrix(0, 1, QStringLiteral("Descripción"));
        grid->SetTextMatrix(0, 2, QStringLiteral("Valor"));
        while (valores_->Count() > 0) {
            rt::Quietly([&] {
                const rt::CollectionPtr entrada = valores_->ColAt(1);
                std::string fila;
                for (int32_t i = 1; i <= 3; ++i) fila += (i > 1 ? "\t" : "") + entrada->Item(i).ToStr();
                grid->AddItem(QString::fromStdString(fila));
            });
            valores_->Remove(1);
        }
        Colocar(Ctl(ui.grdDebug));
    }

    int intModo_ = kModoGrid;
    rt::CollectionPtr valores_ = rt::Collection::New();
    rt::Variant strTitulo_{std::string()};
    rt::Variant strMensaje_{std::string()};
};

// The window as the debug displays drive it.
class VentanaDebug : public B_Degub::VentanaDepuracion {
  public:
    VentanaDebug() : form_(ui::qt::New<F_DEBUG>()), valores_(form_->Get("Valores").Col()) {}
    void ModoGrid() override { form_->Call("ModoGrid"); }
    void ModoTextBox() override { form_->Call("ModoTextBox"); }
    void strTitulo(const std::string& p_strTitulo) override { form_->Let("strTitulo", p_strTitulo); }
    void strMensaje(const std::string& p_strMensaje) override { form_->Let("strMensaje", p_strMensaje); }
    const rt::CollectionPtr& Valores() override { return valores_; }
    void MostrarModal() override { form_->Show(ui::vbModal); }

  private:
    ui::FormRef form_;
    rt::CollectionPtr valores_;
};

// The screenshot: the statements of a declarant being stored.
void PrepararMuestra(ui::Form& form, const ui::ShotContext&) {
    form.Call("ModoTextBox");
    form.Let("strTitulo", std::string("SQL"));
    form.Let("strMensaje", std::string("SQL para grabar el Declarante"));
    const rt::CollectionPtr valores = form.Get("Valores").Col();
    valores->Add(
        std::string("UPDATE [PERSONAS] SET [NOMBRE] = 'GARCÍA ÑÚÑEZ, MARÍA', [PRO] = 'ARNELIA' "
                    "WHERE [NIF] = '12345678Z'"));
    valores->Add(std::string("UPDATE [DECLARANTES] SET [REP_LEGAL] = 'N' WHERE [NIF] = '12345678Z'"));
}

ui::FormRegistration registro{
    {"F_DEBUG", "hq_shell_forms", [] { return ui::qt::New<F_DEBUG>(); }, PrepararMuestra}};

}  // namespace

void InstalarVentanaDepuracion() {
    B_Degub::EstablecerVentana([] { return std::make_unique<VentanaDebug>(); });
}

}  // namespace hq
