#pragma once
// A small registry of object definitions built in code, with typed reading
// and writing of the values of instances that the caller owns (keyed
// collections of one value per property). The form control manager keeps its
// registrations in it. Names of objects and properties are trimmed and
// upper-cased wherever they are defined or looked up, except by the metadata
// getters, which take them exactly as passed (in any letter case).
//
//     gespan::clsMiniGesObj registro;
//     registro.booAgregarObjeto("OBJ1", "Control adaptable");
//     registro.booAgregarPropiedad("OBJ1", "lngIndex", "Índice", registro.strTipoLong(), false, "-1");
//     rt::CollectionPtr control = rt::Collection::New();
//     if (registro.booCrearObjeto("OBJ1", control)) registro.lngValor(control, "OBJ1", "lngIndex", 3);
//
// Every member traps its own failures and shows them in boxes; nothing is
// thrown to the caller.

#include <cstdint>
#include <string>
#include <string_view>

#include "rt/collection.h"
#include "rt/currency.h"
#include "rt/object.h"

namespace gespan {

class clsMiniGesObj : public rt::Object {
  public:
    clsMiniGesObj();
    std::string TypeName() const override { return "clsMiniGesObj"; }

    // The object definitions, keyed by object name: {"OBJ_NOMBRE",
    // "OBJ_DESCRIPCION", "OBJ_TABLA", "OBJ_PROPIEDADES"}, the properties
    // keyed by name: {"PR_NOMBRE", "PR_DESCRIPCION", "PR_TIPO", "PR_VDEF",
    // "PR_OBLIGATORIO", "PR_CAMPO_BD", "PR_SEPARADOR_BD",
    // "PR_VALORES_POSIBLES"}.
    const rt::CollectionPtr& colObjetos() const { return m_colObjetos; }
    void colObjetos(rt::CollectionPtr p_colObjetos) { m_colObjetos = std::move(p_colObjetos); }

    // Defines an object; False when one of that name exists (kept as it was).
    bool booAgregarObjeto(std::string_view p_strNombre, std::string_view p_strDescripcion,
                          std::string_view p_strTabla = {});
    // Defines a property of a defined object with its memory type ("STR",
    // "CUR", "LNG", "BOO", any case) and its default as text, converted to
    // the type (a blank number default is 0, a blank flag False; a text
    // default stays exactly as given). An empty database field is the
    // property's name, an empty separator an apostrophe.
    bool booAgregarPropiedad(std::string_view p_strObjeto, std::string_view p_strPropiedad,
                             std::string_view p_strDescripcion, std::string_view p_strTipo,
                             bool p_booObligatorio, std::string_view p_strValorDefecto,
                             std::string_view p_strCampoBD = {}, std::string_view p_strSeparadorBD = {});

    std::string strTipoString() const { return "STR"; }
    std::string strTipoCurrency() const { return "CUR"; }
    std::string strTipoLong() const { return "LNG"; }
    std::string strTipoBoolean() const { return "BOO"; }

    // Empties the caller's instance and fills it with the object's defaults,
    // keyed by property name, in definition order.
    bool booCrearObjeto(std::string_view p_strObjeto, const rt::CollectionPtr& p_colValores);

    // Typed values of an instance. A read or write checks that the object's
    // property has the member's memory type; a write replaces the value,
    // which moves to the end of the instance. A failed read answers False,
    // "", 0.
    bool booValor(const rt::CollectionPtr& p_colValores, std::string_view p_strObjeto,
                  std::string_view p_strPropiedad);
    void booValor(const rt::CollectionPtr& p_colValores, std::string_view p_strObjeto,
                  std::string_view p_strPropiedad, bool p_booValor);
    std::string strValor(const rt::CollectionPtr& p_colValores, std::string_view p_strObjeto,
                         std::string_view p_strPropiedad);
    void strValor(const rt::CollectionPtr& p_colValores, std::string_view p_strObjeto,
                  std::string_view p_strPropiedad, std::string_view p_strValor);
    rt::Currency curValor(const rt::CollectionPtr& p_colValores, std::string_view p_strObjeto,
                          std::string_view p_strPropiedad);
    void curValor(const rt::CollectionPtr& p_colValores, std::string_view p_strObjeto,
                  std::string_view p_strPropiedad, rt::Currency p_curValor);
    int32_t lngValor(const rt::CollectionPtr& p_colValores, std::string_view p_strObjeto,
                     std::string_view p_strPropiedad);
    void lngValor(const rt::CollectionPtr& p_colValores, std::string_view p_strObjeto,
                  std::string_view p_strPropiedad, int32_t p_lngValor);

    // What a definition holds; "" (an empty list) for what is not defined.
    std::string strObjetoTabla(std::string_view p_strObjeto);
    rt::CollectionPtr colPropiedades(std::string_view p_strObjeto);
    std::string strPropiedadDescripcion(std::string_view p_strObjeto, std::string_view p_strPropiedad);
    std::string strPropiedadCampoBD(std::string_view p_strObjeto, std::string_view p_strPropiedad);
    std::string strPropiedadSeparadorBD(std::string_view p_strObjeto, std::string_view p_strPropiedad);
    // The mandatory flag in its text form.
    std::string booPropiedadObligatorio(std::string_view p_strObjeto, std::string_view p_strPropiedad);
    std::string strPropiedadTipo(std::string_view p_strObjeto, std::string_view p_strPropiedad);

  private:
    // The registry; raises 91 when it has been replaced by nothing.
    const rt::CollectionPtr& Registro() const;
    bool booTipoCorrecto(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                         std::string_view p_strTipo);
    rt::Variant Leer(const rt::CollectionPtr& p_colValores, std::string_view p_strObjeto,
                     std::string_view p_strPropiedad, std::string_view p_strTipo, const char* p_strTitulo);
    void Escribir(const rt::CollectionPtr& p_colValores, std::string_view p_strObjeto,
                  std::string_view p_strPropiedad, std::string_view p_strTipo, const char* p_strTitulo,
                  rt::Variant p_Valor);
    std::string Metadato(std::string_view p_strObjeto, std::string_view p_strPropiedad,
                         const char* p_strCampo, const char* p_strTitulo);

    rt::CollectionPtr m_colObjetos;
};

}  // namespace gespan
