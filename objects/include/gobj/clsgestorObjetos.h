#pragma once
// The object manager: the registry of the object definitions of the system
// (loaded once from table OBJETOS through a storage interface), the instances
// made from them (ValoresObjeto: a keyed collection of one typed value per
// property, keyed by property name) and the value tables of print records,
// data files and the barcode payload.
//
// Every member traps its own failures: it shows the failure's description in
// an information box titled with the member's title and answers its neutral
// result (False, 0 or the empty text). Nothing is thrown to the caller.
//
//     gobj::clsgestorObjetos gestor;
//     if (!gestor.booCargarGestorObjetos(almacen)) ...   // a failed start-up
//     rt::CollectionPtr declarante = rt::Collection::New();
//     gestor.booCrearObjeto("DECLARANTE", declarante);
//     gestor.AsignarValor("DECLARANTE", "NIF", std::string("12345678Z"), declarante);
//     std::string nif;
//     gestor.RecuperarValor("DECLARANTE", "NIF", nif, declarante);

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "gobj/InterfazAlmacenamiento.h"
#include "gobj/clsDefinicionObjeto.h"
#include "rt/collection.h"
#include "rt/currency.h"
#include "rt/object.h"
#include "rt/variant.h"

namespace gobj {

class clsgestorObjetos : public rt::Object {
  public:
    clsgestorObjetos();
    std::string TypeName() const override { return "clsgestorObjetos"; }

    // One clsDefinicionObjeto per object, keyed by its name, in load order.
    const rt::CollectionPtr& Objetos() const { return m_Objetos; }
    void Objetos(rt::CollectionPtr p_Objetos) { m_Objetos = std::move(p_Objetos); }
    // The 22 columns, the table "OBJETOS" and the order fields of the load.
    const rt::CollectionPtr& Campos() const { return m_Campos; }
    void Campos(rt::CollectionPtr p_Campos) { m_Campos = std::move(p_Campos); }
    const rt::CollectionPtr& Campos_Origen() const { return m_Campos_Origen; }
    void Campos_Origen(rt::CollectionPtr p_Campos_Origen) { m_Campos_Origen = std::move(p_Campos_Origen); }
    const rt::CollectionPtr& Campos_Orden() const { return m_Campos_Orden; }
    void Campos_Orden(rt::CollectionPtr p_Campos_Orden) { m_Campos_Orden = std::move(p_Campos_Orden); }

    // ---- Instances ----------------------------------------------------------

