#pragma once
// The rule engine both declaration validators stand on: what a validator
// holds (the object manager, the object names, colTablas with the relation
// tables and the activity-code catalogue, the two selected relation tables),
// the error record writer and the rules driven by data (mandatory properties,
// incompatible and required boxes), the box tests and the code-list look-ups.
// clsGestorValidar036 and clsGestorValidar037 each publish the members of
// their own interface; nothing else uses this class directly.
//
// An error record (ErrorValidacion) is a collection of five items added in
// this order: "COD" (Long, the error code), "OBJ" (the object whose rule
// failed), "CMP1" and "CMP2" (the properties concerned, "" when none) and
// "TIP" (the severity, "Grave"). Records are appended without a key, so the
// error collection keeps the order in which the rules found the errors.
//
// Rule operations keep one failure flag: a broken rule appends its record and
// sets it, a run-time error shows its description in an information box
// titled with the operation's words and sets it too; the answer is True
// exactly when the flag stayed clear.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "gobj/clsgestorObjetos.h"
#include "rt/collection.h"
#include "rt/currency.h"

namespace gesval {

// The exercise of the forms.
inline constexpr int16_t kEjercicio = 2004;
// The severity every rule writes.
inline constexpr std::string_view kGrave = "Grave";

namespace detail {

class MotorValidacion {
  protected:
    MotorValidacion();
    ~MotorValidacion();
    MotorValidacion(const MotorValidacion&) = delete;
    MotorValidacion& operator=(const MotorValidacion&) = delete;

  public:
    // ---- What the validator holds ---------------------------------------------

    // The relation tables ("KTI_...", "KTO_...", "KTP_036") and the
    // activity-code catalogue ("EPIGRAFES"); the main program sets its own
    // collection and fills it.
    const rt::CollectionPtr& colTablas() const { return m_colTablas; }
    void colTablas(rt::CollectionPtr p_colTablas) { m_colTablas = std::move(p_colTablas); }
    // The object manager every value is read and written through.
    const std::shared_ptr<gobj::clsgestorObjetos>& goGestorObjetos() const { return m_goGestorObjetos; }
    void goGestorObjetos(std::shared_ptr<gobj::clsgestorObjetos> p_GesObj) {
        m_goGestorObjetos = std::move(p_GesObj);
    }
    const std::string& strOBJ_DECLARANTE() const { return m_strOBJ_DECLARANTE; }
    void strOBJ_DECLARANTE(std::string_view p) { m_strOBJ_DECLARANTE = std::string(p); }
    const std::string& strOBJ_DECLARACION() const { return m_strOBJ_DECLARACION; }
    void strOBJ_DECLARACION(std::string_view p) { m_strOBJ_DECLARACION = std::string(p); }

    // Selects the incompatibility and the obligation table of colTablas by
    // their keys. False (after a box) when a key is missing; the other table
    // is still selected.
    bool booEstablecerTablas(std::string_view p_strInc, std::string_view p_strObl);

    // ---- Code lists (entries keyed "K_" + code, with "CODIGO", "DES_CAS",
    // "DES_EUS"); no box is ever shown ---------------------------------------

    // True when the street-type list has an entry for the code.
    bool booValidarSiglas(const rt::CollectionPtr& p_colSiglas, std::string_view p_strCod);
    // Looks a province up by its exact name in the language ("C" DES_CAS, "E"
    // DES_EUS), walking the keys "K_1" to "K_<count>": p_booCorrecta tells
    // whether it was found, p_lngCod takes its code. False when the walk
    // failed (a missing key, another language).
    bool booValidarProvincia(const rt::CollectionPtr& p_colProvincias, std::string_view p_strProv,
                             bool& p_booCorrecta, std::string_view p_strIdioma, int32_t& p_lngCod);
    // The same by position, an entry matching when its name begins with the
    // text given (the first such entry wins).
    bool booValidarPais(const rt::CollectionPtr& p_colPaises, std::string_view p_strPais, bool& p_booCorrecta,
                        std::string_view p_strIdioma, int32_t& p_lngCod);

    // True when the general validation library accepts the NIF or CIF.
    bool booNIFCorrecto(std::string_view p_strNif);

    // Builds the activity-code catalogue from the rows of LISTA_EPIGRAFES
    // (twelve values by position: CODIGO, EPI_PAN, TXT_CAS, TXT_EUS,
    // TXT_CAS_EXT, TXT_EUS_EXT, IVA_SIM, IVA_AGR, REN_MOD, IVA_COM_MIN,
    // PROPIO, EXENTO_IVA) and adds it to colTablas under "EPIGRAFES".
    bool booAlmacenarEpigrafes(const rt::CollectionPtr& p_colDatos);
    // Adds to colTablas under "EPIGRAFES" a catalogue another validator built
    // from the same rows without a failure, so that the rows are walked once
    // for both; the same box as booAlmacenarEpigrafes when it cannot be added.
    bool booAlmacenarCatalogoEpigrafes(const rt::CollectionPtr& p_colCatalogo);

    // Writes the grouped error list to "Errores.txt" in the library's folder
    // when it holds any error.
    bool booMostrarErrores(const rt::CollectionPtr& p_colErrores, const rt::CollectionPtr& p_colMensajes);
    // Whether any item of a grouped error list holds an error record.
    bool booExistenErrores(const rt::CollectionPtr& p_colErrores);

