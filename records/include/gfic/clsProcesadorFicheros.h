#pragma once
// The record file engine: loads format-definition files into record formats
// and builds, identifies, verifies and parses the fixed-width text records
// of those formats; also splits separated lines, edits formats and writes
// them back, reports on them, and prints or writes line collections.
//
// Every program or library that works with records creates its own engine
// and loads one definition file into it. No member raises: failures are
// shown in message boxes and answered as False, 0 or the empty text.

#include <cstdint>
#include <optional>
#include <string>

#include "gfic/ClsFormato.h"
#include "rt/collection.h"
#include "rt/currency.h"
#include "rt/variant.h"

namespace gfic {

class clsProcesadorFicheros : public rt::Object {
  public:
    clsProcesadorFicheros() = default;
    std::string TypeName() const override { return "clsProcesadorFicheros"; }

    // ---- Model and loading ---------------------------------------------------
    const std::string& strSeparador() const { return strSeparador_; }
    void strSeparador(const std::string& separador) { strSeparador_ = separador; }
    // The name of the format at that position (from 1); Empty when none.
    rt::Variant strNombreFormato(int16_t p_intFormato);
    int32_t lngLongitudCampo(const std::string& p_strFormato, const std::string& p_strTabla,
                             const std::string& p_strCampo);
    int32_t lngContadorCampo(const std::string& p_strFormato, const std::string& p_strCampo);
    int32_t lngNumFilasTabla(const std::string& p_strFormato, const std::string& p_strTabla);
    bool booFormatos_Cargar(const std::string& p_strFichero);
    bool booAgregarFormato(const std::string& p_strFormato);
    void ListaTiposDeCampo(rt::CollectionPtr& p_Col);
    // The formats, keyed by name, in load order.
    const rt::CollectionPtr& colFormatos() const { return colFormatos_; }
    // The definition file last loaded with success.
    const std::string& strFicheroFormatos() const { return strFicheroFormatos_; }

    // ---- Value conversion ------------------------------------------------------
    std::string strCUR_FIC(rt::Currency p_curValor, int16_t p_intDecimal,
                           const std::string& p_strSeparadorDecimales, bool p_booConsigno);
    std::string strLNG_FIC(int32_t p_lngValor);
    std::string strBOO_FIC_SN(bool p_booValor);
    std::string strBOO_FIC_X(bool p_booValor);

    // ---- Record build and field access -----------------------------------------
    std::string strMAC_FTO(const std::string& p_strTipo, const rt::CollectionPtr& p_Datos);
    std::string strCOL_FTO(const std::string& p_strTipo, const rt::CollectionPtr& p_Datos);
    std::string strMAO_FTO(const std::string& p_strTipo, const rt::CollectionPtr& p_Datos);
    std::string strGenerarRegistro(const std::string& p_strRegistro, const rt::CollectionPtr& p_Datos);
    std::string strFTO_ExtraerCampo(const std::string& p_strRegistro, const std::string& p_strNombre,
                                    const std::string& p_strTabla, int16_t p_intNumFila,
                                    const std::string& p_strFormato = "");
    bool booFTO_AsignarValor(std::string& p_strRegistro, const std::string& p_strValor,
                             const std::string& p_strNombreCampo, const std::string& p_strTabla,
                             int16_t p_intNumFila, const std::string& p_strFormato = "");
    int32_t lngFTO_ExtraerCampo(const std::string& p_strRegistro, const std::string& p_strNombre,
                                const std::string& p_strTabla, int16_t p_intNumFila);
    bool booFTO_ExtraerCampo(const std::string& p_strRegistro, const std::string& p_strNombre,
                             const std::string& p_strTabla, int16_t p_intNumFila);
    rt::Currency curFTO_ExtraerCampo(const std::string& p_strRegistro, const std::string& p_strNombre,
                                     const std::string& p_strTabla, int16_t p_intNumFila,
                                     rt::Currency p_booImporte);
    rt::Currency curFTO_ExtraerCampoDecimal(const std::string& p_strRegistro, const std::string& p_strNombre,
                                            const std::string& p_strTabla, int16_t p_intNumFila);

    // ---- Identification and verification ------------------------------------------
    bool booFTO_Validar(const std::string& p_strRegistro, rt::CollectionPtr& p_Errores);
    bool booFTO_Validar_Extendida(const std::string& p_strRegistro, rt::CollectionPtr& p_Errores,
                                  std::string& p_strFormato);
    bool booVerificarRegistro(const std::string& p_strRegistro, rt::CollectionPtr& p_Errores);
    bool booVerificarRegistro_Extendida(const std::string& p_strRegistro, rt::CollectionPtr& p_Errores,
                                        std::string& p_strFormato);
    bool booFTO_VerificarRegistro(const std::string& p_strRegistro, rt::CollectionPtr& p_Errores,
                                  const std::string& p_strFormato);
    bool booValidarCampo(const rt::CollectionPtr& p_Datos, rt::CollectionPtr& p_Errores,
                         const std::string& p_strCampo);
    // The first format, in load order, that identifies the record (nullptr
    // when none does).
    ClsFormatoPtr FormatoDelRegistro(const std::string& p_strRegistro);

