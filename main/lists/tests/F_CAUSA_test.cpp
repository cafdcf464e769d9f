// F_CAUSA: the rules between the causes and their fields as the user ticks
// the boxes, the questions of the fiscal-domicile and company-name boxes
// with each answer, the boxes no declarant of a kind may tick, when a
// natural person is offered model 037, the dates left, the accept, and the
// causes of a declaration saved in this copy shown read-only.
#include <gtest/gtest.h>

#include <QApplication>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "EnlaceRoto.h"
#include "Escenario.h"
#include "common/FuncConversionYColecciones.h"
#include "hq/HQ036_MAIN_secciones.h"
#include "hq/clsDeclaracion.h"
#include "hq/clsDeclarante.h"
#include "ui/registry.h"
#include "ui/testing/driver.h"

namespace {

using escenario::Escribir;
using escenario::Habilitado;
using escenario::Lista;
using escenario::Pulsar;
using escenario::Texto;
using ui::test::D;

constexpr const char* kPersona = "12345678Z";
constexpr const char* kEmpresa = "B12345674";

// The boxes by their index on the screen.
enum {
    kIniDec = 0,
    kIniAdqBie = 1,
    kModDatos = 2,
    kModSolAltBaj = 3,
    kModDomFiscal = 5,
    kModPartCuotas = 6,
    kModOtrosDatos = 7,
    kCese = 8,
    kSolNif = 9,
    kSolExtr = 10,
    kSolModRz = 11,
    kSolOtros = 12,
};

class Causas : public escenario::Escenario {
  protected:
    // A stored declarant and a new declaration of it, as the name dialog
    // stores it.
    rt::CollectionPtr Declaracion(const std::string& nif, const std::string& nombre = "ALTA 2004") {
        rt::CollectionPtr declarante = rt::Collection::New();
        EXPECT_TRUE(hq::clsDeclarante().booBAS_MEM(declarante, nif)) << escenario::Cajas();
        rt::CollectionPtr datos = rt::Collection::New();
        hq::clsDeclaracion declaracion;
        EXPECT_TRUE(declaracion.booBAS_MEM(datos, declarante, ""));
        rt::CollectionPtr dec = datos->Col("DECLARACION");
        hq::VarGlobal::objGestorObjetos->AsignarValor("DECLARACION", "NOMBRE_DECLARACION", rt::Variant(nombre), dec);
        EXPECT_TRUE(declaracion.booMEM_BAS(datos, true, "C")) << escenario::Cajas();
        return datos;
    }
    // The causes screen on the declaration; `guion` runs while it is up.
    ui::FormRef Mostrar(const rt::CollectionPtr& datos, const std::function<void(ui::qt::Form&)>& guion) {
        ui::FormRef pantalla = ui::CreateForm("F_CAUSA");
        pantalla->Let("strIdioma", "C");
        pantalla->Get("Datos").Col()->Add(datos->Item("DECLARANTE"), "DECLARANTE");
        pantalla->Get("Datos").Col()->Add(datos->Item("DECLARACION"), "DECLARACION");
        D().ExpectModal("F_CAUSA", guion);
        pantalla->Show(ui::vbModal);
        return pantalla;
    }
    static bool Marcada(ui::qt::Form& f, int i) { return D().Read(D().Find(f, "chk", i), "Value").ToLng() == 1; }
    static bool Enfocado(ui::qt::Form& f, const char* control, int i) {
        QWidget* w = D().Find(f, control, i).Widget();
        return w && (QApplication::focusWidget() == w || w->isAncestorOf(QApplication::focusWidget()));
    }
    // The ticked boxes and the enabled ones, as "0 1 5".
    static std::string Marcadas(ui::qt::Form& f) {
        std::string s;
        for (int i = 0; i < 13; ++i)
            if (Marcada(f, i)) s += (s.empty() ? "" : " ") + std::to_string(i);
        return s;
    }
    static std::string Habilitadas(ui::qt::Form& f) {
        std::string s;
        for (int i = 0; i < 13; ++i)
            if (Habilitado(f, "chk", i)) s += (s.empty() ? "" : " ") + std::to_string(i);
        return s;
    }
    static std::string CamposHabilitados(ui::qt::Form& f) {
        std::string s;
        for (int i = 1; i <= 4; ++i)
            if (Habilitado(f, "txt", i)) s += (s.empty() ? "" : " ") + std::to_string(i);
        return s;
    }
};

// ---- Rules between the boxes ------------------------------------------------------------------

TEST_F(Causas, EachBoxEnablesItsFieldsAndTheIncompatibleBoxesGo) {
    Declarante(kPersona, "GARCIA LOPEZ ANA");
    Mostrar(Declaracion(kPersona), [&](ui::qt::Form& f) {
        // A natural person of the home province: no NIF requests, no shares.
        EXPECT_EQ(Habilitadas(f), "0 1 2 3 4 5 7 8");
        EXPECT_EQ(CamposHabilitados(f), "");
        Pulsar(f, "chk", kIniDec);
        EXPECT_EQ(CamposHabilitados(f), "1");
        EXPECT_TRUE(Enfocado(f, "txt", 1));
        EXPECT_EQ(Habilitadas(f), "0 2 3 4 5 7");
        Escribir(f, "txt", 1, "01/03/2004");
        Pulsar(f, "chk", kIniDec);
        EXPECT_EQ(Texto(f, "txt", 1), "");
        EXPECT_EQ(CamposHabilitados(f), "");
        EXPECT_EQ(Habilitadas(f), "0 1 2 3 4 5 7 8");
        // The modification date stays while one modification box is ticked.
        Pulsar(f, "chk", kModSolAltBaj);
        Pulsar(f, "chk", kModOtrosDatos);
        Escribir(f, "txt", 2, "15/03/2004");
        const std::string fecha = Texto(f, "txt", 2);
        EXPECT_FALSE(fecha.empty());
        Pulsar(f, "chk", kModSolAltBaj);
        EXPECT_EQ(CamposHabilitados(f), "2");
        EXPECT_EQ(Texto(f, "txt", 2), fecha);
        Pulsar(f, "chk", kModOtrosDatos);
        EXPECT_EQ(CamposHabilitados(f), "");
        EXPECT_EQ(Texto(f, "txt", 2), "");
        // Cessation: its date and its cause.
        Pulsar(f, "chk", kCese);
        EXPECT_EQ(CamposHabilitados(f), "3 4");
        EXPECT_TRUE(Enfocado(f, "txt", 3));
        Escribir(f, "txt", 3, "15/03/2004");
        Escribir(f, "txt", 4, "JUBILACION");
        Pulsar(f, "chk", kCese);
        EXPECT_EQ(CamposHabilitados(f), "");
        EXPECT_EQ(Texto(f, "txt", 3) + Texto(f, "txt", 4), "");
        Pulsar(f, "cmd", 1);
    });
    EXPECT_EQ(escenario::Cajas(), "");
}

// The change of fiscal domicile and the request for a changed company name
// ask about each other; every answer of both questions.
TEST_F(Causas, TheDomicileAndCompanyNameQuestionsWithEachAnswer) {
    struct Caso {
        int pulsada;
        std::vector<int> respuestas;  // in the order of the questions
        std::vector<int> preguntas;   // the messages asked
        std::string marcadas;
    };
    const std::vector<Caso> casos = {
        // Box 5 ticks box 11 first (no question then), then asks for box 2.
        {kModDomFiscal, {rt::vbYes}, {21}, "2 5 11"},
        {kModDomFiscal, {rt::vbNo}, {21}, "5 11"},
        {kModDomFiscal, {rt::vbCancel}, {21}, "11"},
        // Box 11 asks for box 5, which then asks for box 2.
        {kSolModRz, {rt::vbYes, rt::vbNo}, {42, 21}, "5 11"},
        {kSolModRz, {rt::vbYes, rt::vbYes}, {42, 21}, "2 5 11"},
        {kSolModRz, {rt::vbNo}, {42}, "11"},
        {kSolModRz, {rt::vbCancel}, {42}, ""},
    };
    Declarante(kEmpresa, "EMPRESA SL");
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE("box " + std::to_string(c.pulsada) + ", case " + std::to_string(n));
        Mostrar(Declaracion(kEmpresa, "CASO " + std::to_string(n++)), [&](ui::qt::Form& f) {
            for (int r : c.respuestas) D().AnswerBox(r);
            Pulsar(f, "chk", c.pulsada);
            EXPECT_EQ(Marcadas(f), c.marcadas);
            Pulsar(f, "cmd", 1);
        });
        std::vector<int> preguntas;
        for (const auto& b : dpx::test::Boxes()->Boxes()) {
            EXPECT_EQ(b.Buttons(), rt::vbYesNoCancel);
            preguntas.push_back(b.prompt.rfind("Ha marcado el cambio de domicilio", 0) == 0 ? 21 : 42);
            EXPECT_EQ(b.title, preguntas.back() == 21 ? "Traslado de domicilio" : "Causas de presentación");
        }
        EXPECT_EQ(preguntas, c.preguntas);
        dpx::test::Boxes()->Clear();
    }
}

