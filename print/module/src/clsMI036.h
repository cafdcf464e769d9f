#pragma once
// The processing of one declaration of the print data file: its records
// checked, loaded into the declaration's objects and dumped, the declaration
// validated, its print values and barcode made, its version stamped and its
// forms printed. Every problem becomes an entry of the run's error entries,
// and the declaration ends with one closing entry: "098" when it was
// processed, "099" when it was not (or the user cancelled). A declaration
// that fails always carries a grave ("GRV") entry, so that the main program,
// which fails a print request on a grave entry alone, never takes a failed
// declaration for a printed one.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "gext/clsPDF.h"
#include "gfic/clsProcesadorFicheros.h"
#include "gmi/ClsGestorErrores.h"
#include "gmi/clsGestorMensajes.h"
#include "gmi/clsGestorParametros.h"
#include "gobj/clsgestorObjetos.h"
#include "qjm/GestorProgreso.h"
#include "qjm/ProcesadorImpresion.h"
#include "rt/collection.h"

namespace qjm {

// Makes the barcode image object of one declaration.
using FabricaPDF = std::function<std::shared_ptr<gext::clsPDF>()>;

class clsMI036 {
  public:
    // The run's services, set by the creator before the call.
    std::shared_ptr<gobj::clsgestorObjetos> clsGestorObjetos;
    std::shared_ptr<gfic::clsProcesadorFicheros> clsProcesadorFicheros;
    std::shared_ptr<IProcesadorImpresion> clsProcesadorImpresion;
    std::shared_ptr<gfic::clsProcesadorFicheros> clsProcesadorPDF_036;
    std::shared_ptr<gmi::clsGestorParametros> clsGestorParametros;
    std::shared_ptr<gmi::ClsGestorErrores> clsGestorErrores;
    std::shared_ptr<gmi::clsGestorMensajes> clsGestorMensajes;
    // The barcode image object of the declaration; a new gext::clsPDF when
    // not set.
    FabricaPDF fabricaPDF;

    // The declaration number: the CORRELATIVO of every entry it adds.
    void intNumeroDeclaracionProceso(int32_t p_intNumero);

    // Processes the declaration whose record lines `p_Registros` holds (the
    // loading removes the lines it loads); appends its entries to
    // `p_colErrores`. True when no step failed; a cancel alone leaves it True.
    bool booProcesarDeclaracion(rt::CollectionPtr& p_Registros, rt::CollectionPtr& p_colErrores,
                                const std::string& p_strReferencia, IGestorProgreso& p_GestorProgreso);

  private:
    // ---- The steps -------------------------------------------------------------
    bool booObtenerValoresCalculados(rt::CollectionPtr& p_colDatos);
    bool booAgregarTextoUnico(const std::string& p_strTexto, rt::CollectionPtr& p_Coleccion);

    // ---- Record check and record conditions -------------------------------------
    bool booComprobarFormatoRegistros(rt::CollectionPtr& p_Registros, rt::CollectionPtr& p_colErrores,
                                      const std::string& p_strReferencia);
    bool booComprobarCondicionesRegistros(rt::CollectionPtr& p_Registros, rt::CollectionPtr& p_colErrores,
                                          const std::string& p_strReferencia);
    bool booAgregarCondicion(const std::string& p_strTipo, int16_t p_intPosicion, int16_t p_intNumero,
                             const std::string& p_strMensaje, rt::CollectionPtr& p_Condiciones);
    bool booVerificarCondiciones(rt::CollectionPtr& p_Registros, rt::CollectionPtr& p_Condiciones,
                                 const std::string& p_strReferencia, rt::CollectionPtr& p_colErrores);

    // ---- Loading of the records ---------------------------------------------------
    bool booCargarDeclaracion(rt::CollectionPtr& p_Registros, rt::CollectionPtr& p_colDatos,
                              const std::string& p_strReferencia, rt::CollectionPtr& p_colErrores);
    bool booCargarRegistroNormal(const std::string& p_strRegistro, const std::string& p_strReferencia,
                                 rt::CollectionPtr& p_colDatos, rt::CollectionPtr& p_colErrores);
    bool booCargarRegistroPartida(const std::string& p_strRegistro, const std::string& p_strReferencia,
                                  rt::CollectionPtr& p_colDatos, rt::CollectionPtr& p_colErrores);
    bool booCargarRegistroGrupo(const std::string& p_strRegistro, const std::string& p_strReferencia,
                                rt::CollectionPtr& p_colDatos, const std::string& p_strObjeto,
                                rt::CollectionPtr& p_Coleccion, rt::CollectionPtr& p_colErrores);
    bool booCargarRegistroOperacion(const std::string& p_strRegistro, const std::string& p_strReferencia,
                                    rt::CollectionPtr& p_colDatos, rt::CollectionPtr& p_colErrores);
    bool booCargarRegistroObservaciones(const std::string& p_strRegistro, rt::CollectionPtr& p_Observaciones);
    bool booAsignarPartida_SI_NO(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                 rt::CollectionPtr& p_colDatos);
    bool booAsignarValorFIC_MEM(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                const std::string& p_strValor, rt::CollectionPtr& p_colDatos);
    // Blanks the fourteen country groups of the intra-community operations
    // (boxes 10001 to 10014 with their "_SI", "_NO", "_DES" and "_REV"
    // properties), so that a country without a record carries no mark.
    void BorrarGruposPaises(rt::CollectionPtr& p_colDatos);

    // ---- Entries and texts ---------------------------------------------------------
    // Appends an entry of this declaration.
    void Anotar(const std::string& p_strCodigo, const std::string& p_strTipo, const std::string& p_strDescripcion,
                const std::string& p_strReferencia, rt::CollectionPtr& p_colErrores);
    // The text of a message in the language of the parameter "IDIOMA".
    std::string Texto(const std::string& p_strCodigo, const std::string& p_strTipo);
    std::string strTipoRegistro(const std::string& p_strRegistro);

    int32_t intNumeroDeclaracionProceso_ = 0;
};

// The largest declaration number the print error file records.
inline constexpr int32_t kMaxDeclaraciones = 32767;

}  // namespace qjm
