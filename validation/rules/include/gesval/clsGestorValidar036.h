#pragma once
// The rules of form 036: every section of a declaration, annex record by
// annex record and as a whole, each broken rule recorded as an ErrorValidacion
// (see MotorValidacion.h) in the error collection the caller passes; which
// sections and annexes apply to a declarant; the questions asked before some
// screens open; the completion and the final check before printing; the
// activity-code catalogue.
//
// The main program creates one validator at start-up and keeps it:
//
//     auto validador = std::make_shared<gesval::clsGestorValidar036>();
//     validador->booInicializar(gestorObjetos, "DECLARANTE", "DECLARACION", "REPRESENTANTE");
//     validador->colTablas(tablas);             // the relation tables are loaded into it
//     validador->booAlmacenarEpigrafes(filas);  // the activity-code rows
//     validador->booEstablecerTablas("KTI_036", "KTO_036");
//
// and calls the rules with object instances (ValoresObjeto) or with the
// declaration's Datos (a collection holding the DECLARANTE and DECLARACION
// instances under the object names):
//
//     rt::CollectionPtr errores = rt::Collection::New();
//     if (!validador->booSituacionIRPF(datos, errores)) show(errores->ColAt(1));
//
// Yes/no boxes are text properties holding "S", "N" or "_" (unanswered).
// Every member traps its own run-time errors (an information box titled with
// its words); nothing is thrown to the caller.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "gesval/MotorValidacion.h"
#include "gobj/clsgestorObjetos.h"
#include "rt/collection.h"
#include "rt/object.h"

namespace gesval {

class clsGestorValidar036 : public rt::Object, protected detail::MotorValidacion {
  public:
    clsGestorValidar036();
    ~clsGestorValidar036() override;
    std::string TypeName() const override { return "clsGestorValidar036"; }

    using detail::MotorValidacion::colTablas;
    using detail::MotorValidacion::goGestorObjetos;
    using detail::MotorValidacion::strOBJ_DECLARACION;
    using detail::MotorValidacion::strOBJ_DECLARANTE;
    const std::string& strOBJ_REPRESENTANTE() const { return m_strOBJ_REPRESENTANTE; }
    void strOBJ_REPRESENTANTE(std::string_view p) { m_strOBJ_REPRESENTANTE = std::string(p); }

    // Takes the main program's object manager (shared, not copied) and the
    // object names of declarant, declaration header and representative.
    bool booInicializar(std::shared_ptr<gobj::clsgestorObjetos> p_GesObj, std::string_view p_strDecl,
                        std::string_view p_strCab, std::string_view p_strRepre);
    using detail::MotorValidacion::booEstablecerTablas;

    // ---- Declarant, census data, exporters, intra-community, change of address

    // p_colDatos: the DECLARANTE instance. p_booValRepre adds the rule that an
    // entity records its legal representative (error 27).
    bool booValidarDeclarante(const rt::CollectionPtr& p_colDatos, const rt::CollectionPtr& p_colErrores,
                              bool p_booValRepre);
    // "Otros datos censales". p_colDatos: Datos; p_strNif: the declarant's NIF;
    // p_strTipo: the declarant kind of strTipoABC.
    bool booValidarOtrosDatos(const rt::CollectionPtr& p_colDatos, std::string_view p_strNif,
                              const rt::CollectionPtr& p_colErrores, std::string_view p_strTipo);
    // Register of exporters. p_colDatos: Datos.
    bool booValidarExportador(const rt::CollectionPtr& p_colDatos, const rt::CollectionPtr& p_colErrores);
    // Register of intra-community operators. p_colDatos: Datos.
    bool booValidarOpIntra(const rt::CollectionPtr& p_colDatos, const rt::CollectionPtr& p_colErrores);
    // Change of fiscal and/or registered address. p_colDatos: Datos;
    // p_strModDomSocial becomes "S" when any old registered-office field is
    // filled.
    bool booValidarCambioDomicilio(const rt::CollectionPtr& p_colDatos, const rt::CollectionPtr& p_colErrores,
                                   std::string& p_strModDomSocial);
    // p_colDatos: the REPRESENTANTE instance.
    bool booValidarRepresentante(const rt::CollectionPtr& p_colDatos, const rt::CollectionPtr& p_colErrores);
    // Causes of the declaration. p_colDatos: the DECLARACION instance;
    // p_colDat (Datos) is not read.
    bool booValidarCausas(const rt::CollectionPtr& p_colDatos, const rt::CollectionPtr& p_colDat,
                          const rt::CollectionPtr& p_colErrores);

    using detail::MotorValidacion::booValidarPais;
    using detail::MotorValidacion::booValidarProvincia;
    using detail::MotorValidacion::booValidarSiglas;

    // ---- Tax situation sections (each takes Datos) ------------------------------

    bool booSituacionIRPF(const rt::CollectionPtr& p_colDatos, const rt::CollectionPtr& p_colErrores);
    // Also empties the exporters-register data when the declaration only asks
    // to leave that register.
    bool booSituacionIVA(const rt::CollectionPtr& p_Datos, const rt::CollectionPtr& p_colErrores);
    bool booSituacionSociedades(const rt::CollectionPtr& p_colAct, const rt::CollectionPtr& p_colErrores);

