#pragma once
// The annex lists of a model 036 declaration: child windows of the main
// window over the summary's own DECLARANTE and DECLARACION, each grid read
// from the declarations database and its records edited on their modal
// record screens (opened by name) or deleted through their annex class.
//
// RejillaAnexo is one grid of such a list: its controller filtered on the
// declaration, reloaded with the row of a key selected again, and the key
// of its selected row. ListaPersonas is the list of partners or of
// participants (F_SOCIOS_LISTA, F_PARTICIPES_LISTA): new, modify, delete
// and exit.

#include <QWidget>

#include <memory>
#include <string>
#include <string_view>

#include "ConDiseno.h"
#include "gespan/clsControladorGrid.h"
#include "hq/VentanasAbiertas.h"
#include "hq/clsAnexos.h"
#include "rt/collection.h"
#include "ui/qt/form.h"
#include "ui/registry.h"

namespace hq {

class RejillaAnexo {
  public:
    struct Columna {
        int32_t ancho;
        int32_t alineacion;
    };
    // Binds the controller to the window's grid on the connection and row
    // object, filtered on the declaration of Datos; the buttons of the
    // indexes work on a row.
    void Inicializar(ui::Form& p_Form, const rt::CollectionPtr& p_Datos, std::string_view p_strConexion,
                     std::string_view p_strItem, std::string_view p_strRejilla, int16_t p_intCampoSeleccion,
                     std::initializer_list<int16_t> p_Dependientes, std::initializer_list<Columna> p_Columnas,
                     std::string_view p_strIdioma);
    // Reloads the rows; the row of the key (upper-cased, trimmed) is
    // selected, else the first ("CargarGrid").
    void Cargar(std::string p_strClave, std::string_view p_strIdioma);
    // The property of the selected row; "" when there is none.
    std::string strClave(std::string_view p_strPropiedad);

  private:
    std::shared_ptr<gespan::clsControladorGrid> m_Grid = std::make_shared<gespan::clsControladorGrid>();
    std::string m_strItem;
};

// The list registered in this running copy as a window on the declaration
// of `p_Datos` while it is open, so that the declaration is not deleted
// under it.
std::unique_ptr<VentanaAbierta> RegistrarLista(const rt::CollectionPtr& p_Datos);

// The records of a modal record screen opened by name: the caller's
// DECLARANTE and DECLARACION and, to change one, the loaded record under
// its object. Answers the key of the stored record ("" when the screen
// stored nothing).
std::string strEditarRegistro(std::string_view p_strPantalla, const rt::CollectionPtr& p_Datos,
                              std::string_view p_strObjeto, const rt::CollectionPtr& p_Registro,
                              std::string_view p_strPropiedadClave, std::string_view p_strIdioma,
                              bool p_booPrimera = false);
// The stored record of the key read through its annex class, to be changed
// on its screen (the record class's defaults when it cannot be read).
rt::CollectionPtr RegistroGuardado(clsRegistroAnexo& p_Clase, const rt::CollectionPtr& p_Datos,
                                   const std::string& p_strClave);
// Asks (message "PAN" p_lngMensaje, question icon, Yes and No) and on Yes
// deletes the stored record of the key; a record that cannot be read is
// not deleted.
void BorrarRegistro(clsRegistroAnexo& p_Clase, const rt::CollectionPtr& p_Datos,
                    const std::string& p_strClave, int32_t p_lngMensaje, const std::string& p_strTitulo,
                    std::string_view p_strIdioma);

class ListaPersonas : public ui::qt::Form {
  public:
    struct Definicion {
        const char* nombre;     // "F_SOCIOS_LISTA"
        const char* objeto;     // "SOCIO"
        const char* pantalla;   // "F_SOCIO"
        const char* rejilla;    // "grdSocios"
        const char* conexion;   // "LISTA_SOCIOS"
        const char* item;       // "LST06_ITEM"
        int32_t mensajeBorrar;  // "PAN" 13
        const char* tituloBorrarCas;
        const char* tituloBorrarEus;
        const char* tituloBotones;  // "Lista de socios"
    };

    std::string strIdioma = "C";
    rt::CollectionPtr Datos = rt::Collection::New();
    std::string strTitCabecera;

  protected:
    ListaPersonas(const Definicion& p_Def, std::unique_ptr<clsRegistroAnexo> p_Clase);
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(int& cancel) override;

  private:
    void cmd_Click(int p_intIndice);
    void CargarGrid(const std::string& p_strClave);

    const Definicion& m_Def;
    std::unique_ptr<clsRegistroAnexo> m_Clase;
    RejillaAnexo m_Rejilla;
    std::unique_ptr<VentanaAbierta> m_Registro;
};

template <class UiClass>
using ListaPersonasDe = ConDiseno<ListaPersonas, UiClass>;

// Centres the list's frame Fra(0) in the window, above the height of cmd(0).
void CentrarMarco(ui::qt::Form& p_Form);

// The screenshot preparer of a list: the sample declaration of the
// declaration windows and its header.
void PrepararLista(ui::Form& p_Form, const ui::ShotContext& p_Contexto);
// The key of a record the caller handed over ("" when there is none).
std::string strClaveInicial(const rt::CollectionPtr& p_Datos, std::string_view p_strObjeto,
                            std::string_view p_strPropiedad);

}  // namespace hq
