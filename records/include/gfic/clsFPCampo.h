#pragma once
// One field of a user-defined ("custom") record format kept in an INI file:
// its place and width in the record, its value type ("NUM" or "TXT"), its
// marks, and what it does with records.

#include <cstdint>
#include <memory>
#include <string>

#include "rt/collection.h"

namespace gfic {

namespace detail {
class FicheroIni;
}

class clsFPCampo : public rt::Object {
  public:
    std::string TypeName() const override { return "clsFPCampo"; }

    std::string strNombre;
    std::string strDescripcionCAS;
    std::string strDescripcionEUS = "@";
    std::string strTipo = "TXT";
    int32_t lngPosicionInicial = 0;
    int32_t lnglongitud = 0;
    int32_t lngLongitudMaxima = -1;
    std::string strValorDefecto;
    std::string strTag;
    bool booImportable = false;
    bool booModificable = true;
    bool booObligatorio = false;
    bool booClave = false;
    int32_t lngContador = 0;
    int32_t lngNumero = 0;

    // The last character of the field; 0 when it lies beyond what a 32-bit
    // position reaches.
    int32_t lngPosicionFinal() const;

    // Reads / writes the field's section of the custom format file (the
    // format's section name and the field's number name it).
    bool booCargar(const std::string& p_strFichero, const std::string& p_strClaveFormatoINI,
                   int32_t p_lngNumero);
    // The same from a file already read (a whole load reads the file once).
    bool booCargar(const detail::FicheroIni& p_Fichero, const std::string& p_strClaveFormatoINI,
                   int32_t p_lngNumero);
    bool booGuardar(const std::string& p_strFichero, const std::string& p_strClaveFormato,
                    int32_t p_lngNumero);

    // The field's characters in the record ("" when it lies outside).
    std::string strExtraerValor(const std::string& p_strRegistro);
    // The key form of a value: a "NUM" value as its leading number without
    // leading zeros, a "TXT" value trimmed and upper-cased, else "".
    std::string strValorClave(const std::string& p_strValor);
    // Checks one value; the outputs say whether a mandatory value is empty and
    // whether a "NUM" value holds a non-digit.
    bool booValidar(const std::string& p_strValor, bool& p_booErrorObligatorio, bool& p_booErrorTipo);
    // The field's text for a record built from values keyed by field name.
    std::string strObtenerValorSalida(const rt::CollectionPtr& p_colValores);
    // Appends the field's listing items.
    void ObtenerDatosCampo(rt::CollectionPtr& p_colValores);

    // The section name of field `numero` of the format section `claveFormato`.
    static std::string strClaveCampoINI(const std::string& claveFormato, int32_t numero);

  private:
    bool booComprobarValorNumerico(const std::string& texto, std::string& digitos, bool& todoCeros);
    static std::string strValorColeccion(const rt::CollectionPtr& col, const std::string& nombre);
};

using clsFPCampoPtr = std::shared_ptr<clsFPCampo>;

// Two digits at least: 7 gives "07", 100 gives "100".
std::string NumeroINI(int32_t numero);

}  // namespace gfic
