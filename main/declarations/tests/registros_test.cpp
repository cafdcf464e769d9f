// Loading stored records, the person look-ups of the person screens, and the
// messages of a failed check.
#include <gtest/gtest.h>

#include <functional>

#include "Instalacion.h"
#include "gesval/clsGestorValidar037.h"
#include "hq/HQ036_MAIN_registros.h"
#include "hq/VarGlobal.h"
#include "hq/clsAnexos.h"
#include "hq/clsDeclaracion.h"
#include "hq/clsDeclarante.h"
#include "hq/clsRepresentante.h"

namespace prueba {
namespace {

namespace M = hq::HQ036_MAIN;

class Registros : public Entorno {
  protected:
    void SetUp() override {
        Entorno::SetUp();
        d = CargarDeclaracion("declaracion_036.txt");
        Grabar(d);
    }
    Declaracion d;
};

TEST_F(Registros, APersonLookUpFillsTheRoleFromTheStoredPerson) {
    using Busqueda = bool (*)(std::string&, rt::CollectionPtr);
    struct Caso {
        const char* objeto;
        const char* propiedadNif;
        const char* propiedadNombre;
        Busqueda busqueda;
        const char* nifGuardado;
        const char* nombreGuardado;
    };
    const Caso casos[] = {
        {"DECLARANTE", "NIF", "NOM", &M::booRecuperarPersonaDeclarante, "E48123459", "HERMANOS IBÁÑEZ C.B."},
        {"REPRESENTANTE", "NIF", "NOM", &M::booRecuperarPersonaRepresentante, "12345678Z",
         "IBÁÑEZ GARCÍA, JUAN"},
        {"SOCIO", "NIF", "NOM", &M::booRecuperarPersonaSocio, "30567890Q", "IBÁÑEZ GARCÍA, MARÍA"},
        {"PARTICIPE", "NIF", "NOM", &M::booRecuperarPersonaParticipe, "72456789G", "ORTIZ LASA, ANA"},
        // A person stored under another role is found all the same.
        {"ENTIDAD", "ENT_NIF", "ENT_NOMBRE", &M::booRecuperarPersonaEntidad, "E48123459",
         "HERMANOS IBÁÑEZ C.B."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.objeto);
        // Blanks only: nothing is asked and nothing is added.
        rt::CollectionPtr datos = rt::Collection::New();
        std::string nif = "   ";
        EXPECT_FALSE(c.busqueda(nif, datos));
        EXPECT_EQ(datos->Count(), 0);

        // Not stored: a new instance with its defaults and the NIF as typed.
        nif = "99999999R ";
        EXPECT_FALSE(c.busqueda(nif, datos));
        ASSERT_EQ(datos->Count(), 1);
        rt::CollectionPtr vacia = Nueva(c.objeto);
        Fijar(vacia, c.objeto, c.propiedadNif, "99999999R ");
        EXPECT_EQ(Valores(datos->Col(c.objeto), c.objeto), Valores(vacia, c.objeto));

        // Stored: the person's data in the same instance; what the person
        // connection does not map keeps its value.
        rt::CollectionPtr instancia = datos->Col(c.objeto);
        if (std::string(c.objeto) == "SOCIO") Fijar(instancia, c.objeto, "CUOTA_PAR", "10");
        nif = c.nifGuardado;
        EXPECT_TRUE(c.busqueda(nif, datos));
        EXPECT_EQ(datos->Col(c.objeto), instancia);
        EXPECT_EQ(rt::CStr(instancia->Item(c.propiedadNombre)), c.nombreGuardado);
        if (std::string(c.objeto) == "SOCIO") {
            EXPECT_EQ(instancia->Item("CUOTA_PAR").Cur().ToString(), "10");
        }

        // Without a collection the answer alone.
        EXPECT_TRUE(c.busqueda(nif, nullptr));

        // A collection that holds other instances but not the role's fails.
        rt::CollectionPtr ajena = rt::Collection::New();
        ajena->Add(Nueva("DECLARACION"), "DECLARACION");
        dpx::test::Boxes()->Clear();
        EXPECT_FALSE(c.busqueda(nif, ajena));
        EXPECT_GE(dpx::test::Boxes()->Count(), 1u);
    }
}

TEST_F(Registros, ALoadStopsAtTheFirstMissingRowKeepingWhatItRead) {
    // A person row without a declarant row: the person data are read.
    Ejecutar("DELETE FROM [REPRESENTANTES]");
    Ejecutar("DELETE FROM [DECLARANTES]");
    rt::CollectionPtr declarante = rt::Collection::New();
    EXPECT_FALSE(hq::clsDeclarante().booBAS_MEM(declarante, "E48123459"));
    EXPECT_EQ(rt::CStr(declarante->Item("NOM")), "HERMANOS IBÁÑEZ C.B.");
    // A blank NIF is a new declarant.
    EXPECT_TRUE(hq::clsDeclarante().booBAS_MEM(declarante, "  "));
    EXPECT_EQ(Valores(declarante, "DECLARANTE"), Valores(Nueva("DECLARANTE"), "DECLARANTE"));

    // No representative: a new one with its defaults.
    rt::CollectionPtr representante = rt::Collection::New();
    rt::CollectionPtr suyo = d.De("DECLARANTE");
    EXPECT_FALSE(hq::clsRepresentante().booBAS_MEM(representante, suyo));
    EXPECT_EQ(Valores(representante, "REPRESENTANTE"), Valores(Nueva("REPRESENTANTE"), "REPRESENTANTE"));
}

TEST_F(Registros, ADeclarationWithoutItsThirdRowLoadsTheFirstTwoOnly) {
    Ejecutar("DELETE FROM [DATOS_DEC_BIS]");
    rt::CollectionPtr datos = rt::Collection::New();
    rt::CollectionPtr declarante = d.De("DECLARANTE");
    EXPECT_FALSE(hq::clsDeclaracion().booBAS_MEM(datos, declarante, "ALTA 2004"));
    rt::CollectionPtr declaracion = datos->Col("DECLARACION");
    EXPECT_EQ(rt::CStr(declaracion->Item("EPI_DES")), "CONSTRUCCIÓN COMPLETA");  // header
    EXPECT_EQ(rt::CStr(declaracion->Item("IVA_RG")), "S");                       // second row
    EXPECT_EQ(rt::CStr(declaracion->Item("PJTE_VIA")), "");                      // not read
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);

