#pragma once
// One field of a record format: its definition columns, its place in the
// record, the conversion of a value into its fixed-width text, and its part
// of every record operation (build, parse, verify, report, definition line).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "gfic/ItemFormato.h"
#include "rt/collection.h"

namespace gfic {

class ClsCampo : public ItemFormato {
  public:
    std::string TypeName() const override { return "ClsCampo"; }

    // ---- Place in the record ----------------------------------------------
    bool booAgregar_LngIni_Campos(bool p_booTrue, int32_t& p_lngInicial, int32_t p_lngLongitudFila);
    // First position of the field in row `p_lngFila` (rows from 1 for a field
    // of a table; ignored for a plain field); 0 after a box when it cannot be
    // given.
    int32_t lngPosicionInicial(int32_t p_lngFila);
    // The first position after the field.
    int32_t lngPosicionFinal(int32_t p_lngFila);

    // ---- Definition columns -------------------------------------------------
    bool booObligatorio() const { return booObligatorio_; }
    bool booDefineTipo() const { return booDefineTipo_; }
    std::string strTipoObjeto() const override { return "CAMPO"; }
    const std::string& strNombreCampo() const { return strNombreCampo_; }
    const std::string& strTipoCampo() const { return strTipoCampo_; }
    const std::string& strTipoVisor() const { return strTipoVisor_; }
    int16_t intLongCampo() const { return intLongCampo_; }
    int32_t lngLongRealCampo() const;
    const std::string& strCampoCiego() const { return strCampoCiego_; }
    const std::string& strCampoDescripcion() const { return strCampoDescripcion_; }
    const std::string& strObjeto() const { return strObjeto_; }
    const std::string& strPropiedad() const { return strPropiedad_; }
    int32_t lngContador() const { return lngContador_; }
    bool booEnTabla() const { return booEnTabla_; }

    // Takes the definition columns: by position (items 2 to 12 of a split
    // definition line) or, with `p_booConClave`, by the keys "CPO_CON" to
    // "CPO_VIS".
    void AsignarPropiedades(const rt::CollectionPtr& p_Datos, bool p_booConClave);
    // Empties `p_Col` and adds the eleven field types.
    static void ObtenerListaTipos(rt::CollectionPtr& p_Col);
    // Checks a proposed definition (a field definition collection), filling
    // `p_Errores` with definition errors {"CAMPO", "MENSAJE"}.
    bool booValidarCampo(const rt::CollectionPtr& p_Datos, rt::CollectionPtr& p_Errores);

    // ---- Reports and grids ----------------------------------------------------
    void PropiedadesGrid(rt::CollectionPtr& p_Lista);
    std::string strResumenPropiedades();
    void ObtenerDatosCampo(int16_t p_intNumCampo, int32_t p_lngFila, rt::CollectionPtr& p_Datos);
    void ObtenerInforme(int32_t p_intFila, rt::CollectionPtr& p_Datos, int16_t p_intNumCampo);
    void ObtenerAtributosTipoVisor(rt::CollectionPtr& p_colAtributos);
    bool booImportable();

    // ---- Parse -----------------------------------------------------------------
    bool booLstbox_Maestro(const rt::CollectionPtr& p_Datos, rt::CollectionPtr& p_colLst,
                           std::string& p_strObjeto);
    bool booCargar_Maestro(const std::string& p_strRegistro, int32_t p_intFila, rt::CollectionPtr& p_Maestro,
                           const std::string& p_strMa);
    bool booLlenarColeccion(const std::string& p_strRegistro, int32_t p_intFila, rt::CollectionPtr& p_Datos);
    bool booFTO_CamposValoresCOL(const std::string& p_strRegistro, int32_t p_intFila,
                                 rt::CollectionPtr& p_Datos);
    // The field text of the record in that row: real length, untrimmed,
    // shorter where the record ends first.
    std::string strExtraerValor(const std::string& p_strRegistro, int32_t p_intFila);

