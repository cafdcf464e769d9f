#pragma once
// A repeating table of a record format: a fixed number of rows, every row the
// same ordered list of fields, laid out one after the other in the record at
// the table's place. The table answers each item operation of the format by
// running the field's operation once per row.

#include <cstdint>
#include <memory>
#include <string>

#include "gfic/ClsCampo.h"
#include "gfic/ItemFormato.h"
#include "rt/collection.h"

namespace gfic {

class clsTabla : public ItemFormato {
  public:
    std::string TypeName() const override { return "clsTabla"; }

    // Rows and fields are counted with 16 bits: a table holds at most this
    // many of each.
    static constexpr int32_t kMaxFilas = 32767;
    static constexpr int32_t kMaxCampos = 32767;

    // Field lines the table still expects.
    int32_t intCamposEsperados = 0;

    void strNombre(std::string_view nombre);
    const std::string& strNombre() const { return strNombre_; }
    int32_t lngCampos() const { return colCampos_->Count(); }
    int32_t lngFilas() const { return lngFilas_; }
    int16_t intCampos() const { return static_cast<int16_t>(colCampos_->Count()); }
    std::string strTipoObjeto() const override { return "TABLA"; }
    int32_t lngLongitudFila() const;
    int32_t lngLongRealTabla() const;
    // The table's fields, keyed by field name, in definition order.
    const rt::CollectionPtr& colCampos() const { return colCampos_; }
    // The table's field of that name (error 5 when it has none).
    ClsCampoPtr Item(std::string_view p_strCampo) const;

    int32_t lngLongitudCampo(const std::string& p_strCampo);
    std::string strExtraerCampo(const std::string& p_strRegistro, const std::string& p_strCampo);
    void AsignarPropiedades(const rt::CollectionPtr& p_Datos);
    void AgregarCampo(const rt::CollectionPtr& p_Datos, bool p_booConClave);
    bool booAgregar_LngIni_Campos(int32_t& p_lngInicial);
    bool booObtenerValorCampo(const std::string& p_strRegistro, rt::CollectionPtr& p_Datos);
    bool booFTO_CamposValoresCOL(const std::string& p_strRegistro, rt::CollectionPtr& p_Datos);
    bool booCargar_Maestro(const std::string& p_strRegistro, rt::CollectionPtr& p_Maestro,
                           const std::string& p_strMaestro);
    bool booLstbox_Maestro(const rt::CollectionPtr& p_Datos, rt::CollectionPtr& p_colLst,
                           std::string& p_strObjeto);
    std::string strValorFichero(const rt::CollectionPtr& p_Datos, const std::string& p_strMa);
    bool booVerificarRegistro(const std::string& p_strRegistro, int32_t p_intFila,
                              rt::CollectionPtr& p_Errores) override;
    void ObtenerInforme(rt::CollectionPtr& p_Datos, int16_t& p_intNumCampo);
    void ObtenerDatosTabla(rt::CollectionPtr& p_Datos, int16_t& p_intNumCampo,
                           const std::string& p_strRegistro);
    bool booFicheroFormato(const std::string& p_strTipo, const std::string& p_strSeparador,
                           rt::CollectionPtr& p_Datos) override;

    // The "TAB" definition line.
    std::string strLineaTabla(const std::string& p_strTipo, const std::string& p_strSeparador);

  private:
    ClsCampoPtr CampoEn(int32_t posicion) const;

    std::string strNombre_;
    int32_t lngFilas_ = 0;
    rt::CollectionPtr colCampos_ = rt::Collection::New();
};

using clsTablaPtr = std::shared_ptr<clsTabla>;

}  // namespace gfic