    // A blank name is a new declaration of the declarant given.
    datos = rt::Collection::New();
    EXPECT_TRUE(hq::clsDeclaracion().booBAS_MEM(datos, declarante, " "));
    EXPECT_EQ(datos->Col("DECLARANTE"), declarante);
    EXPECT_EQ(Valores(datos->Col("DECLARACION"), "DECLARACION"),
              Valores(Nueva("DECLARACION"), "DECLARACION"));
}

TEST_F(Registros, AnAnnexRecordIsFoundByItsKeyTypedAnyHowAndNeedsItsPerson) {
    rt::CollectionPtr declaracion = d.De("DECLARACION");
    rt::CollectionPtr declarante = d.De("DECLARANTE");
    rt::CollectionPtr socio = rt::Collection::New();
    ASSERT_TRUE(hq::clsSocio().booBAS_MEM(socio, declaracion, declarante, " 30567890q "));
    EXPECT_EQ(Valores(socio, "SOCIO"), Valores(d.anexos.at("SOCIO")[1], "SOCIO"));

    // The same collection object is refilled, with the defaults for a blank key.
    rt::CollectionPtr misma = socio;
    EXPECT_TRUE(hq::clsSocio().booBAS_MEM(socio, declaracion, declarante, "  "));
    EXPECT_EQ(socio, misma);
    EXPECT_EQ(Valores(socio, "SOCIO"), Valores(Nueva("SOCIO"), "SOCIO"));

    // Without its person row the record is not read.
    Ejecutar("DELETE FROM [PERSONAS] WHERE [NIF] = '30567890Q'");
    EXPECT_FALSE(hq::clsSocio().booBAS_MEM(socio, declaracion, declarante, "30567890Q"));
    EXPECT_EQ(socio->Item("CUOTA_PAR").Cur().ToString(), "0");
}

// ---- Messages of a failed check ----------------------------------------------------------

class Mensajes : public Entorno {};

TEST_F(Mensajes, TheFirstErrorOfACheckBecomesTheMessage) {
    // Form 037 with an obligation: ticking the change of data asks for the
    // start of activity too (error 11, naming both boxes).
    const rt::CollectionPtr& tablas = hq::VarGlobal::objGestorValidar037->colTablas();
    auto incompatibles = rt::Collection::New();
    incompatibles->Add(rt::Collection::New(), "RELACION");
    auto obligatorias = rt::Collection::New();
    obligatorias->Add(rt::Collection::New(), "RELACION");
    obligatorias->Add(rt::Items({"INI_DEC"}), "MOD_DATOS");
    tablas->Add(incompatibles, "KTI_037");
    tablas->Add(obligatorias, "KTO_037");
    ASSERT_TRUE(hq::VarGlobal::objGestorValidar037->booEstablecerTablas("KTI_037", "KTO_037"));
    const Declaracion d = CargarDeclaracion("declaracion_037.txt");
    rt::CollectionPtr datos = d.datos;

    struct Caso {
        const char* mod_datos;
        const char* idioma;
        const char* propiedad;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"S", "C", "MOD_DATOS", "Si marca la casilla 12 debe marcar también la casilla 10"},
        {"S", "E", "MOD_DATOS", "12. laukia markatzen baduzu, 10. laukia ere markatu behar duzu."},
        // Another error names its property by its caption.
        {"N", "C", "MOD_DATOS",
         "La declaración censal simplificada (modelo 037) sólo se presenta por modificación de datos; marque "
         "la "
         "casilla:\nModificación de datos consignados en declaración anterior, o modificación de "
         "obligaciones "
         "periódicas"},
    };
    for (const Caso& c : casos) {
        Fijar(d.De("DECLARACION"), "DECLARACION", "MOD_DATOS", c.mod_datos);
        std::string propiedad, mensaje, aux;
        EXPECT_FALSE(hq::clsDeclaracion().booValidar(datos, propiedad, c.idioma, "F_DEC_037", mensaje, aux));
        EXPECT_EQ(propiedad, c.propiedad);
        EXPECT_EQ(mensaje, c.mensaje) << c.mod_datos << " " << c.idioma;
    }
    tablas->Remove("KTI_037");
    tablas->Remove("KTO_037");

