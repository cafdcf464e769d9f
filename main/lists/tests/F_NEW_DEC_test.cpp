// F_NEW_DEC: the name of a new declaration. A blank name is refused and the
// dialog stays; a name is stored trimmed and in upper case as a model 036
// declaration of 2004 with the moment of the accept, in the six rows of a
// declaration; a name the declarant already uses is refused by the
// database, and the dialog closes with nothing new; Enter only moves on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Escenario.h"
#include "hq/clsDeclarante.h"
#include "ui/registry.h"
#include "ui/testing/driver.h"

namespace {

using escenario::Lista;
using ui::test::D;

class NuevaDeclaracion : public escenario::Escenario {
  protected:
    void SetUp() override {
        Escenario::SetUp();
        Declarante("12345678Z", "GARCIA LOPEZ ANA");
        Declarante("87654321X", "PEREZ RUIZ JUAN");
    }

    // The dialog on the stored declarant, as the declaration list shows it;
    // `guion` runs while it is up.
    ui::FormRef Mostrar(const std::string& nif, const std::function<void(ui::qt::Form&)>& guion) {
        rt::CollectionPtr declarante = rt::Collection::New();
        EXPECT_TRUE(hq::clsDeclarante().booBAS_MEM(declarante, nif)) << escenario::Cajas();
        ui::FormRef dialogo = ui::CreateForm("F_NEW_DEC");
        dialogo->Let("strIdioma", "C");
        dialogo->Get("Datos").Col()->Add(declarante, "DECLARANTE");
        D().ExpectModal("F_NEW_DEC", guion);
        dialogo->Show(ui::vbModal);
        return dialogo;
    }
    static void Escribir(ui::qt::Form& f, const std::string& nombre) {
        D().Type(D().Find(f, "txt", 0), nombre);
        D().Click(D().Find(f, "cmd", 0));
    }
    Lista Cabeceras() const {
        return Filas("SELECT [NIF], [NOMBRE_DECLARACION], [MODELO], [EJERCICIO], [FECHA], [HORA] FROM [CABECERA] "
                     "ORDER BY [NIF], [NOMBRE_DECLARACION]");
    }
};

TEST_F(NuevaDeclaracion, ANameIsStoredTrimmedInUpperCaseWithTheSixRows) {
    ui::FormRef dialogo = Mostrar("12345678Z", [&](ui::qt::Form& f) {
        EXPECT_EQ(D().Read(D().Find(f, "lblDat", 0), "Caption").ToStr(), "12345678Z  GARCIA LOPEZ ANA");
        EXPECT_EQ(f.Get("Caption").ToStr(), "Nueva declaración");
        Escribir(f, " alta 2004 ");
    });
    EXPECT_TRUE(dialogo->Get("booAceptar").ToBool()) << escenario::Cajas();
    EXPECT_EQ(Cabeceras(), (Lista{"12345678Z|ALTA 2004|036|2004|15/03/2004|10:30:00"}));
    for (const char* tabla : {"DATOS_DEC", "DATOS_DEC_BIS", "OTR_DAT_CEN", "OPER_INTRA", "CAMBIOS_DOM"})
        EXPECT_EQ(Filas(std::string("SELECT [NIF], [NOMBRE_DECLARACION] FROM [") + tabla + "]"),
                  (Lista{"12345678Z|ALTA 2004"}))
            << tabla;
    // The caller takes the stored declaration from the dialog's Datos.
    rt::CollectionPtr declaracion = dialogo->Get("Datos").Col()->Col("DECLARACION");
    EXPECT_EQ(declaracion->Item("NOMBRE_DECLARACION").ToStr(), "ALTA 2004");
    EXPECT_EQ(escenario::Cajas(), "");
}

TEST_F(NuevaDeclaracion, ABlankNameIsRefusedAndTheDialogStays) {
    ui::FormRef dialogo = Mostrar("12345678Z", [&](ui::qt::Form& f) {
        Escribir(f, "   ");
        EXPECT_TRUE(f.Loaded());
        EXPECT_EQ(escenario::Cajas(), "[Nueva declaración] Debe indicar el nombre de la declaración.\n");
        D().Click(D().Find(f, "cmd", 1));
    });
    EXPECT_FALSE(dialogo->Get("booAceptar").ToBool());
    EXPECT_EQ(Contar("CABECERA"), 0);
}

TEST_F(NuevaDeclaracion, ANameTheDeclarantUsesIsRefusedAnotherDeclarantMayUseIt) {
    Mostrar("12345678Z", [&](ui::qt::Form& f) { Escribir(f, "ALTA 2004"); });
    // Another spelling of the same name is the same name.
    ui::FormRef segundo = Mostrar("12345678Z", [&](ui::qt::Form& f) {
        Escribir(f, "Alta 2004");
        EXPECT_FALSE(f.Loaded());
    });
    EXPECT_FALSE(segundo->Get("booAceptar").ToBool());
    EXPECT_EQ(escenario::Cajas(),
              "[Arneliako Kontseilua] Ya existe una declaración con ese nombre para este declarante.\n");
    ui::FormRef otro = Mostrar("87654321X", [&](ui::qt::Form& f) { Escribir(f, "alta 2004"); });
    EXPECT_TRUE(otro->Get("booAceptar").ToBool());
    EXPECT_EQ(Cabeceras(), (Lista{"12345678Z|ALTA 2004|036|2004|15/03/2004|10:30:00",
                                  "87654321X|ALTA 2004|036|2004|15/03/2004|10:30:00"}));
}

TEST_F(NuevaDeclaracion, EnterMovesOnAndCancelStoresNothing) {
    ui::FormRef dialogo = Mostrar("12345678Z", [&](ui::qt::Form& f) {
        D().Type(D().Find(f, "txt", 0), "ALTA");
        D().Key(ui::test::Key::Enter);
        D().Settle();
        EXPECT_TRUE(f.Loaded());
        EXPECT_EQ(Contar("CABECERA"), 0);
        D().Click(D().Find(f, "cmd", 1));
    });
    EXPECT_FALSE(dialogo->Get("booAceptar").ToBool());
    EXPECT_EQ(Contar("CABECERA"), 0);
    EXPECT_EQ(escenario::Cajas(), "");
}

}  // namespace
