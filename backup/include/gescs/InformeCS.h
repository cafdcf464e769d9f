#pragma once
// The restore preview report F_INFORME_CS without its window: it reads its
// captions and column definitions from the reference database, the presenter
// line, the archive's labels and one row per declarant from the database
// extracted from the archive, and answers Accept or Cancel. Everything it
// shows is named by data: its name "COPIASEGURIDAD" selects the tables
// COPIASEGURIDAD_CAMPOS and COPIASEGURIDAD_MENSAJES, and the caller names the
// queries it may read.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "db/db.h"
#include "gescs/clsCampoConsulta.h"
#include "gescs/clsGesMSG.h"
#include "gescs/clsListView.h"
#include "rt/collection.h"

namespace gescs {

// What the report needs of its window: the controls by name and index in
// the control array ("Lbl" 0 to 4, "LblDato" 0 to 2, "Fra" 0, "Cmd" 0 and
// 1; index -1 for "LtCS"), positions and sizes in twips, and the list.
class IVentanaInformeCS : public IFormularioTextos {
  public:
    virtual std::string CaptionDe(std::string_view p_strControl, int32_t p_lngIndice) const = 0;
    virtual void CaptionDe(std::string_view p_strControl, int32_t p_lngIndice, std::string_view p_strTexto) = 0;
    virtual int32_t Top(std::string_view p_strControl, int32_t p_lngIndice) const = 0;
    virtual void Top(std::string_view p_strControl, int32_t p_lngIndice, int32_t p_lngTop) = 0;
    virtual int32_t Height(std::string_view p_strControl, int32_t p_lngIndice) const = 0;
    virtual void Height(std::string_view p_strControl, int32_t p_lngIndice, int32_t p_lngAlto) = 0;
    virtual void Visible(std::string_view p_strControl, int32_t p_lngIndice, bool p_booVisible) = 0;
    virtual IControlListView& LtCS() = 0;
};

class InformeCS {
  public:
    InformeCS();

    std::string strIdioma = "C";
    std::string strNombre = "COPIASEGURIDAD";
    clsGesMSG objGestorMensajes;
    bool booAceptar = false;
    std::string strBDE;
    std::string strBDL;
    std::string strConfiguracion;
    std::string strRutaCs;
    // True from the start of loading until the window is unloaded.
    bool BooActivo = false;
    // The launcher's query names, shared.
    rt::CollectionPtr colConsultas;
    // The column definitions, keyed by field name, in reading order.
    rt::CollectionPtr colCampos;
    clsListView objListView;

    // The window's loading: captions, columns, presenter line, archive
    // labels and rows. A failure shows its description in a box titled
    // "Load"; the window still shows its captions and columns.
    void Cargar(IVentanaInformeCS& p_Ventana);
    // The buttons: Accept (0) and Cancel (1); the caller then unloads.
    void Cmd_Click(int32_t p_lngIndice);
    // Unloading, however caused: the column widths are saved and the wait
    // ends; the answer stays as it was (False unless accepted).
    void Descargar();

    bool booInicializarInforme(IVentanaInformeCS& p_Ventana);
    bool booCargarCampos(const db::DatabasePtr& p_Dtb);
    bool booCargarPresentador(IVentanaInformeCS& p_Ventana, const db::DatabasePtr& p_Dtb);
    bool booCargarDeclaraciones(IVentanaInformeCS& p_Ventana, const db::DatabasePtr& p_Dtb);
    // Opens the extracted database and releases it at once.
    bool booBAS_MEN();

  private:
    std::string strNombreConsulta(std::string_view p_strClave) const;
    // Top of the list minus top of the declarant caption, measured at load.
    int32_t lngSeparacion_ = 0;
};

}  // namespace gescs