    // Empties `p_Lista` and appends one record {"PROPIEDAD", "DESCRIPCION",
    // "VALOR"} per property of the object. Answers an empty variant.
    rt::Variant ListaValores(std::string_view p_strObjeto, const rt::CollectionPtr& p_Valores,
                             rt::CollectionPtr& p_Lista, std::string_view p_strIdioma);
    // Copies the property's value into `p_valor` when the holder's type is the
    // property's memory type (String "STR", Long "LNG", Currency "CUR",
    // Boolean "BOO"). True when copied.
    bool RecuperarValor(std::string_view p_strObjeto, std::string_view p_strPropiedad, rt::Variant& p_valor,
                        const rt::CollectionPtr& p_Objeto);
    // The same into a typed variable (its type is the holder's type).
    bool RecuperarValor(std::string_view p_strObjeto, std::string_view p_strPropiedad, std::string& p_valor,
                        const rt::CollectionPtr& p_Objeto);
    bool RecuperarValor(std::string_view p_strObjeto, std::string_view p_strPropiedad, int32_t& p_valor,
                        const rt::CollectionPtr& p_Objeto);
    bool RecuperarValor(std::string_view p_strObjeto, std::string_view p_strPropiedad, rt::Currency& p_valor,
                        const rt::CollectionPtr& p_Objeto);
    bool RecuperarValor(std::string_view p_strObjeto, std::string_view p_strPropiedad, bool& p_valor,
                        const rt::CollectionPtr& p_Objeto);
    // Stores the value when its type is the property's memory type; the item
    // moves to the end of the instance. On a mismatch the old value stays.
    // True when stored.
    bool AsignarValor(std::string_view p_strObjeto, std::string_view p_strPropiedad,
                      const rt::Variant& p_valor, rt::CollectionPtr& p_Objeto);
    // The same for a caller that read the property's memory type itself
    // (booTipoYLongitud), once for many values.
    bool AsignarValor(std::string_view p_strObjeto, std::string_view p_strPropiedad,
                      const rt::Variant& p_valor, rt::CollectionPtr& p_Objeto,
                      std::string_view p_strTipoMemoria);
    // Empties the instance and fills it with the object's defaults.
    bool booCrearObjeto(std::string_view p_strObjeto, rt::CollectionPtr& p_Objeto);
    // True when the value is empty by its memory type (blank text, 0; never a
    // Boolean).
    bool booVacio(std::string_view p_strObjeto, std::string_view p_strPropiedad,
                  const rt::CollectionPtr& p_Objeto);
    // True when the property has a counter; `p_strKey` becomes "K_" + counter.
    bool booContador(std::string_view p_strObjeto, std::string_view p_strPropiedad,
                     const rt::CollectionPtr& p_Objeto, std::string& p_strKey);
    rt::Variant varValorDefecto(std::string_view p_strObjeto, std::string_view p_strPropiedad);
    // True when the property is mandatory and its value is empty.
    bool booErrorDatoObligatorio(std::string_view p_strObjeto, std::string_view p_strPropiedad,
                                 const rt::CollectionPtr& p_Objeto);

    // ---- Metadata -------------------------------------------------------------

    bool booAdmiteNegativo(std::string_view p_strObjeto, std::string_view p_strPropiedad);
    int32_t lngContadorAlternativo(std::string_view p_strObjeto, std::string_view p_strPropiedad);
    std::string strTipoMemoria(std::string_view p_strObjeto, std::string_view p_strPropiedad);
    std::string strTipoExterno(std::string_view p_strObjeto, std::string_view p_strPropiedad);
    std::string strTipoSalida(std::string_view p_strObjeto, std::string_view p_strPropiedad);
    std::string strModalidad(std::string_view p_strObjeto, std::string_view p_strPropiedad);
    std::string strTag(std::string_view p_strObjeto, std::string_view p_strPropiedad);
    bool booSubPartida(std::string_view p_strObjeto, std::string_view p_strPropiedad);
    int32_t lngContador(std::string_view p_strObjeto, std::string_view p_strPropiedad);
    int32_t lngPartida(std::string_view p_strObjeto, std::string_view p_strPropiedad);
    int32_t intDecimales(std::string_view p_strObjeto, std::string_view p_strPropiedad);
    std::string strTipoDato(std::string_view p_strObjeto, std::string_view p_strPropiedad);
    int32_t lngNumero(std::string_view p_strObjeto, std::string_view p_strPropiedad);
    int32_t lngLongitudExterna(std::string_view p_strObjeto, std::string_view p_strPropiedad);
    int32_t lngLongitudSalida(std::string_view p_strObjeto, std::string_view p_strPropiedad);
    std::string strDescripcion(std::string_view p_strObjeto, std::string_view p_strPropiedad,
                               std::string_view p_strIdioma);
    // strTipoMemoria and lngNumero together, for a caller that asks them once
    // for many values: False, with no box, when either would fail (the
    // caller then asks the two questions, which show why).
    bool booTipoYLongitud(std::string_view p_strObjeto, std::string_view p_strPropiedad,
                          std::string& p_strTipo, int32_t& p_lngLongitud) const;

    // The library's own version and the folder it was loaded from.
    int16_t VersionMajor() const;
    int16_t VersionMinor() const;
    int16_t VersionRevision() const;
    std::string VersionPath() const;

    // ---- Load and look-ups ---------------------------------------------------

