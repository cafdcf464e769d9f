// The annex lists of model 036 and their record screens on the
// installation's data, driven as the user drives them: the partner and
// participant lists (over stand-ins of their record screens), annex 4 with
// its outside activities and entities, and the annex list working on the
// summary's own declaration while section screens come and go.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Escenario.h"
#include "FormularioDatos.h"
#include "Sustitutas.h"
#include "hq/HQ036_MAIN_secciones.h"
#include "hq/clsAnexos.h"
#include "rt/msgbox.h"
#include "rt/strings.h"
#include "ui/registry.h"
#include "ui/testing/driver.h"

namespace escenario {
namespace {

using ui::test::D;

// A natural person starting an activity in the home province who also
// works outside it: annex 4 is required.
const std::map<std::string, std::string> kFuera = {
    {"DECLARACION.INI_DEC", "S"},      {"DECLARACION.INI_FECHA", "01/03/2004"},
    {"DECLARACION.EPI_COD", "165600"}, {"DECLARACION.EPI_PAN", "165600"},
    {"DECLARACION.EPI_DES", "C. MENOR BIENES USADOS"},
    {"DECLARACION.MARCA_NQV", "N"},    {"DECLARACION.PF_MIEMBRO", "N"}};
const std::map<std::string, std::string> kEmpresa = {{"DECLARANTE.NIF", "B48000004"},
                                                     {"DECLARANTE.NOM", "NUEVA EMPRESA SL"}};

class Anexos : public Entorno {
  protected:
    void SetUp() override {
        Entorno::SetUp();
        for (const char* nombre : {"F_SOCIO", "F_PARTICIPE"}) Sustituta::Registrar(nombre);
    }
    void TearDown() override {
        for (ui::Form* f : ui::Forms())
            if (f->Loaded() && rt::Right(f->Name(), 6) == "_LISTA") f->Unload();
        Entorno::TearDown();
    }

    // Opens a list as the summary opens it: the declaration's instances and
    // an empty record of each object.
    ui::qt::Form& AbrirLista(const std::string& lista, const rt::CollectionPtr& datos,
                             std::initializer_list<std::pair<const char*, hq::clsRegistroAnexo*>> registros,
                             const std::string& idioma = "C") {
        ventana = ui::CreateForm(lista);
        rt::CollectionPtr d = hq::FormularioDatos::Datos(*ventana);
        d->Add(datos->Item("DECLARANTE"), "DECLARANTE");
        d->Add(datos->Item("DECLARACION"), "DECLARACION");
        for (const auto& [objeto, clase] : registros) {
            rt::CollectionPtr registro = rt::Collection::New();
            clase->booNUEVO(registro);
            d->Add(rt::Variant(registro), objeto);
        }
        ventana->Let("strIdioma", idioma);
        ventana->Let("strTitCabecera", std::string("12345678Z  GARCIA LOPEZ ANA"));
        ventana->Show(ui::vbModeless);
        return dynamic_cast<ui::qt::Form&>(*ventana);
    }
    static std::string Celda(ui::qt::Form& f, const std::string& rejilla, int fila, int columna) {
        return D().Find(f, rejilla).Get("TextMatrix", {fila, columna}).ToStr();
    }
    static std::string Seleccionada(ui::qt::Form& f, const std::string& rejilla) {
        return Celda(f, rejilla, D().Read(D().Find(f, rejilla), "RowSel").ToLng(), 0);
    }