// ---- The boxes of each kind of declarant -------------------------------------------------------

TEST_F(Causas, TheBoxesADeclarantMayTickByItsKindAndDomicile) {
    struct Caso {
        const char* nif;
        const char* provincia;
        int codigo;
        std::string tipo;  // the requested kind of a provisional NIF
        std::string habilitadas;
        std::string marcadas;
    };
    const std::vector<Caso> casos = {
        {"12345678Z", "ARNELIA", 53, "", "0 1 2 3 4 5 7 8", ""},
        {"B12345674", "ARNELIA", 53, "", "0 1 2 3 4 5 7 8 10 11 12", ""},
        {"B12345674", "ALAVA", 1, "", "0 2 3 4 5 7 8", ""},
        {"E12345674", "ARNELIA", 53, "", "0 1 2 3 4 5 6 7 8 10 11 12", ""},
        // A company requesting its NIF: the request is ticked for it.
        {"SOLIC0001", "ARNELIA", 53, "A", "0 1 2 3 4 5 7 8 9 10 11 12", "9"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.nif) + " " + c.provincia);
        Ejecutar("DELETE FROM [DECLARANTES]; DELETE FROM [PERSONAS]");
        Declarante(c.nif, "DECLARANTE", c.provincia, c.codigo);
        if (!c.tipo.empty()) Ejecutar("UPDATE [DECLARANTES] SET [SOL_NIF_TIPO] = '" + c.tipo + "'");
        rt::CollectionPtr datos = Declaracion(c.nif);
        Mostrar(datos, [&](ui::qt::Form& f) {
            EXPECT_EQ(Habilitadas(f), c.habilitadas);
            EXPECT_EQ(Marcadas(f), c.marcadas);
            Pulsar(f, "cmd", 1);
        });
        // A trading company requesting its NIF withholds on its activity.
        EXPECT_EQ(datos->Col("DECLARACION")->Item("RIC_RACT").ToStr(), c.tipo.empty() ? "_" : "S");
    }
    EXPECT_EQ(escenario::Cajas(), "");
}

