#pragma once
// F_RES_036: the summary of one model 036 declaration, a child window of the
// main window. It shows the declarant, the declaration's name and activity
// and one button for each section and annex of the paper form, opens their
// screens (the data-entry screens modally through the FormularioDatos
// protocol, the annex lists as child windows), prints the declaration and
// goes back to the declaration list.
//
// A section opens only in the order the section-progress table gives (the
// income-tax section may wait, but not for VAT while it can be filled in);
// a button is enabled only where its section applies to the declarant and
// declaration; some sections ask first whether the declarant is a member of
// an entity or a large company, and may refuse to open.
//
// The caller sets `Datos` (the DECLARANTE and DECLARACION instances loaded by
// the declaration class) and `strIdioma`, also by name, and shows the window
// without waiting. While it is open the window is registered as the summary
// of that declaration in this running copy.

#include <memory>
#include <string>
#include <string_view>

#include "rt/collection.h"
#include "ui/qt/form.h"
#include "ui_F_RES_036.h"

namespace hq {

class VentanaAbierta;

class F_RES_036 : public ui::qt::FormOf<Ui::F_RES_036> {
  public:
    F_RES_036();
    ~F_RES_036() override;

    // The open declaration: "DECLARANTE" and "DECLARACION". The instances
    // stay the same while the window is open; a screen closed without
    // storing has the stored values copied back into them.
    rt::CollectionPtr Datos = rt::Collection::New();
    std::string strIdioma = "C";
    const std::string strNombre = "F_RES_036";

  protected:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_KeyPress(int& keyAscii) override;
    void Form_Unload(int& cancel) override;

  private:
    // Header, bound values and the enabling of the buttons.
    void CargarPantalla();
    void Pulsar(int p_intIndice);
    // Whether the section may be opened now; otherwise the name of the one
    // to complete first is shown.
    bool booPuerta(int16_t p_intIndice);
    // The questions before a section: False when the user cancelled. The
    // answer "" means the question was not asked.
    bool booPreguntaMiembro(std::string& p_strRespuesta);
    bool booPreguntaGranEmpresa(std::string& p_strRespuesta);
    bool booPregunta(int32_t p_lngMensaje, std::string& p_strRespuesta);
    // Stores the declaration changed by an answer; False when it failed.
    bool booGrabarRespuesta();
    void MostrarFormulario(std::string_view p_strPantalla, bool& p_booGrabado);
    // The stored declaration copied into the window's own instances; when
    // it cannot be read the window goes back to the declaration list.
    bool booRecargar();
    void MostrarFormularioConListado(const std::string& p_strObjeto, const std::string& p_strObjeto2);
    void ModificarDeclarante();
    void VolverALista();
    void Marcar(int16_t p_intIndice);
    std::string Titulo();
    void Informar(int32_t p_lngMensaje);

    std::unique_ptr<VentanaAbierta> m_Registro;
    // The window went back to the declaration list during a click.
    bool m_booCerrado = false;
};

}  // namespace hq