    // Loads every definition through the storage: the object names first, then
    // the property rows. False when a request fails or the definitions are
    // inconsistent (the boxes tell which).
    bool booCargarGestorObjetos(InterfazAlmacenamiento& p_InterfazAlmacenamiento);
    // The same for a storage held as a plain object; an object that is no
    // storage fails the load.
    bool booCargarGestorObjetos(const rt::ObjectPtr& p_InterfazAlmacenamiento);
    // Empties `p_Lista` and appends the object's property names in definition
    // order; an unknown object leaves the list as it was.
    void ObtenerListaPropiedades(std::string_view p_strObjeto, rt::CollectionPtr& p_Lista);
    // Writes the object dump file p_strRuta + "\DPX_" + object + ".TXT", a
    // private file (WMZ_FIC::FicheroPrivado): created anew, mode 0600, never
    // through a link.
    void MostrarValoresObjeto(std::string_view p_strRuta, const rt::CollectionPtr& p_Valores,
                              std::string_view p_strObjeto);
    bool booObtenerObjetoyPropiedadPorPartida(int32_t p_lngPartida, std::string& p_strObjeto,
                                              std::string& p_strPropiedad);
    bool booExisteNumeroPartida(int32_t p_lngPartida);

    // ---- Value tables ---------------------------------------------------------

    bool booObtenerMAC_IMP(const rt::CollectionPtr& p_ValoresObjeto, std::string_view p_strNombreObjeto,
                           rt::CollectionPtr& p_MAC_IMP, bool p_booUtilizarContadorAlternativo = false);
    // The alternative counter is used when the variant holds True; left out
    // (Empty), the ordinary counter.
    bool booObtenerMAC_FIC(const rt::CollectionPtr& p_ValoresObjeto, std::string_view p_strNombreObjeto,
                           rt::CollectionPtr& p_MAC_FIC,
                           const rt::Variant& p_booUtilizarContadorAlternativo = rt::Variant());
    bool booObtenerTablaPartidas(const rt::CollectionPtr& p_ValoresObjeto, std::string_view p_strNombreObjeto,
                                 rt::CollectionPtr& p_TablaPartidas, bool p_booTexto = false);

    // ---- Copies -----------------------------------------------------------------

    // Makes `p_objDestino` a copy of `p_ObjOrigen` (the defaults for what the
    // source lacks).
    bool booCopiarObjeto(std::string_view p_strObjeto, const rt::CollectionPtr& p_ObjOrigen,
                         rt::CollectionPtr& p_objDestino);
    // Adds to `p_colObjetosDestino`, under the object name, a copy of the
    // instance `p_colObjetosOrigen` holds under that name.
    bool booAgregarObjeto_Col(std::string_view p_strObjeto, const rt::CollectionPtr& p_colObjetosOrigen,
                              rt::CollectionPtr& p_colObjetosDestino);

  private:
    // AsignarValor with the memory type read here, or the one given.
    bool Asignar(std::string_view p_strObjeto, std::string_view p_strPropiedad, const rt::Variant& p_valor,
                 rt::CollectionPtr& p_Objeto, const std::string_view* p_strTipoMemoria);
    bool booCrearDefinicionObjeto(std::string_view p_strObjeto);
    bool booAgregarIndice(int32_t p_lngPartida, std::string_view p_strObjeto,
                          std::string_view p_strPropiedad);
    // The definition of an object; raises when it is not registered.
    std::shared_ptr<clsDefinicionObjeto> Definicion(std::string_view p_strObjeto) const;
    // The same without taking a share of it, for the look-ups of every call.
    const clsDefinicionObjeto& DefinicionDe(std::string_view p_strObjeto) const;

    rt::CollectionPtr m_Objetos;
    rt::CollectionPtr m_Campos;
    rt::CollectionPtr m_Campos_Origen;
    rt::CollectionPtr m_Campos_Orden;
    rt::CollectionPtr m_colOpciones;
    rt::CollectionPtr m_colIndicePartidas;
};

}  // namespace gobj
