#pragma once
// Stand-ins of the screens and list windows that the tests open by name
// where the real one is not the subject of the test: a window with the
// members of the FormularioDatos protocol (Datos, DatosGrabados, strIdioma,
// strTitCabecera) and nothing on it. A modal stand-in is closed by the
// test's script (the scenario driver runs it while it is shown); a list
// stand-in stays open as a child window until it is unloaded.
//
//     escenario::Sustituta::Registrar("F_CAUSA");
//     d.ExpectModal("F_CAUSA", [&](ui::qt::Form& f) { escenario::Sustituta::De(f).GrabarYCerrar(); });

#include <string>
#include <vector>

#include "rt/collection.h"
#include "ui/qt/form.h"

namespace escenario {

class Sustituta : public ui::qt::Form {
  public:
    explicit Sustituta(std::string p_strNombre);

    // Registers the stand-in under the name (it replaces any window of that
    // name for the rest of the test program), and the names registered.
    static void Registrar(const std::string& p_strNombre);
    static Sustituta& De(ui::Form& p_Form);
    // The stand-ins shown without waiting that are still loaded.
    static std::vector<Sustituta*> Abiertas();

    // Stores the whole declaration of its Datos as a screen does on accept
    // and closes: DatosGrabados is Datos when the store succeeded.
    void GrabarYCerrar();
    // Closes as a screen that stored its data elsewhere: DatosGrabados is
    // Datos.
    void Devolver();
    // Closes without storing, as Cancel does.
    void Cerrar();

    rt::CollectionPtr Datos = rt::Collection::New();
    rt::CollectionPtr DatosGrabados;
    std::string strIdioma;
    std::string strTitCabecera;

  protected:
    QWidget* CreateWindow() override;
};

}  // namespace escenario
