#pragma once
// The annex records of a model 036 declaration, one class per kind, all of
// one pattern:
//
//   class               object        key       person connection    record connection     print
//   clsSocio            "SOCIO"       NIF       DEC_DATOS_SOCPER     DEC_DATOS_SOCIO       "R12"
//   clsParticipe        "PARTICIPE"   NIF       DEC_DATOS_PARPER     DEC_DATOS_PARTICIPE   "R13"
//   clsActividadFuera   "ACTIVIDAD"   AE_EPI    (none)               DEC_DATOS_ACT         "R14"
//   clsEntidad          "ENTIDAD"     ENT_NIF   DEC_DATOS_ENTPER     DEC_DATOS_ENT         "R15"
//
// The person connection writes the person data of the NIF (the row of
// PERSONAS every role of that NIF shares), the record connection the annex
// record of the declaration.
//
//     hq::clsSocio socio;
//     rt::CollectionPtr valores = rt::Collection::New();
//     if (socio.booBAS_MEM(valores, declaracion, declarante, nif)) ...
//     rt::CollectionPtr datos = rt::Collection::New();
//     datos->Add(valores, "SOCIO");
//     datos->Add(declaracion, "DECLARACION");
//     datos->Add(declarante, "DECLARANTE");
//     socio.booMEM_BAS(datos, false, false, strIdioma);
//
// The classes keep nothing between calls and work with the global managers.
// A store and a deletion are each one transaction: a failure leaves both
// rows as they were. Every member traps its run-time errors, shows them in
// an information box titled with its words ("(Socio) MEM->BAS" and so on)
// and answers False.

#include <string>
#include <string_view>

#include "rt/collection.h"

namespace hq {

struct DefinicionAnexo;

// What the four classes share; the summary and the lists ask any of them
// for an empty record through booNUEVO.
class clsRegistroAnexo {
  public:
    virtual ~clsRegistroAnexo() = default;

    // Empties the record and fills it with its object's defaults; the
    // collection object stays the same.
    virtual bool booNUEVO(rt::CollectionPtr& p_Datos);
    // Loads the stored record of the key (upper-cased and trimmed) of the
    // declaration into `p_Datos`, which first gets the defaults: the person
    // data, then the annex record. A blank key answers True with the
    // defaults; a missing row answers False.
    bool booBAS_MEM(rt::CollectionPtr& p_Datos, rt::CollectionPtr& p_Declaracion,
                    rt::CollectionPtr& p_Declarante, std::string_view p_strClave);
    // Deletes the annex record whose values `p_Datos` holds and, when no role
    // holds the NIF any more, its person data.
    bool booELIMINAR(rt::CollectionPtr& p_Datos, rt::CollectionPtr& p_Declaracion,
                     rt::CollectionPtr& p_Declarante, std::string_view p_strIdioma);
    // The record's check of form 036 (`p_Datos` holds the record, DECLARACION
    // and DECLARANTE); on False `p_strMensaje` holds the first error's text
    // and `p_strProp` the property to focus.
    bool booValidar(rt::CollectionPtr& p_Datos, std::string& p_strProp, std::string_view p_strIdioma,
                    std::string& p_strMensaje);
    // Appends the record's print line; one that cannot be built answers
    // False and appends nothing.
    bool booMEM_IMP(rt::CollectionPtr& p_Datos, rt::CollectionPtr& p_colRegistros);

  protected:
    explicit clsRegistroAnexo(const DefinicionAnexo& p_Definicion) : m_Definicion(p_Definicion) {}
    // Stores the record held in `p_Datos` (with DECLARACION and DECLARANTE):
    // the person data (inserted when `p_booAltaPersona`), then the annex
    // record (inserted when `p_booAlta`); a record the declaration holds
    // already shows the class's "CLS" message.
    bool booGrabar(rt::CollectionPtr& p_Datos, bool p_booAlta, bool p_booAltaPersona,
                   std::string_view p_strIdioma);

  private:
    const DefinicionAnexo& m_Definicion;
};

class clsSocio : public clsRegistroAnexo {
  public:
    clsSocio();
    bool booMEM_BAS(rt::CollectionPtr& p_Datos, bool p_booAlta, bool p_booAltaPersona,
                    std::string_view p_strIdioma) {
        return booGrabar(p_Datos, p_booAlta, p_booAltaPersona, p_strIdioma);
    }
};

class clsParticipe : public clsRegistroAnexo {
  public:
    clsParticipe();
    bool booMEM_BAS(rt::CollectionPtr& p_Datos, bool p_booAlta, bool p_booAltaPersona,
                    std::string_view p_strIdioma) {
        return booGrabar(p_Datos, p_booAlta, p_booAltaPersona, p_strIdioma);
    }
};

// An activity carried on outside the home territory has no person data.
class clsActividadFuera : public clsRegistroAnexo {
  public:
    clsActividadFuera();
    bool booMEM_BAS(rt::CollectionPtr& p_Datos, bool p_booAlta, std::string_view p_strIdioma) {
        return booGrabar(p_Datos, p_booAlta, false, p_strIdioma);
    }
};

class clsEntidad : public clsRegistroAnexo {
  public:
    clsEntidad();
    bool booMEM_BAS(rt::CollectionPtr& p_Datos, bool p_booAlta, bool p_booAltaPersona,
                    std::string_view p_strIdioma) {
        return booGrabar(p_Datos, p_booAlta, p_booAltaPersona, p_strIdioma);
    }
};

}  // namespace hq
