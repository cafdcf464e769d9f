#pragma once
// Mdi: the main window, a multiple-document frame that holds the list and
// summary windows. It keeps the current language (Spanish when it opens,
// not stored), captions its menus from the screen definition "MDI", shows
// the program's version in its status bar and, on its first activation,
// the information window F_ESCUDO. Closing it (or "&Salir_") unloads its
// child windows first, whose handlers still find the managers, then
// releases the managers and ends the program.

#include <memory>
#include <string>
#include <string_view>

#include "hq/Mdi.h"
#include "ui/qt/form.h"
#include "ui_Mdi.h"

namespace hq::forms {

class Mdi : public ui::qt::FormOf<Ui::Mdi, QMainWindow>, public hq::IMdi {
  public:
    Mdi();
    ~Mdi() override;

    std::string strIdioma() const override { return m_strIdioma; }
    void strIdioma(std::string_view p_strIdioma) override;
    void ListaDeclarantes(rt::CollectionPtr& p_Declarante) override;
    void ListaDeclaraciones(rt::CollectionPtr& p_Declarante, rt::CollectionPtr& p_Cabecera) override;
    void HabilitarSegunTabla(const rt::ObjectPtr& p_Form, const rt::CollectionPtr& p_Datos) override;
    void HabilitarControl(const rt::CollectionPtr& p_Col, bool p_booEnabled, const rt::ObjectPtr& p_Form,
                          const rt::CollectionPtr& p_DatosDec) override;
    void CargarNumerosPartida(const rt::ObjectPtr& p_Form) override;
    void HabilitarSegunEpigrafe(const rt::ObjectPtr& p_Form, const rt::CollectionPtr& p_Datos) override;

  protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;

  private:
    // The rules of the program's managers, made when first asked for.
    IReglasPantallas& Reglas();
    void MostrarTextos();
    void Idioma(const std::string& p_strIdioma);

    std::string m_strIdioma = "C";
    bool m_booActivado = false;
    std::unique_ptr<clsReglasHabilitacion> m_Reglas;
};

}  // namespace hq::forms