    // ---- Value collections ------------------------------------------------------------
    bool booFTO_MAP(const std::string& p_strRegistro, rt::CollectionPtr& p_Datos);
    bool booFTO_MAO(const std::string& p_strRegistro, rt::CollectionPtr& p_Datos, std::string& p_strFormato);
    bool booFTO_MAC(const std::string& p_strRegistro, rt::CollectionPtr& p_Datos, std::string& p_strFormato);
    bool booFTO_COL(const std::string& p_strRegistro, rt::CollectionPtr& p_Datos);
    bool booDescomponerRegistroDatos(const std::string& p_strRegistro, rt::CollectionPtr& p_Datos);
    bool booFTO_CamposValoresCOL(const std::string& p_strRegistro, rt::CollectionPtr& p_Datos,
                                 const std::string& p_strFormato = "");
    bool booLstbox_Maestro_For(const std::string& p_strFor, const rt::CollectionPtr& p_Maestro,
                               rt::CollectionPtr& p_colList);

    // ---- Line splitting ---------------------------------------------------------------
    bool booDescomponerRegistro(const std::string& p_strRegistro, rt::CollectionPtr& p_Datos,
                                const std::string& p_strSeparador, int16_t p_intCampos);
    bool booFSP_COL(const std::string& p_strRegistro, rt::CollectionPtr& p_Datos,
                    const std::string& p_strSeparador, int16_t p_intCampos);

    // ---- Editing and definition-file writing ---------------------------------------------
    void InsertarCampoVacio(const std::string& p_strFormato, const std::string& p_strCampo);
    bool booABM_Campo(const std::string& p_strFormato, const std::string& p_strCampo,
                      const rt::CollectionPtr& p_Datos, bool p_booBorrar);
    bool booTratarFicheroFor(const std::string& p_strFichero);
    bool booFicheroFor_GuardarCambios();
    bool booFicheroFor_Guardar(const std::string& p_strFichero);
    bool booFormatos_Guardar(const std::string& p_strFichero);
    bool booBorrarFormato(const std::string& p_strFormato);
    bool booModificarFormato(const std::string& p_strViejo, const std::string& p_strNuevo);
    void ColeccionFormato(rt::CollectionPtr& p_Datos);

    // ---- Reports and grids --------------------------------------------------------------
    bool booFormat_Con_Sin_Tabla(rt::CollectionPtr& p_Datos);
    bool booGridCampos_Formato(const std::string& p_strFormato, rt::CollectionPtr& p_Lista);
    void ResumenFormatos(rt::CollectionPtr& p_Lista);
    rt::Variant ObtenerDatosFormato(const std::string& p_strFormato, rt::CollectionPtr& p_Datos);

    // ---- Printing and writing of line collections ------------------------------------------
    bool booFormato_A_Impresora(const std::string& p_strFormato);
    bool booFormato_A_Fichero(const std::string& p_strFormato, const std::string& p_strFichero);
    bool booGenerarImpreso(const rt::CollectionPtr& p_Datos, bool p_booFinalizarImpreso);
    bool booCOL_IMP(const rt::CollectionPtr& p_Datos, bool p_booFinalizarImpreso);
    bool booGenerarFichero(const std::string& p_strFichero, const rt::CollectionPtr& p_Datos);
    bool booCOL_FTX(const std::string& p_strFichero, const rt::CollectionPtr& p_Datos,
                    bool p_booSinSaltoL = false);
    void TratarFicheroDatos(const std::string& p_strFichero, rt::CollectionPtr& p_Contenedor);

  private:
    bool booObtenerInforme(const std::string& p_strFormato, rt::CollectionPtr& p_Datos);
    ClsFormatoPtr FormatoEn(int32_t posicion) const;
    ClsFormatoPtr Formato(const std::string& nombre) const;
    std::string strConstruir(const std::string& p_strTipo, const rt::CollectionPtr& p_Datos,
                             const std::string& p_strMa, const std::string& tituloFalta);

    std::string strSeparador_ = "|";
    rt::CollectionPtr colFormatos_ = rt::Collection::New();
    std::string strFicheroFormatos_;
};

using clsProcesadorFicherosPtr = std::shared_ptr<clsProcesadorFicheros>;

}  // namespace gfic
