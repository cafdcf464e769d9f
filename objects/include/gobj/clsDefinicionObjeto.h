#pragma once
// The definition of one object: its name and its property rows, exactly as
// the storage delivered them (22 texts each, in the column order of
// ColumnaObjetos). Every question about a property reads its column from the
// row and converts it at each call; the value tables, which walk every
// property, read each row they are at instead of looking it up by name.

#include <cstdint>
#include <string>
#include <string_view>

#include "rt/collection.h"
#include "rt/object.h"
#include "rt/variant.h"

namespace gobj {

// Positions of the columns of table OBJETOS in a property row.
enum ColumnaObjetos : int32_t {
    colOBJETO = 1,
    colORDEN,
    colCAMPO,
    colDES_CAS,
    colDES_EUS,
    colTIPO,
    colOBLIGATORIO,
    colVAL_DEF,
    colNUM,
    colTAG,
    colCONTADOR,
    colPARTIDA,
    colSUBPARTIDA,
    colTIPO_DATO,
    colDECIMALES,
    colTIPO_EXT,
    colLON_EXT,
    colTIPO_SAL,
    colLON_SAL,
    colADMITE_NEG,
    colCONTADOR_ALTERNATIVO,
    colMODALIDAD,
};
inline constexpr int32_t kNumeroColumnasObjetos = 22;

class clsDefinicionObjeto : public rt::Object {
  public:
    clsDefinicionObjeto();
    std::string TypeName() const override { return "clsDefinicionObjeto"; }

    const std::string& strNombre() const { return m_strNombre; }
    void strNombre(std::string_view p_strNombre) { m_strNombre = std::string(p_strNombre); }
    // One row collection per property, keyed by its CAMPO, in definition order.
    const rt::CollectionPtr& Propiedades() const { return m_Propiedades; }
    void Propiedades(rt::CollectionPtr p_Propiedades) { m_Propiedades = std::move(p_Propiedades); }

    // Empties the instance and fills it with one default value per property.
    bool booCrearObjeto(rt::CollectionPtr& p_Objeto) const;
    // Adds a property row under its CAMPO; False (with a box) when the object
    // already has a property of that name.
    bool booCargarPropiedad(const rt::CollectionPtr& p_Propiedad);

    // Whole-number columns (a box and 0 when the property is missing or the
    // column holds no number).
    int32_t lngNumero(std::string_view p_strPropiedad) const;
    int32_t lngLongitudExterna(std::string_view p_strPropiedad) const;
    int32_t lngLongitudSalida(std::string_view p_strPropiedad) const;
    int32_t lngContador(std::string_view p_strPropiedad) const;
    int32_t lngContadorAlternativo(std::string_view p_strPropiedad) const;
    // Text columns, trimmed and upper-cased ("" after a box on failure).
    std::string strTipoMemoria(std::string_view p_strPropiedad) const;
    std::string strTipoDato(std::string_view p_strPropiedad) const;
    std::string strTipoExterno(std::string_view p_strPropiedad) const;
    std::string strTipoSalida(std::string_view p_strPropiedad) const;
    std::string strModalidad(std::string_view p_strPropiedad) const;
    std::string strTag(std::string_view p_strPropiedad) const;
    // The memory type and the length (strTipoMemoria, lngNumero) together,
    // without any box: False when either cannot be read.
    bool booTipoYLongitud(std::string_view p_strPropiedad, std::string& p_strTipo,
                          int32_t& p_lngLongitud) const;
    // The CAMPO of the property at a position (from 1), trimmed and upper-cased.
    std::string strPropiedad(int16_t p_intNdx) const;
    bool booObligatorio(std::string_view p_strPropiedad) const;
    bool booAdmiteNegativo(std::string_view p_strPropiedad) const;
    // DES_EUS for the language "E", DES_CAS for any other.
    std::string strDescripcion(std::string_view p_strPropiedad, std::string_view p_strIdioma) const;
    // The default value in the property's memory type.
    rt::Variant varValorDefecto(std::string_view p_strPropiedad) const;
    // Empties the list and appends every CAMPO, in definition order.
    void ObtenerListaPropiedades(rt::CollectionPtr& p_Lista) const;
    // The box number; 0 when the column is empty.
    int32_t lngPartida(std::string_view p_strPropiedad) const;
    bool booSubPartida(std::string_view p_strPropiedad) const;

