#pragma once
// F_CAUSA: the causes of presentation of a census declaration - start of
// activity, modification, cessation and the requests of a NIF or its card,
// thirteen boxes with their dates and the cause of cessation. A new
// declaration of a natural person that only modifies earlier data can become
// a model 037 declaration here.
//
// FormularioDatos: the caller adds its "DECLARANTE" and "DECLARACION" items
// to Datos (shared, not copied), sets strIdioma and shows the screen
// modally; afterwards DatosGrabados is Nothing when nothing was stored, else
// Datos, whose causes (and MODELO when it was decided here) are stored.
// booAceptado tells the same. Once the causes count as saved for the
// declaration, the screen only shows them.

#include <string>

#include "gobj/clsgestorObjetos.h"
#include "hq/clsDeclaracion.h"
#include "rt/collection.h"
#include "ui/qt/form.h"
#include "ui_F_CAUSA.h"

namespace hq {

class F_CAUSA : public ui::qt::FormOf<Ui::F_CAUSA> {
  public:
    F_CAUSA();

    rt::CollectionPtr Datos = rt::Collection::New();
    rt::CollectionPtr DatosGrabados;
    std::string strIdioma = "C";
    const std::string strNombre = "F_CAUSA";
    bool booAceptado() const { return m_booAceptado; }

  protected:
    void Form_Load() override;
    void Form_KeyPress(int& p_intKeyAscii) override;

  private:
    // The screen into Datos; True when every value reached it.
    bool PanMem();
    void MemPan();
    void ControlesEntreMarcas();
    void chk_Click(int p_intIndice);
    void txt_LostFocus(int p_intIndice);
    void cmd_Click(int p_intIndice);
    void Aceptar();

    // The box's state and its tick, as code and the user set them.
    bool booMarcada(int p_intIndice);
    void Marcar(int p_intIndice, bool p_booMarcada);
    // Enables, disables and focuses the field of a DECLARACION property.
    void Habilitar(const char* p_strPropiedad);
    void DesHabilitar(const char* p_strPropiedad);
    void Enfocar(const char* p_strPropiedad);
    void Vaciar(int p_intIndice);
    // The rule of the modification boxes 2 to 7, by the box's state.
    void ReglaModificacion(bool p_booMarcada);
    std::string strTitulo();
    rt::CollectionPtr Declaracion() const;
    rt::CollectionPtr Declarante() const;
    std::string strValor(const char* p_strObjeto, const char* p_strPropiedad);

    bool m_booAceptado = false;
    bool booCargando = false;
    bool booModificado = false;
    // The causes screen only updates a declaration the name dialog stored.
    const bool booAlta = false;
    // The causes count as saved for the declaration (the screen is read-only).
    bool m_booGrabada = false;
    clsDeclaracion objDeclaracion;
};

}  // namespace hq