    ui::FormRef ventana;
};

// ---- Partners and participants ------------------------------------------------------------

struct Lista {
    const char* nombre;
    const char* objeto;
    const char* pantalla;
    const char* rejilla;
    const char* tabla;
    const char* tituloCas;
    const char* tituloEus;
    const char* pregunta;
    const char* nif1;
    const char* nif2;
};
const Lista kListas[] = {
    {"F_SOCIOS_LISTA", "SOCIO", "F_SOCIO", "grdSocios", "SOCIOS", "Borrar socio", "Bazkide ezabatu",
     "¿Desea borrar el socio seleccionado?", "11111111H", "22222222J"},
    {"F_PARTICIPES_LISTA", "PARTICIPE", "F_PARTICIPE", "grdParticipes", "PARTICIPES", "Borrar partícipe",
     "Partaidea ezabatu", "¿Desea borrar el partícipe seleccionado?", "33333333P", "44444444A"},
};

// Stores a record on the stand-in screen as the record screen would.
void GrabarRegistro(Sustituta& s, const Lista& l, const std::string& nif, const std::string& nombre) {
    std::unique_ptr<hq::clsRegistroAnexo> clase;
    if (std::string(l.objeto) == "SOCIO") clase = std::make_unique<hq::clsSocio>();
    else clase = std::make_unique<hq::clsParticipe>();
    rt::CollectionPtr registro = rt::Collection::New();
    clase->booNUEVO(registro);
    rt::CollectionPtr datos = rt::Collection::New();
    datos->Add(rt::Variant(registro), l.objeto);
    datos->Add(s.Datos->Item("DECLARACION"), "DECLARACION");
    datos->Add(s.Datos->Item("DECLARANTE"), "DECLARANTE");
    Fijar(datos, l.objeto, "NIF", nif);
    Fijar(datos, l.objeto, "NOM", nombre);
    if (std::string(l.objeto) == "SOCIO") {
        ASSERT_TRUE(static_cast<hq::clsSocio&>(*clase).booMEM_BAS(datos, true, true, "C")) << Cajas();
    } else {
        ASSERT_TRUE(static_cast<hq::clsParticipe&>(*clase).booMEM_BAS(datos, true, true, "C")) << Cajas();
    }
    s.Datos = datos;
    s.Devolver();
}

TEST_F(Anexos, PartnerAndParticipantListsCreateSelectAndDelete) {
    rt::CollectionPtr datos = NuevaDeclaracion(kEmpresa);
    hq::clsSocio socio;
    for (const Lista& l : kListas) {
        SCOPED_TRACE(l.nombre);
        dpx::test::Boxes()->Clear();
        ui::qt::Form& f = AbrirLista(l.nombre, datos, {{l.objeto, &socio}});
        EXPECT_EQ(Leer(f, "lblDat", 0, "Caption").ToStr(), "12345678Z  GARCIA LOPEZ ANA");
        // No record: one blank line, nothing to modify or delete.
        EXPECT_EQ(D().Read(D().Find(f, l.rejilla), "Rows").ToLng(), 2);
        EXPECT_FALSE(Leer(f, "cmd", 1, "Enabled").ToBool());
        EXPECT_FALSE(Leer(f, "cmd", 2, "Enabled").ToBool());
        D().DoubleClick(D().Find(f, l.rejilla), 1, 1);
        EXPECT_EQ(D().PendingModals(), 0u);

        for (const auto& [nif, nombre] : {std::pair{l.nif1, "PRIMERO"}, std::pair{l.nif2, "SEGUNDO"}}) {
            D().ExpectModal(l.pantalla, [&, n = nif, m = nombre](ui::qt::Form& p) {
                EXPECT_EQ(Sustituta::De(p).Datos->Count(), 2);
                GrabarRegistro(Sustituta::De(p), l, n, m);
            });
            D().Click(D().Find(f, "cmd", 0));
            EXPECT_EQ(Seleccionada(f, l.rejilla), nif);
        }
        EXPECT_TRUE(Leer(f, "cmd", 1, "Enabled").ToBool());
        // Modify hands over the stored record; cancelled, the row stays.
        D().ExpectModal(l.pantalla, [&](ui::qt::Form& p) {
            EXPECT_EQ(Valor(Sustituta::De(p).Datos, l.objeto, "NIF"), l.nif2);
            Sustituta::De(p).Cerrar();
        });
        D().Click(D().Find(f, "cmd", 1));
        EXPECT_EQ(Seleccionada(f, l.rejilla), l.nif2);

        D().AnswerBox(rt::vbNo);
        D().Click(D().Find(f, "cmd", 2));
        ASSERT_EQ(dpx::test::Boxes()->Count(), 1u) << Cajas();
        EXPECT_EQ(dpx::test::Boxes()->Last().title, l.tituloCas);
        EXPECT_EQ(dpx::test::Boxes()->Last().prompt, l.pregunta);
        EXPECT_EQ(dpx::test::Boxes()->Last().style, rt::vbQuestion | rt::vbYesNo);
        EXPECT_EQ(Fila(std::string("SELECT COUNT(*) FROM [") + l.tabla + "]"), "2");
        D().AnswerBox(rt::vbYes);
        D().Click(D().Find(f, "cmd", 2));
        EXPECT_EQ(Fila(std::string("SELECT [NIF] FROM [") + l.tabla + "]"), l.nif1);
        EXPECT_EQ(Seleccionada(f, l.rejilla), l.nif1);
        D().Click(D().Find(f, "cmd", 4));
        EXPECT_FALSE(f.Loaded());
    }
}

TEST_F(Anexos, PartnerAndParticipantListsInBasque) {
    rt::CollectionPtr datos = NuevaDeclaracion(kEmpresa);
    hq::clsSocio socio;
    for (const Lista& l : kListas) {
        SCOPED_TRACE(l.nombre);
        dpx::test::Boxes()->Clear();
        ui::qt::Form& f = AbrirLista(l.nombre, datos, {{l.objeto, &socio}}, "E");
        EXPECT_EQ(Leer(f, "cmd", 0, "Caption").ToStr(), "&Berria");
        D().ExpectModal(l.pantalla, [&](ui::qt::Form& p) {
            EXPECT_EQ(Sustituta::De(p).strIdioma, "E");
            GrabarRegistro(Sustituta::De(p), l, l.nif1, "PRIMERO");
        });
        D().Click(D().Find(f, "cmd", 0));
        D().AnswerBox(rt::vbYes);
        D().Click(D().Find(f, "cmd", 2));
        ASSERT_EQ(dpx::test::Boxes()->Count(), 1u) << Cajas();
        EXPECT_EQ(dpx::test::Boxes()->Last().title, l.tituloEus);
        D().Click(D().Find(f, "cmd", 4));
    }
}

}  // namespace
}  // namespace escenario