// ---- Accepting -----------------------------------------------------------------------------------

// A natural person whose only cause is the modification of data is offered
// model 037; no other declaration is.
TEST_F(Causas, OnlyANaturalPersonThatOnlyModifiesIsOfferedModel037) {
    struct Caso {
        const char* nif;
        std::vector<int> causas;
        bool pregunta;
        int respuesta;
        const char* modelo;
    };
    const std::vector<Caso> casos = {{kPersona, {kModDatos}, true, rt::vbYes, "037"},
                                     {kPersona, {kModDatos}, true, rt::vbNo, "036"},
                                     {kPersona, {kModDatos, kModOtrosDatos}, false, 0, "036"},
                                     {kEmpresa, {kModDatos}, false, 0, "036"}};
    Declarante(kPersona, "GARCIA LOPEZ ANA");
    Declarante(kEmpresa, "EMPRESA SL");
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE("case " + std::to_string(n));
        const std::string nombre = "MODIF " + std::to_string(n++);
        rt::CollectionPtr datos = Declaracion(c.nif, nombre);
        ui::FormRef pantalla = Mostrar(datos, [&](ui::qt::Form& f) {
            for (int causa : c.causas) Pulsar(f, "chk", causa);
            Escribir(f, "txt", 2, "15/03/2004");
            if (c.pregunta) D().AnswerBox(c.respuesta);
            D().AnswerBox(rt::vbYes);
            Pulsar(f, "cmd", 0);
            EXPECT_FALSE(f.Loaded());
        });
        std::vector<std::string> preguntas;
        for (const auto& b : dpx::test::Boxes()->Boxes()) preguntas.push_back(b.prompt.substr(0, 20));
        EXPECT_EQ(preguntas.size(), c.pregunta ? 2u : 1u) << escenario::Cajas();
        EXPECT_EQ(Filas("SELECT [MODELO] FROM [CABECERA] WHERE [NOMBRE_DECLARACION] = '" + nombre + "'"),
                  (Lista{c.modelo}));
        EXPECT_TRUE(pantalla->Get("booAceptado").ToBool());
        dpx::test::Boxes()->Clear();
    }
}