    // Texts of a value for the print table (screen form), the file table and
    // the box table, and the three tables themselves.
    std::string strValorPAN(std::string_view p_strPropiedad, const rt::CollectionPtr& p_Objeto) const;
    bool booObtenerMAC_IMP(const rt::CollectionPtr& p_Objeto, rt::CollectionPtr& p_MAC_IMP,
                           bool p_booUtilizarContadorAlternativo) const;
    std::string strValorFIC(std::string_view p_strPropiedad, const rt::CollectionPtr& p_Objeto) const;
    std::string strValorTablaPartidas(std::string_view p_strPropiedad, const rt::CollectionPtr& p_Objeto,
                                      bool& p_booTexto) const;
    bool booObtenerMAC_FIC(const rt::CollectionPtr& p_Objeto, rt::CollectionPtr& p_MAC_FIC,
                           bool p_booUtilizarContadorAlternativo) const;
    bool booObtenerTablaPartidas(const rt::CollectionPtr& p_Objeto, rt::CollectionPtr& p_TablaPartidas,
                                 bool& p_booTexto) const;

    int16_t intDecimales(std::string_view p_strPropiedad) const;

  private:
    // The column of a property's row, and as text; raise when the property is
    // not in the object. Given the row itself (`p_Fila`, not null), the
    // column is read from it and the name is not looked up.
    const rt::Variant& Celda(std::string_view p_strPropiedad, int32_t p_lngColumna) const;
    const rt::Variant& Celda(const rt::Collection* p_Fila, std::string_view p_strPropiedad,
                             int32_t p_lngColumna) const;
    std::string Columna(const rt::Collection* p_Fila, std::string_view p_strPropiedad,
                        int32_t p_lngColumna) const;
    std::string TextoColumna(const rt::Collection* p_Fila, std::string_view p_strPropiedad,
                             int32_t p_lngColumna, const char* p_strTitulo) const;
    int32_t EnteroColumna(const rt::Collection* p_Fila, std::string_view p_strPropiedad, int32_t p_lngColumna,
                          const char* p_strTitulo) const;
    std::string TextoColumna(std::string_view p_strPropiedad, int32_t p_lngColumna,
                             const char* p_strTitulo) const {
        return TextoColumna(nullptr, p_strPropiedad, p_lngColumna, p_strTitulo);
    }
    int32_t EnteroColumna(std::string_view p_strPropiedad, int32_t p_lngColumna,
                          const char* p_strTitulo) const {
        return EnteroColumna(nullptr, p_strPropiedad, p_lngColumna, p_strTitulo);
    }
    // The row at a position (from 1).
    const rt::Collection& FilaEn(int32_t p_lngPosicion) const;
    int32_t Partida(const rt::Collection* p_Fila, std::string_view p_strPropiedad) const;
    int16_t Decimales(const rt::Collection* p_Fila, std::string_view p_strPropiedad) const;
    std::string ValorPAN(const rt::Collection* p_Fila, std::string_view p_strPropiedad,
                         const rt::CollectionPtr& p_Objeto) const;
    std::string ValorFIC(const rt::Collection* p_Fila, std::string_view p_strPropiedad,
                         const rt::CollectionPtr& p_Objeto) const;
    std::string ValorTablaPartidas(const rt::Collection* p_Fila, std::string_view p_strPropiedad,
                                   const rt::CollectionPtr& p_Objeto, bool& p_booTexto) const;
    bool MarcaColumna(std::string_view p_strPropiedad, int32_t p_lngColumna, std::string_view p_strMarca,
                      const char* p_strTitulo) const;
    bool booObtenerMAC(const rt::CollectionPtr& p_Objeto, rt::CollectionPtr& p_MAC, bool p_booAlternativo,
                       bool p_booFichero) const;
    void AvisoTipoDesconocido(std::string_view p_strPropiedad, std::string_view p_strTipo,
                              const char* p_strTitulo) const;

    std::string m_strNombre;
    rt::CollectionPtr m_Propiedades;
};

}  // namespace gobj