    // ---- Build -----------------------------------------------------------------
    std::string strValorFichero_PorObjetoyPropiedad(const rt::CollectionPtr& p_Datos);
    std::string strValorFichero_PorContador(const rt::CollectionPtr& p_Datos);
    std::string strValorFichero_Col(const rt::CollectionPtr& p_Datos, int16_t& p_intPosicion);
    std::string strValorFichero_PorNombre(const rt::CollectionPtr& p_Datos);
    // Writes the value into the record at the field's place in that row.
    bool BooAsignarValor(std::string& p_strRegistro, const std::string& p_strValor, int32_t p_intFila);

    // ---- Verification and definition line --------------------------------------
    bool booVerificarRegistro(const std::string& p_strRegistro, int32_t p_lngFila,
                              rt::CollectionPtr& p_Errores) override;
    bool booFicheroFormato(const std::string& p_strTipo, const std::string& p_strSeparador,
                           rt::CollectionPtr& p_Datos) override;

    // ---- Internal operations used across the engine ------------------------------
    std::string strPrefijoTipo() const;
    std::string strSufijoTipo() const;
    // The field kind of the type ("FTO_TXT", "FTO_NUM" ...); an unknown type
    // shows a box and counts as "FTO_TXT".
    std::string strFormatoTipo() const;
    // The kind of a type text, or "" when it is not one of the eleven.
    static std::string FormatoDeTipo(std::string_view tipo);
    bool booObligatorioCumplido(const std::string& valor) const;
    // The value as the field's text in a record: prefix, converted value,
    // suffix. A refused value is written in its kind's blank form after a box.
    std::string strFormatearValorFichero(const std::string& valor);
    // The field's default value: its constant, or the zero of its kind.
    std::string strValorDefecto();
    // The field's definition line for a definition file ("" when its
    // definition fails the check or a column holds the separator).
    std::string strCadenaFormato(const std::string& p_strTipo, const std::string& p_strSeparador);
    // The field's line of the format report.
    std::string strLineaInforme(int16_t p_intNumCampo, int32_t p_lngFila);
    // The definition columns in keyed form ("CPO_CON" ... "CPO_OBJ").
    void CargarColPropiedades(rt::CollectionPtr& p_Col);

    static bool booEsNumerico(std::string_view texto);
    static bool booNumeroConSigno(std::string_view texto);
    static bool booTresDecimales(std::string_view texto);
    static bool booTieneAtributo(const rt::CollectionPtr& col, std::string_view clave);
    static void AgregarErrorCampo(std::string_view clave, std::string_view mensaje,
                                  rt::CollectionPtr& errores);
    static std::string strQuitarCerosIzquierda(std::string_view texto);
    static std::string strQuitarCerosDerecha(std::string_view texto);
    static bool booDescomponerNumero(std::string_view texto, std::string_view separador, std::string& signo,
                                     std::string& entero, std::string& decimales);

  private:
    bool booFormatearValorTexto(const std::string& valor, std::string& resultado);
    bool booFormatearValorNumerico(const std::string& valor, bool conSigno, std::string& resultado);
    bool booFormatearValorDecimal(const std::string& valor, int16_t decimales, std::string& resultado,
                                  bool conSigno, bool sinPunto);
    // Formats a looked-up value, after the obligatory and missing-value boxes.
    std::string strTextoNuevoRegistro(const std::string& valor, bool comprobarObligatorio, bool falta,
                                      const std::string& mensajeFalta);

    std::string strNombreCampo_;
    std::string strTipoCampo_ = " ";
    std::string strTipoVisor_;
    int16_t intLongCampo_ = 0;
    std::string strCampoCiego_;
    std::string strCampoDescripcion_;
    std::string strObjeto_;
    std::string strPropiedad_;
    int32_t lngContador_ = 0;
    bool booDefineTipo_ = false;
    bool booObligatorio_ = false;
    int32_t lngLongFila_ = 0;
    int32_t lngPosicionInicial_ = 0;
    bool booEnTabla_ = false;
};

using ClsCampoPtr = std::shared_ptr<ClsCampo>;

}  // namespace gfic