TEST_F(Causas, AFailedCheckOrANoStoresNothingAYesStoresTheCauses) {
    Declarante(kPersona, "GARCIA LOPEZ ANA");
    rt::CollectionPtr datos = Declaracion(kPersona);
    ui::FormRef pantalla = Mostrar(datos, [&](ui::qt::Form& f) {
        Pulsar(f, "chk", kIniDec);
        Pulsar(f, "cmd", 0);
        EXPECT_EQ(escenario::Cajas(),
                  "[Causas de presentación] Falta la fecha de inicio de la actividad:\nFecha de inicio\n");
        EXPECT_TRUE(Enfocado(f, "txt", 1));
        dpx::test::Boxes()->Clear();
        Escribir(f, "txt", 1, "01/03/2004");
        D().AnswerBox(rt::vbNo);
        Pulsar(f, "cmd", 0);
        EXPECT_TRUE(f.Loaded());
        EXPECT_EQ(Filas("SELECT [INI_DEC] FROM [DATOS_DEC]"), (Lista{"N"}));
        D().AnswerBox(rt::vbYes);
        Pulsar(f, "cmd", 0);
        EXPECT_FALSE(f.Loaded());
    });
    EXPECT_EQ(Filas("SELECT [INI_DEC], [INI_FECHA] FROM [DATOS_DEC]"), (Lista{"S|2004-03-01"}));
    EXPECT_TRUE(pantalla->Get("booAceptado").ToBool());
    EXPECT_EQ(pantalla->Get("DatosGrabados").Col().get(), pantalla->Get("Datos").Col().get());
}

TEST_F(Causas, AnAcceptWhoseTransferFailsStoresNothing) {
    Declarante(kPersona, "GARCIA LOPEZ ANA");
    rt::CollectionPtr datos = Declaracion(kPersona);
    const escenario::EnlaceRoto roto("F_CAUSA");
    Mostrar(datos, [&](ui::qt::Form& f) {
        Pulsar(f, "chk", kIniDec);
        Escribir(f, "txt", 1, "01/03/2004");
        dpx::test::Boxes()->Clear();
        // Were it asked, the last question would store.
        D().AnswerBox(rt::vbYes);
        Pulsar(f, "cmd", 0);
        EXPECT_TRUE(f.Loaded());
        D().Close(f);
    });
    EXPECT_EQ(Filas("SELECT [INI_DEC] FROM [DATOS_DEC]"), (Lista{"N"}));
}

