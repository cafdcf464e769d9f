#pragma once
// One user-defined record format: its fields in record order, the computed
// numbering, record length and key-field index, and its records.

#include <cstdint>
#include <memory>
#include <string>

#include "gfic/clsFPCampo.h"
#include "rt/collection.h"

namespace gfic {

class clsFPFormato : public rt::Object {
  public:
    std::string TypeName() const override { return "clsFPFormato"; }

    std::string strNombre;
    std::string strDescripcionCAS;
    std::string strDescripcionEUS;
    int32_t lngNumero = 0;
    // The fields (clsFPCampo) keyed by field name, in record order. A caller
    // that changes them directly calls GenerarDatosCalculados afterwards.
    rt::CollectionPtr colCampos = rt::Collection::New();

    // "Formato" followed by the number with at least two digits.
    std::string strClaveFormatoINI() const;
    int32_t lnglongitud() const { return lnglongitud_; }

    bool booCargar(const std::string& p_strFichero, int32_t p_lngNumero);
    // The same from a file already read (a whole load reads the file once).
    bool booCargar(const detail::FicheroIni& p_Fichero, int32_t p_lngNumero);
    bool booGuardar(const std::string& p_strFichero, int32_t p_lngNumero);
    bool booGuardarCampo(const std::string& p_strFichero, const clsFPCampoPtr& p_objCampo);
    // Field numbers, record length and the key-field index.
    void GenerarDatosCalculados();

    bool booIdentificarRegistro(const std::string& p_strRegistro);
    void ObtenerValores(const std::string& p_strRegistro, rt::CollectionPtr& p_colValores,
                        bool p_booRecuperarNoImportables = false, bool p_booRecuperarConNombre = false);
    bool booValidar(const rt::CollectionPtr& p_colDatos, rt::CollectionPtr& p_colErrores,
                    bool p_booValidarCamposNoImportables = false, bool p_booValidarCamposObligatorios = true);
    void ObtenerDatosFormato(rt::CollectionPtr& p_colDatos);

    clsFPCampoPtr CampoEn(int32_t posicion) const;

  private:
    int32_t lnglongitud_ = 0;
    rt::CollectionPtr colCamposClave_ = rt::Collection::New();
};

using clsFPFormatoPtr = std::shared_ptr<clsFPFormato>;

}  // namespace gfic