    // ---- Box tests on a DECLARACION instance (no box of their own) -------------

    bool booCasillaAfirmativa(std::string_view p_strCasilla, const rt::CollectionPtr& p_colDatos);
    bool booCasillaNegativa(std::string_view p_strCasilla, const rt::CollectionPtr& p_colDatos);
    bool booCasillaSinContestar(std::string_view p_strCasilla, const rt::CollectionPtr& p_colDatos);
    bool booCampoVacio(std::string_view p_strCampo, const rt::CollectionPtr& p_colDatos);

  protected:
    // ---- The engine's own operations ------------------------------------------

    bool booRecuperarIncompatibles(std::string_view p_strCampo, rt::CollectionPtr& p_colLista);
    bool booRecuperarObligatorios(std::string_view p_strCampo, rt::CollectionPtr& p_colLista);
    // Error 10 for every pair of incompatible boxes both answered "S".
    bool booIncompatibilidades(const rt::CollectionPtr& p_colDatos, const rt::CollectionPtr& p_colErrores,
                               std::string_view p_strObj);
    // Error 11 for every box required by a box answered "S" that holds "N" or
    // "_".
    bool booObligatorias(const rt::CollectionPtr& p_colDatos, const rt::CollectionPtr& p_colErrores,
                         std::string_view p_strObj);
    bool booCasillasRenMod(const rt::CollectionPtr& p_colDatos);
    bool booCasillasIvaSim(const rt::CollectionPtr& p_colDatos);
    bool booCasillasIvaAgr(const rt::CollectionPtr& p_colDatos);
    void voidAñadirError(int32_t p_lngCodigo, std::string_view p_strObjeto, std::string_view p_strTipo,
                         const rt::CollectionPtr& p_colErrores, std::string_view p_strCampo1 = {},
                         std::string_view p_strCampo2 = {});
    bool booCasillaVacia(std::string_view p_strCampo, const rt::CollectionPtr& p_colDatos);
    bool booCasillaCero(std::string_view p_strCampo, const rt::CollectionPtr& p_colDatos);
    // Error 1 for the first mandatory property (in definition order) that is
    // empty and has no modality or the modality of the model's last
    // character.
    bool booCamposObligatorios(std::string_view p_strObjeto, const rt::CollectionPtr& p_colDatos,
                               const rt::CollectionPtr& p_colErrores, std::string_view p_strModelo);
    // The flags of the declaration's activity code EPI_COD; the outputs keep
    // their values when the code is not in the catalogue.
    bool DefinirTipo(const rt::CollectionPtr& p_colDatos, bool& p_booSim, bool& p_booAgr, bool& p_booMod,
                     bool& p_booCom, bool* p_booExenIva);

    // ---- Reading values --------------------------------------------------------

    // The value of a property in its memory type; the empty text, 0 or the
    // amount 0 when the object manager cannot read it (it shows why).
    std::string Texto(std::string_view p_strObjeto, std::string_view p_strPropiedad,
                      const rt::CollectionPtr& p_Instancia);
    int32_t Entero(std::string_view p_strObjeto, std::string_view p_strPropiedad,
                   const rt::CollectionPtr& p_Instancia);
    rt::Currency Importe(std::string_view p_strObjeto, std::string_view p_strPropiedad,
                         const rt::CollectionPtr& p_Instancia);
    // The same reads that tell whether the value could be read.
    bool LeerTexto(std::string_view p_strObjeto, std::string_view p_strPropiedad,
                   const rt::CollectionPtr& p_Instancia, std::string& p_strValor);
    // Stores a value through the object manager; True when it was stored.
    bool Asignar(std::string_view p_strObjeto, std::string_view p_strPropiedad, const rt::Variant& p_valor,
                 const rt::CollectionPtr& p_Instancia);
    // The DECLARACION / DECLARANTE instance of a declaration's Datos; raises
    // when it is missing.
    rt::CollectionPtr Declaracion(const rt::CollectionPtr& p_Datos) const;
    rt::CollectionPtr Declarante(const rt::CollectionPtr& p_Datos) const;
    // Today as "yyyymmdd", from the runtime's clock.
    static std::string strHoy();
    // The object manager held; raises when there is none.
    gobj::clsgestorObjetos& Gestor() const;

    std::shared_ptr<gobj::clsgestorObjetos> m_goGestorObjetos;
    rt::CollectionPtr m_colTablas;
    std::string m_strOBJ_DECLARANTE;
    std::string m_strOBJ_DECLARACION;
    rt::CollectionPtr m_colIncompatibles;
    rt::CollectionPtr m_colObligatorios;
    rt::CollectionPtr m_colCatalogoEpigrafes;

  private:
    bool booRelacion(bool p_booIncompatible, const rt::CollectionPtr& p_colDatos,
                     const rt::CollectionPtr& p_colErrores, std::string_view p_strObj,
                     const char* p_strTitulo);
};

// The collection itself; raises "object not set" for a missing one.
const rt::CollectionPtr& Ref(const rt::CollectionPtr& p_col);
// The folder this library was loaded from.
std::string CarpetaBiblioteca();

}  // namespace detail
}  // namespace gesval