    // ---- Annex records: the DECLARACION instance, the record's instance --------

    bool booSocio(const rt::CollectionPtr& p_colDeclaracion, const rt::CollectionPtr& p_colSocio,
                  const rt::CollectionPtr& p_colErrores);
    bool booEntidad(const rt::CollectionPtr& p_colDeclaracion, const rt::CollectionPtr& p_colEntidad,
                    const rt::CollectionPtr& p_colErrores);
    bool booActividadFuera(const rt::CollectionPtr& p_colDeclaracion, const rt::CollectionPtr& p_colAct,
                           const rt::CollectionPtr& p_colErrores);
    bool booParticipe(const rt::CollectionPtr& p_colDeclaracion, const rt::CollectionPtr& p_colParticipe,
                      const rt::CollectionPtr& p_colErrores);

    // ---- Box tests on a DECLARACION instance ----------------------------------

    using detail::MotorValidacion::booCampoVacio;
    using detail::MotorValidacion::booCasillaAfirmativa;
    using detail::MotorValidacion::booCasillaNegativa;
    using detail::MotorValidacion::booCasillaSinContestar;
    using detail::MotorValidacion::booNIFCorrecto;

    // ---- Activity codes ------------------------------------------------------

    // The flags of the declaration's activity code (p_colDatos: the
    // DECLARACION instance); the outputs keep their values when the code is
    // not in the catalogue, which still answers True.
    bool booDefinirTipo(const rt::CollectionPtr& p_colDatos, bool& p_booSim, bool& p_booAgr, bool& p_booMod,
                        bool& p_booCom, bool& p_booExenIva);
    using detail::MotorValidacion::booAlmacenarCatalogoEpigrafes;
    using detail::MotorValidacion::booAlmacenarEpigrafes;
    using detail::MotorValidacion::booExistenErrores;
    using detail::MotorValidacion::booMostrarErrores;

    // ---- Declarant kind and legal form -------------------------------------------

    // "A" natural person, "B" entity (or an entity asking for its NIF), "C"
    // non-resident, "" undetermined. p_Declarante: the DECLARANTE instance.
    std::string strTipoABC(const rt::CollectionPtr& p_Declarante);
    // Copies the declarant's fiscal address into the census-data block of the
    // kind ("A" PFTE_, "B" PJTE_); any other kind copies nothing.
    bool booTraspasarOtrosDatosCensales(const rt::CollectionPtr& p_Datos, std::string_view p_strTipo);
    // True when the fiscal address (PRO of the DECLARANTE instance) is in the
    // home province.
    bool booDomFiscalArnelia(const rt::CollectionPtr& p_Datos);
    // True when the code is in the catalogue; p_strDes takes its Spanish short
    // description.
    bool booValidarEpigrafe(std::string_view p_strCodigo);
    bool booValidarEpigrafe(std::string_view p_strCodigo, std::string& p_strDes);

    // ---- Final check (p_Datos: Datos) ---------------------------------------------

    // True when the declaration may be printed. Otherwise p_intCodMsg is a
    // message code of the group "VAL", or, with p_booListaErr True, the error
    // code of the corporate-tax rules; p_intCancelado names the section (1 to
    // 5) that does not apply but holds data. p_colSocios and p_colParticipes
    // hold the declaration's SOCIO and PARTICIPE instances.
    bool booValidarDeclaracionDefinitiva(const rt::CollectionPtr& p_Datos, int16_t& p_intCodMsg,
                                         const rt::CollectionPtr& p_colSocios,
                                         const rt::CollectionPtr& p_colParticipes, bool& p_booListaErr,
                                         int16_t& p_intCancelado);

    // ---- Which sections and annexes apply (p_Datos: Datos) ----------------------

    bool booRellenarSocios(const rt::CollectionPtr& p_Datos);
    bool booRellenarParticipes(const rt::CollectionPtr& p_Datos);
    bool booRellenarActFuera(const rt::CollectionPtr& p_Datos);
    bool booRellenarIRPF(const rt::CollectionPtr& p_Datos);
    bool booRellenarIVA(const rt::CollectionPtr& p_Datos);
    bool booRellenarSociedades(const rt::CollectionPtr& p_Datos);
    bool booRellenarOtrosImpuestos(const rt::CollectionPtr& p_Datos);
    bool booRellenarRetenciones(const rt::CollectionPtr& p_Datos);

    bool booDeclarantePF(const rt::CollectionPtr& p_Datos);
    bool booDeclaranteComBienes(const rt::CollectionPtr& p_Datos);
    bool booDeclaranteSocCivil(const rt::CollectionPtr& p_Datos);
    bool booDeclaranteUTE(const rt::CollectionPtr& p_Datos);
    bool booDeclaranteOtrasAsociaciones(const rt::CollectionPtr& p_Datos);
    bool booDeclaranteSocMercantil(const rt::CollectionPtr& p_Datos);
    bool booDeclaranteNoResidente(const rt::CollectionPtr& p_Datos);
    bool booDeclaranteSocCooperativa(const rt::CollectionPtr& p_Datos);
    bool booDeclaranteComPropietarios(const rt::CollectionPtr& p_Datos);

