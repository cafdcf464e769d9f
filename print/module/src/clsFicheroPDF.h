#pragma once
// The barcode of a declaration: its payload records (form 036: R000 to R009,
// some repeated or absent; form 037: R000 and R001) built by the barcode
// record engine, written as the barcode data file, encoded by the barcode
// image object as Macro PDF417 blocks, and the block bitmaps named in the
// declaration's OTROS ("PDF_BMP_01", ...) for the administration's copies.

#include <cstdint>
#include <memory>
#include <string>

#include "gext/clsPDF.h"
#include "gfic/clsProcesadorFicheros.h"
#include "gobj/clsgestorObjetos.h"
#include "qjm/GestorProgreso.h"
#include "rt/collection.h"

namespace qjm {

class clsFicheroPDF {
  public:
    std::shared_ptr<gobj::clsgestorObjetos> clsGestorObjetos;
    std::shared_ptr<gfic::clsProcesadorFicheros> clsProcesadorPDF_036;
    IGestorProgreso* clsGestorProgreso = nullptr;
    std::shared_ptr<gext::clsPDF> clsPDF;
    rt::CollectionPtr colDatos;

    // Builds, writes and encodes the payload; True when that succeeded, and
    // also when the payload was too large for the blocks allowed (the
    // declaration then prints without barcode, booSinCodigoBarras says so).
    bool booObtenerFicheroPDF();
    // True after booObtenerFicheroPDF when the payload did not fit the
    // barcode: no bitmap was made.
    bool booSinCodigoBarras() const { return booSinCodigoBarras_; }

    // The record lines of the payload of each form, appended to `p_colPDF`;
    // `p_MAC_FIC` is the builders' scratch value table.
    bool booObtenerColRegsPDF_036(rt::CollectionPtr& p_MAC_FIC, rt::CollectionPtr& p_colPDF);
    bool booObtenerColRegsPDF_037(rt::CollectionPtr& p_MAC_FIC, rt::CollectionPtr& p_colPDF);
    // The rows of the fourteen option boxes (10001 to 10014) of record R007;
    // `p_booConValores` becomes True when one of them carries a mark.
    bool booObtenerTablaPartidasOPE(rt::CollectionPtr& p_ValoresObjeto, rt::CollectionPtr& p_TablaPartidas,
                                    bool& p_booConValores);

  private:
    // ---- Records of form 036 -----------------------------------------------------
    bool booObtenerReg000PDF(rt::CollectionPtr& p_MAC_FIC, rt::CollectionPtr& p_colPDF);
    bool booObtenerReg001PDF(rt::CollectionPtr& p_MAC_FIC, rt::CollectionPtr& p_colPDF);
    bool booObtenerReg002PDF(rt::CollectionPtr& p_MAC_FIC, rt::CollectionPtr& p_colPDF);
    bool booObtenerReg003PDF(rt::CollectionPtr& p_MAC_FIC, rt::CollectionPtr& p_colPDF);
    bool booObtenerReg004PDF(rt::CollectionPtr& p_MAC_FIC, rt::CollectionPtr& p_colPDF);
    bool booObtenerReg005PDF(rt::CollectionPtr& p_MAC_FIC, rt::CollectionPtr& p_colPDF);
    bool booObtenerReg006PDF(rt::CollectionPtr& p_MAC_FIC, rt::CollectionPtr& p_colPDF);
    bool booObtenerReg007PDF(rt::CollectionPtr& p_MAC_FIC, rt::CollectionPtr& p_colPDF);
    bool booObtenerReg008PDF(rt::CollectionPtr& p_MAC_FIC, rt::CollectionPtr& p_colPDF);
    bool booObtenerReg009PDF(rt::CollectionPtr& p_MAC_FIC, rt::CollectionPtr& p_colPDF);

    // ---- Computed values --------------------------------------------------------------
    bool booObtenerValoresCalculadosR000PDF(gobj::clsgestorObjetos& p_Gestor, rt::CollectionPtr& p_colDatos);
    bool booObtenerValoresCalculadosR003PDF(gobj::clsgestorObjetos& p_Gestor, rt::CollectionPtr& p_colDatos);
    bool booObtenerValoresCalculadosR004PDF(gobj::clsgestorObjetos& p_Gestor, rt::CollectionPtr& p_colDatos);
    bool booObtenerValoresCalculadosR005PDF(gobj::clsgestorObjetos& p_Gestor, rt::CollectionPtr& p_colDatos);
    bool booObtenerValoresCalculadosR006PDF(gobj::clsgestorObjetos& p_Gestor, rt::CollectionPtr& p_colDatos);
    bool booObtenerValoresCalculadosR009PDF(gobj::clsgestorObjetos& p_Gestor, rt::CollectionPtr& p_colDatos);
    void FechaPDF(gobj::clsgestorObjetos& p_Gestor, rt::CollectionPtr& p_colDatos, const std::string& p_strOrigen,
                  const std::string& p_strDestino);

    // ---- Box-table filters ----------------------------------------------------------------
    void BorrarPartidasPDF(rt::CollectionPtr& p_TablaPartidas);
    void BorrarPartidasNumericasPDF(gobj::clsgestorObjetos& p_Gestor, rt::CollectionPtr& p_TablaPartidas,
                                    rt::CollectionPtr& p_colDatos);
    bool booExisteColeccion(rt::CollectionPtr& p_colDatos, const std::string& p_strClave);

    // ---- Shared steps of the builders ---------------------------------------------------------
    // Adds the file texts of the objects to the value table; False at the
    // first that fails.
    bool booFundirObjetos(rt::CollectionPtr& p_MAC_FIC, std::initializer_list<const char*> p_Objetos);
    // Builds the record of that type from the value table and appends it to
    // the lines in the OEM code page. A record the engine cannot build (its
    // text would not have the format's length) fails the payload.
    bool booTerminarRegistro(const std::string& p_strTipo, rt::CollectionPtr& p_MAC_FIC,
                             rt::CollectionPtr& p_colPDF);
    // A box table of DECLARACION without the boxes above 9000 (and, for the
    // text records, without the numeric ones); False when it cannot be made.
    bool booTablaPartidas(bool p_booTexto, bool p_booSoloTextos, rt::CollectionPtr& p_Tabla);
    // The record of the text and tick boxes (R001, `p_booTexto`) or of the
    // numeric boxes (R002) of DECLARACION, when it has any.
    bool booRegistroDePartidas(const std::string& p_strTipo, const std::string& p_strTabla, bool p_booTexto,
                               rt::CollectionPtr& p_MAC_FIC, rt::CollectionPtr& p_colPDF);
    // One line per instance of an annex collection, with its computed values.
    bool booRegistrosAnexo(const std::string& p_strColeccion, const std::string& p_strObjeto,
                           const std::string& p_strTipo,
                           bool (clsFicheroPDF::*p_Calculados)(gobj::clsgestorObjetos&, rt::CollectionPtr&),
                           rt::CollectionPtr& p_MAC_FIC, rt::CollectionPtr& p_colPDF);
    // Values of the declaration's objects read and written through the
    // object manager.
    std::string Leer(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    void Escribir(const std::string& p_strObjeto, const std::string& p_strPropiedad, const rt::Variant& p_Valor);
    // Copies a property of DECLARACION into one of OTROS, each read and
    // written in its own memory type.
    void Copiar(const std::string& p_strOrigen, const std::string& p_strDestino);

    bool booSinCodigoBarras_ = false;
};

}  // namespace qjm
