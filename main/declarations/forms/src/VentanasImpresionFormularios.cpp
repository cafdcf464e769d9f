/*
 * Connects the printing code, which asks VentanasImpresion for a dialog or a viewer, to the forms
 * that show them. Installation registers three callbacks: two build a fresh adapter for each
 * request, the third processes pending events as the repaint. The adapters reach their forms
 * through member names given as strings, so the compiler cannot notice a renamed form member.
 */
#include <memory>
#include <string>

#include "hq/FormulariosImpresion.h"
#include "hq/VentanasImpresion.h"
#include "ui/app.h"
#include "ui/registry.h"

namespace hq {

namespace {

class DialogoFormulario : public DialogoOpcionesImpresion {
  public:
    void strIdioma(const std::string& p_strIdioma) override { form_->Let("strIdioma", p_strIdioma); }
    void booCalidad(bool p_booCalidad) override { form_->Let("booCalidad", p_booCalidad); }
    void MostrarModal() override { form_->Show(ui::vbModal); }
    bool booAceptarPulsado() const override { return form_->Get("booAceptarPulsado").ToBool(); }
    std::string strValorParametro(const std::string& p_strParametro) override {
        return form_->Get("strValorParametro", {p_strParametro}).ToStr();
    }

  private:
    // Created with the adapter and held until it is destroyed, so the accepted flag and the values
    // can still be read after MostrarModal returns.
    ui::FormRef form_ = ui::CreateForm("F_IMPRESORA");
};

class VisorFormulario : public VisorFichero {
  public:
    void strFichero(const std::string& p_strFichero) override { form_->Let("strFichero", p_strFichero); }
    void EstiloTexto() override { form_->Call("EstiloTexto"); }
    void MostrarModal() override { form_->Show(ui::vbModal); }

  private:
    ui::FormRef form_ = ui::CreateForm("F_MOSTRAR");
};

}  // namespace

void InstalarVentanasImpresion() {
    VentanasImpresion::EstablecerDialogo([] { return std::make_unique<DialogoFormulario>(); });
    VentanasImpresion::EstablecerVisor([] { return std::make_unique<VisorFormulario>(); });
    VentanasImpresion::EstablecerRepintado([] { ui::DoEvents(true); });
}

}  // namespace hq