TEST_F(Causas, ADateLeftShortOrWithALetterIsEmptied) {
    // A date kept is shown again as the field's format writes a date.
    const std::string fecha = FuncConversionYColecciones::strFechaFormateada("01/03/2004");
    const std::vector<std::pair<std::string, std::string>> casos = {
        {"01/03/2004", fecha}, {"1/3/4", ""}, {"0103a4", ""}, {"010304", fecha}};
    Declarante(kPersona, "GARCIA LOPEZ ANA");
    Mostrar(Declaracion(kPersona), [&](ui::qt::Form& f) {
        Pulsar(f, "chk", kIniDec);
        for (const auto& [tecleada, queda] : casos) {
            Escribir(f, "txt", 1, tecleada);
            EXPECT_EQ(Texto(f, "txt", 1), queda) << tecleada;
            Escribir(f, "txt", 1, "");
        }
        Pulsar(f, "cmd", 1);
    });
}

// A box ticked from the keyboard: Tab from it reaches the field the tick
// enabled, and Tab from that field the next one.
TEST_F(Causas, TabFromATickedBoxReachesTheFieldsItEnabled) {
    Declarante(kPersona, "GARCIA LOPEZ ANA");
    Mostrar(Declaracion(kPersona), [&](ui::qt::Form& f) {
        const struct {
            int caja;
            std::vector<int> campos;
        } casos[] = {{kIniDec, {1}}, {kModOtrosDatos, {2}}, {kCese, {3, 4}}};
        for (const auto& c : casos) {
            SCOPED_TRACE(c.caja);
            D().Focus(D().Find(f, "chk", c.caja));
            D().Key(ui::test::Key::Space);
            ASSERT_TRUE(Marcada(f, c.caja));
            D().Focus(D().Find(f, "chk", c.caja));
            for (int campo : c.campos) {
                D().Key(ui::test::Key::Tab);
                EXPECT_TRUE(Enfocado(f, "txt", campo)) << campo;
            }
            Pulsar(f, "chk", c.caja);
        }
        Pulsar(f, "cmd", 1);
    });
}

// ---- Saved causes --------------------------------------------------------------------------------

// The causes saved for one declaration are shown read-only; those of another
// declaration of the same declarant stay open to change.
TEST_F(Causas, TheSavedCausesOfOneDeclarationNeverLockAnother) {
    Declarante(kPersona, "GARCIA LOPEZ ANA");
    rt::CollectionPtr guardada = Declaracion(kPersona, "ALTA 2004");
    rt::CollectionPtr otra = Declaracion(kPersona, "OTRA 2004");
    int16_t seccion = 0;
    hq::HQ036_MAIN::GrabarDatos(hq::HQ036_MAIN::ClaveDe(guardada), seccion);
    Mostrar(guardada, [&](ui::qt::Form& f) {
        EXPECT_FALSE(Habilitado(f, "fra", 1));
        EXPECT_FALSE(Habilitado(f, "cmd", 0));
        Pulsar(f, "cmd", 1);
    });
    Mostrar(otra, [&](ui::qt::Form& f) {
        EXPECT_TRUE(Habilitado(f, "fra", 1));
        EXPECT_TRUE(Habilitado(f, "cmd", 0));
        Pulsar(f, "cmd", 1);
    });
    // Nothing of it is written to the declarations database.
    EXPECT_EQ(Filas("SELECT [GRABADOS] FROM [DATOS_GRABADOS] ORDER BY [INDEX]"), (Lista{"N", "N", "N", "N"}));
    seccion = -1;
    hq::HQ036_MAIN::GrabarDatos(hq::HQ036_MAIN::ClaveDe(guardada), seccion);
}

}  // namespace
