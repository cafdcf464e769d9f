#pragma once
// One record format: a named, ordered list of fields (ClsCampo) and repeating
// tables (clsTabla), and the format's part of every record operation.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "gfic/ClsCampo.h"
#include "gfic/clsTabla.h"
#include "rt/collection.h"

namespace gfic {

class ClsFormato : public rt::Object {
  public:
    std::string TypeName() const override { return "ClsFormato"; }

    void strNombre(std::string_view nombre);
    const std::string& strNombre() const { return strNombre_; }
    // The items in record order: fields keyed by field name, tables by table name.
    const rt::CollectionPtr& colCampos() const { return colCampos_; }
    // Empty-field insertions asked of the format.
    int16_t intCamposVacios() const { return intCamposVacios_; }

    // ---- Record build and field access ---------------------------------------
    std::string strExtraerCampo(const std::string& p_strRegistro, const std::string& p_strNombre,
                                const std::string& p_strTabla, int16_t p_intFila);
    bool BooAsignarValor(std::string& p_strRegistro, const std::string& p_strValor,
                         const std::string& p_strNombre, const std::string& p_strTabla, int16_t p_intFila);
    bool booIdentificarCampo(const std::string& p_strNombre, const std::string& p_strTabla);
    std::string strConstruirRegistro(const rt::CollectionPtr& p_Datos, const std::string& p_strMa);

    // ---- Model ----------------------------------------------------------------------
    bool booTieneTabla();
    bool booExiste_Si_No_Tabla(rt::CollectionPtr& p_Datos);
    int32_t lnglongitud();
    int32_t lngLongitudCampo(const std::string& p_strTabla, const std::string& p_strCampo);
    int32_t lngContadorCampo(const std::string& p_strCampo);
    int32_t lngNumFilasTabla(const std::string& p_strTabla);
    bool booAgregar_LngIni_Campos();
    void AgregarCampoTabla(const std::string& p_strTabla, const rt::CollectionPtr& p_Datos,
                           int16_t& p_intRestantes);
    // Adds a field from its definition columns, at the end or before the item
    // `p_strCampoPosterior` when one is named.
    bool booAgregarCampo(const rt::CollectionPtr& p_Datos, bool p_booConClave,
                         const std::string& p_strCampoPosterior = "");
    void AgregarTabla(const clsTablaPtr& p_Tabla);

    // ---- Identification, verification, definition check ---------------------------
    bool booIdentificarRegistro(const std::string& p_strRegistro);
    bool booVerificarRegistro(const std::string& p_strRegistro, rt::CollectionPtr& p_Errores);
    bool booValidarCampo(const rt::CollectionPtr& p_Datos, rt::CollectionPtr& p_Errores,
                         const std::string& p_strCampo);

    // ---- Value collections ------------------------------------------------------------
    bool booCargar_Maestro(const std::string& p_strRegistro, rt::CollectionPtr& p_Maestro,
                           const std::string& p_strTipoMaestro);
    bool booObtenerValorCampoTabla(const std::string& p_strRegistro, rt::CollectionPtr& p_Datos);
    bool booFTO_CamposValoresCOL(const std::string& p_strRegistro, rt::CollectionPtr& p_Datos);
    bool booLstbox_Maestro_For(const rt::CollectionPtr& p_Maestro, rt::CollectionPtr& p_colLst);

    // ---- Editing and definition lines ---------------------------------------------------
    bool booBorrarCampo(const std::string& p_strNombre);
    void AgregarCampoVacio(const std::string& p_strCampoPosterior);
    bool booModificarCampo(const std::string& p_strCampo, const rt::CollectionPtr& p_Datos);
    bool booFicheroFormato(const std::string& p_strSeparador, rt::CollectionPtr& p_Datos);

    // ---- Reports --------------------------------------------------------------------------
    void ObtenerResumen(rt::CollectionPtr& p_Lista);
    bool booGridCampos(rt::CollectionPtr& p_Lista);
    void ObtenerInforme(rt::CollectionPtr& p_Datos);
    void ObtenerDatosFormato(rt::CollectionPtr& p_Datos);

  private:
    void CabeceraInforme(rt::CollectionPtr& p_Datos);
    void PieInforme(rt::CollectionPtr& p_Datos);
    // The field named, of the format or of its named table; nullptr after the
    // "Identificar Campo" box when there is none.
    ClsCampoPtr BuscarCampo(const std::string& p_strNombre, const std::string& p_strTabla);

    std::string strNombre_;
    rt::CollectionPtr colCampos_ = rt::Collection::New();
    int16_t intCamposVacios_ = 0;
};

using ClsFormatoPtr = std::shared_ptr<ClsFormato>;

}  // namespace gfic