    // ---- Questions (p_Datos: Datos) -------------------------------------------

    // Stores the large-company answer p_strValor ("S", "N" or "" when not
    // asked or cancelled); True when the declarant is taken as not being a
    // large company. p_booCambiado tells whether anything was stored.
    bool booNoGranEmpresa(const rt::CollectionPtr& p_Datos, std::string_view p_strValor, bool& p_booCambiado,
                          bool p_booCancelado);
    // Whether the large-company question (p_booGE True) or the member
    // question must be asked.
    bool booPreguntar(bool p_booGE, const rt::CollectionPtr& p_Datos);
    // Stores the member answer; True when it is "S".
    bool booMiembro(const rt::CollectionPtr& p_Datos, std::string_view p_strValor, bool& p_booCambiado,
                    bool p_booCancelado);

    // Answers "N" to the unanswered questions of the sections that apply and
    // empties SOC_OBL_DEC and RIC_RACT when their sections do not apply.
    void CompletarDeclaracion(const rt::CollectionPtr& p_Datos);

    // Error 9 when the name has too few words for the NIF (three for an
    // ordinary natural person, two otherwise).
    bool booValidarNombre(std::string_view p_strNom, std::string_view p_strNif, std::string_view p_strObjeto,
                          std::string_view p_strCampo, const rt::CollectionPtr& p_colErrores);
    // Error 30 when the phone, trimmed, has 1 to 8 characters.
    bool booValidarTelefono(std::string_view p_strObjeto, std::string_view p_strCampo,
                            const rt::CollectionPtr& p_Datos, const rt::CollectionPtr& p_colErrores);
    // Empties every field of section p_intCancelado (1 income tax, 2 VAT, 3
    // corporate tax, 4 withholdings, 5 other taxes).
    void DejarSinRellenarColeccion(int16_t p_intCancelado, const rt::CollectionPtr& p_Datos);

  private:
    // The annex records' identity check: error 7 on `p_strCampoNif` when the
    // NIF is not valid, otherwise the name rule on `p_strCampoNombre`.
    bool booNifYNombre(std::string_view p_strObjeto, std::string_view p_strNif, std::string_view p_strCampoNif,
                       std::string_view p_strNombre, std::string_view p_strCampoNombre,
                       const rt::CollectionPtr& p_colErrores);
    bool booPartidasOBLParticipe(const rt::CollectionPtr& p_colDeclaracion,
                                 const rt::CollectionPtr& p_colParticipe,
                                 const rt::CollectionPtr& p_colErrores, std::string_view p_strCampo1,
                                 std::string_view p_strCampo2);
    bool booTraspasarDatoCensal(const rt::CollectionPtr& p_Datos, std::string_view p_strOrigen,
                                std::string_view p_strDestino);
    bool booFechaEjercicioActual(std::string_view p_strFecha, bool p_booMayor);
    void ContestarNO(std::string_view p_strCampo, const rt::CollectionPtr& p_Datos);
    void VaciarCampo(std::string_view p_strCampo, const rt::CollectionPtr& p_Datos);
    bool booValidarImporte(std::string_view p_strCampo, const rt::CollectionPtr& p_Datos,
                           const rt::CollectionPtr& p_colErrores);
    bool booColeccionSinRellenar(const rt::CollectionPtr& p_colCampos, const rt::CollectionPtr& p_colDatos);
    bool booSolicitaNif(std::string_view p_strNif);
    bool booAlgunDatoCensal(const rt::CollectionPtr& p_colDatos);
    bool booAlgunDatoCambioDomSocial(const rt::CollectionPtr& p_colDatos);

    // One legal-form predicate: the answer for a NIF being requested and the
    // answer for an own NIF, from the declarant's values.
    struct DatosForma;
    bool booFormaJuridica(const rt::CollectionPtr& p_Datos, const char* p_strTitulo, bool p_booAsociacion,
                          bool (*p_Solicitado)(const DatosForma&), bool (*p_Propio)(const DatosForma&));
    // Sum of CUOTA_PAR of the records of a collection of instances.
    rt::Currency SumaCuotas(std::string_view p_strObjeto, const rt::CollectionPtr& p_colRegistros);
    // The first four digits of the activity code are 1860, 1861 or 1862.
    bool booGrupo1860(const rt::CollectionPtr& p_colDeclaracion);
    // The section field list of a section number; nullptr for another number.
    rt::CollectionPtr ListaSeccion(int16_t p_intSeccion) const;

    std::string m_strOBJ_REPRESENTANTE;
    rt::CollectionPtr m_colCamposIRPF;
    rt::CollectionPtr m_colCamposIVA;
    rt::CollectionPtr m_colCamposSociedades;
    rt::CollectionPtr m_colCamposRetenciones;
    rt::CollectionPtr m_colCamposOtrosImpuestos;
};

}  // namespace gesval