    // Screens without checks, and names in another case, pass untouched.
    for (const char* pantalla : {"F_IVA1", "F_RETEN", "F_OTR_IMP", "F_NINGUNA", "f_dec_037"}) {
        std::string propiedad = "sin tocar", mensaje = "sin tocar", aux;
        EXPECT_TRUE(hq::clsDeclaracion().booValidar(datos, propiedad, "C", pantalla, mensaje, aux))
            << pantalla;
        EXPECT_EQ(propiedad + mensaje, "sin tocarsin tocar") << pantalla;
    }
}

TEST_F(Mensajes, ARecordsMessageUsesTheCaptionsOfItsOwnObject) {
    const Declaracion d = CargarDeclaracion("declaracion_036.txt");
    rt::CollectionPtr representante = d.De("REPRESENTANTE");
    Fijar(representante, "REPRESENTANTE", "NIF", "12345678A");
    rt::CollectionPtr datos = d.datos;
    std::string propiedad, mensaje;
    EXPECT_FALSE(hq::clsRepresentante().booValidar(datos, propiedad, "C", mensaje));
    EXPECT_EQ(propiedad, "NIF");
    EXPECT_NE(mensaje.find(":\nNIF"), std::string::npos) << mensaje;
}

}  // namespace
}  // namespace prueba
