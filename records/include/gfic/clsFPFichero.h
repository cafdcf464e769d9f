#pragma once
// A file of user-defined record formats (an INI file): loading and saving,
// replacing a field, reading, checking and building records, and importing
// formats that a record file engine has loaded.

#include <cstdint>
#include <memory>
#include <string>

#include "gfic/clsFPFormato.h"
#include "rt/collection.h"

namespace gfic {

class clsProcesadorFicheros;

class clsFPFichero : public rt::Object {
  public:
    std::string TypeName() const override { return "clsFPFichero"; }

    std::string strDescripcionCAS;
    std::string strDescripcionEUS;
    // The formats (clsFPFormato) keyed by name, in file order: the order in
    // which a record's format is looked for.
    rt::CollectionPtr colFormatos = rt::Collection::New();
    // The file last loaded without any failure.
    const std::string& strFichero() const { return strFichero_; }

    bool booCargar(const std::string& p_strFichero);
    bool booGuardar(const std::string& p_strFichero);
    bool booGuardarCampo(const std::string& p_strFormato, const std::string& p_strCampo);
    bool booModificarCampo(const std::string& p_strFormato, const clsFPCampoPtr& p_objCampo);
    void GenerarDatosCalculados();

    bool booRecuperarValoresRegistro(const std::string& p_strRegistro, rt::CollectionPtr& p_colValores,
                                     std::string& p_strFormato, bool p_booValidar,
                                     bool p_booRecuperarValoresNoImportables = false,
                                     rt::CollectionPtr p_colErrores = nullptr, bool p_booPorContador = false);
    bool booFTO_MAC(const std::string& p_strRegistro, rt::CollectionPtr& p_colValores,
                    std::string& p_strFormato, bool p_booValidar,
                    bool p_booRecuperarValoresNoImportables = false,
                    rt::CollectionPtr p_colErrores = nullptr);
    std::string strGenerarRegistro(const std::string& p_strFormato, const rt::CollectionPtr& p_colValores);
    void ObtenerDatosFormato(const std::string& p_strFormato, rt::CollectionPtr& p_colDatos);

    // Adds the engine's formats (all of them, from the last to the first, or
    // those listed by name or position) as custom formats, in memory only.
    bool booImportarFormato(clsProcesadorFicheros& p_ProcesadorFicheros,
                            rt::CollectionPtr p_colFormatos = nullptr);

    clsFPFormatoPtr FormatoEn(int32_t posicion) const;

  private:
    std::string strFichero_;
};

using clsFPFicheroPtr = std::shared_ptr<clsFPFichero>;

}  // namespace gfic
