// The print request with the stand-in print module, from a program folder
// whose name holds a blank: what the module is handed, what it answers, and
// the exchange files, private while they exist and gone afterwards.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>

#include "Instalacion.h"
#include "ModoFichero.h"
#include "gobj/clsgestorObjetos.h"
#include "hq/VarGlobal.h"
#include "hq/VentanasImpresion.h"
#include "hq/clsGeneradorImpresion.h"
#include "rt/files.h"
#include "rt/strings.h"
#include "rt/text.h"

namespace fs = std::filesystem;

namespace prueba {
namespace {

// What the dialog and the viewer saw and were asked.
struct Ventanas {
    bool aceptar = true;
    // Dialogo looks these up with at(), so a key that is not in the map throws std::out_of_range
    // instead of reading as empty. A test that changes one answer assigns to the key and leaves
    // the others in place.
    std::map<std::string, std::string> parametros{{"LOC", "BILBAO"}, {"FEC", "5/3/2004"},
                                                  {"INT", "2"},      {"ADM", "1"},
                                                  {"IMP", "PDF"},    {"CAL", "ADMINISTRADOR"}};
    std::string idioma;
    bool calidad = false;
    // The temporary files while the dialog was shown, with their modes.
    std::vector<std::string> temporalesDialogo;
    // Counts viewers shown, not viewers created: only Visor::MostrarModal raises it.
    int visores = 0;
    std::string textoVisor;
    bool estiloTexto = false;
    int repintados = 0;
};

// Keeps its findings in the fixture's Ventanas by reference, because the dialog object belongs to
// whoever called the factory and may be gone when the test makes its checks.
class Dialogo : public hq::DialogoOpcionesImpresion {
  public:
    Dialogo(Ventanas& v, std::string carpeta) : v_(v), carpeta_(std::move(carpeta)) {}
    void strIdioma(const std::string& i) override { v_.idioma = i; }
    void booCalidad(bool c) override { v_.calidad = c; }
    // Returns at once instead of waiting for a user. It takes the first three letters and the mode
    // of each file, as in "DPX 0600"; the rest of the name is dropped, so neither random names nor
    // the order of the directory listing matter to the comparison.
    void MostrarModal() override {
        for (const auto& e : fs::directory_iterator(carpeta_))
            v_.temporalesDialogo.push_back(e.path().filename().string().substr(0, 3) + " " +
                                           ModoFichero(e.path().string()));
    }
    bool booAceptarPulsado() const override { return v_.aceptar; }
    std::string strValorParametro(const std::string& p) override { return v_.parametros.at(p); }

  private:
    Ventanas& v_;
    std::string carpeta_;
};

// Stands for the window that shows the error file. The text has to be copied while the window is
// shown, since the temporary files are expected to be gone once the request returns.
class Visor : public hq::VisorFichero {
  public:
    explicit Visor(Ventanas& v) : v_(v) {}
    void strFichero(const std::string& f) override { fichero_ = f; }
    void EstiloTexto() override { v_.estiloTexto = true; }
    void MostrarModal() override {
        ++v_.visores;
        v_.textoVisor = rt::ReadAllText(fichero_);
    }

  private:
    Ventanas& v_;
    std::string fichero_;
};

class Impresion : public Entorno {
  protected:
    void SetUp() override {
        Entorno::SetUp();
        // The folder lies under carpeta, so this has to come after Entorno::SetUp.
        registro = carpeta.path() / "modulo";
        fs::create_directories(registro);
        ::setenv("DPX_PRUEBA_MODULO_REGISTRO", registro.c_str(), 1);
        Guion("MEN");
        // The factories capture this and are kept in static state of VentanasImpresion, so they
        // must not outlive the fixture; TearDown replaces them with null. strTemporal is read when
        // a dialog is created, not here.
        hq::VentanasImpresion::EstablecerDialogo(
            [this] { return std::make_unique<Dialogo>(ventanas, strTemporal); });
        hq::VentanasImpresion::EstablecerVisor([this] { return std::make_unique<Visor>(ventanas); });
        hq::VentanasImpresion::EstablecerRepintado([this] { ++ventanas.repintados; });
    }
    // Some tests call TearDown and SetUp in their own body to get a fresh installation, and the
    // framework calls TearDown once more at the end, so the pair must bear repeating.
    void TearDown() override {
        hq::VentanasImpresion::EstablecerDialogo(nullptr);
        hq::VentanasImpresion::EstablecerVisor(nullptr);
        hq::VentanasImpresion::EstablecerRepintado(nullptr);
        for (const char* ajuste :
             {"DPX_PRUEBA_MODULO_REGISTRO", "DPX_PRUEBA_MODULO_GUION", "DPX_PRUEBA_MODULO_ESPERA"})
            ::unsetenv(ajuste);
        Entorno::TearDown();
    }
    void Guion(const char* guion) { ::setenv("DPX_PRUEBA_MODULO_GUION", guion, 1); }

    // A fatal assertion inside a helper leaves only that helper, not the test. That is why callers
    // check HasFatalFailure before they use the declaration.
    Declaracion Guardada(const char* fichero) {
        Declaracion d = CargarDeclaracion(fichero);
        Grabar(d);
        return d;
    }
    // The pointer is copied but the collection behind it is shared, so what printing writes into
    // the declaration can be read from d afterwards, as the signature date test does.
    bool Imprimir(const Declaracion& d, std::string idioma = "C") {
        rt::CollectionPtr datos = d.datos;
        return hq::clsGeneradorImpresion().booImprimirDeclaracion(idioma, datos);
    }
    // A file the stand-in kept; "(ninguno)" when it kept none.
    std::string Registrado(const char* nombre) const {
        // The marker keeps a file that was never written apart from an empty one, which gives an
        // empty string.
        return fs::exists(registro / nombre) ? dpx::test::ReadBytes(registro / nombre) : "(ninguno)";
    }
    std::vector<std::string> LineasRegistradas(const char* nombre) const {
        std::vector<std::string> lineas;
        // A missing file gives an empty list, so callers assert the size before they index it.
        if (fs::exists(registro / nombre))
            lineas = rt::ReadAllLines((registro / nombre).string(), rt::CodePage::Utf8);
        return lineas;
    }
    // The print data file expected from a fixture (kept as UTF-8 with line
    // feeds), as the module reads it: Windows-1252 with CR LF.
    static std::string DatosEsperados(const char* fichero) {
        std::string bytes;
        // Every line gets CR LF, the last one too. An accented letter such as Á takes two bytes in
        // the fixture and one in the expected bytes.
        for (const std::string& linea : rt::ReadAllLines(dpx::test::DataPath(fichero), rt::CodePage::Utf8))
            bytes += rt::EncodeText(linea, rt::CodePage::Windows1252) + "\r\n";
        return bytes;
    }

    fs::path registro;
    Ventanas ventanas;
};

// The partners and participants come in the order the database keeps them,
// the order of their NIFs.
TEST_F(Impresion, TheDataFilesOfBothModelsAreTheExpectedOnes) {
    const Declaracion d036 = Guardada("declaracion_036.txt");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(Imprimir(d036)) << Registrado("argumentos.txt");
    EXPECT_EQ(Registrado("datos.txt"), DatosEsperados("datos_036.txt"));
    EXPECT_TRUE(ventanas.calidad);

    // Starts again with a fresh installation for the second model. SetUp does not reset ventanas,
    // so calidad is still true from the first print and must be set to false by the second.
    TearDown();
    SetUp();
    const Declaracion d037 = Guardada("declaracion_037.txt");
    ASSERT_FALSE(HasFatalFailure());
    ventanas.parametros["LOC"] = "DONOSTIA";
    ventanas.parametros["FEC"] = "05-03-2004";
    ventanas.parametros["CAL"] = "";
    EXPECT_TRUE(Imprimir(d037));
    EXPECT_EQ(Registrado("datos.txt"), DatosEsperados("datos_037.txt"));
    EXPECT_FALSE(ventanas.calidad);
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

TEST_F(Impresion, TheModuleGetsOneArgumentAndItsAnswerDecidesTheResult) {
    const Declaracion d = Guardada("declaracion_036.txt");
    ASSERT_FALSE(HasFatalFailure());
    struct Caso {
        const char* guion;
        const char* idioma;
        bool respuesta;
        bool visor;
        std::vector<std::string> cajas;
    };
    // A run that does not say the declaration was printed says it was not.
    const std::string noImpresa = "Imprimir Declaración";
    // Only a run with both "094" and "098" counts as printed. GRV ends with a grave entry and
    // opens the viewer; CANCELADO reports "111" and fails without a message; the remaining scripts
    // lack one of the two entries, or the whole file, and bring up the message box.
    const Caso casos[] = {
        {"MEN", "C", true, false, {}},
        {"GRV", "C", false, true, {}},
        // A missing error file cannot be opened: the system says why.
        {"NINGUNO", "C", false, false, {"Hay error grave", noImpresa}},
        {"VACIO", "C", false, false, {noImpresa}},
        {"SIN094", "C", false, false, {noImpresa}},
        {"SOLO094", "C", false, false, {noImpresa}},
        {"SOLO094", "E", false, false, {noImpresa}},
        {"CANCELADO", "C", false, false, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.guion) + " " + c.idioma);
        // Emptied for each case, so that a file kept from the case before cannot satisfy the
        // checks of this one.
        fs::remove_all(registro);
        fs::create_directories(registro);
        Guion(c.guion);
        // Assigns to the same member object, so the references held by the factories stay valid
        // and see the reset values.
        ventanas = Ventanas{};
        dpx::test::Boxes()->Clear();
        EXPECT_EQ(Imprimir(d, c.idioma), c.respuesta);
        EXPECT_EQ(ventanas.visores, c.visor ? 1 : 0);

        // One argument, the parameter file; it names the other two, all three
        // in the temporary folder, private to the user.
        const auto argumentos = LineasRegistradas("argumentos.txt");
        ASSERT_EQ(argumentos.size(), 1u);
        const std::string parametros = argumentos[0];
        EXPECT_EQ(fs::path(parametros).parent_path(), fs::path(strTemporal));
        EXPECT_EQ(fs::path(parametros).filename().string().substr(0, 3), "DPX");
        const auto modos = LineasRegistradas("modos.txt");
        ASSERT_GE(modos.size(), 3u);
        EXPECT_EQ(std::vector<std::string>(modos.begin(), modos.begin() + 3),
                  (std::vector<std::string>{"0600", "0600", "0600"}));
        // The error file the module wrote is private too.
        if (modos.size() > 3) {
            EXPECT_EQ(modos[3], "0600");
        }
        // Nothing is left behind.
        EXPECT_EQ(Temporales(), std::vector<std::string>{});
        if (c.visor) {
            EXPECT_TRUE(ventanas.estiloTexto);
            EXPECT_NE(ventanas.textoVisor.find("GRV"), std::string::npos);
        }
        // The titles are gathered in the order shown, so the comparison also fixes the order: for
        // NINGUNO the box about the error file comes before the one about the declaration.
        std::vector<std::string> cajas;
        for (const auto& b : dpx::test::Boxes()->Boxes()) {
            cajas.push_back(b.title);
            if (b.title == noImpresa) {
                EXPECT_EQ(b.prompt, std::string(c.idioma) == "C" ? "No se ha podido imprimir la declaración."
                                                                 : "Ezin izan da aitorpena inprimatu.");
            }
        }
        EXPECT_EQ(cajas, c.cajas);
    }
}

TEST_F(Impresion, TheParameterFileTellsTheModuleWhatToPrint) {
    const Declaracion d = Guardada("declaracion_036.txt");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(Imprimir(d, "E"));
    const auto argumentos = LineasRegistradas("argumentos.txt");
    ASSERT_EQ(argumentos.size(), 1u);
    const auto lineas = LineasRegistradas("parametros.txt");
    ASSERT_EQ(lineas.size(), 8u);
    EXPECT_EQ(lineas[0], "[Parametros]");
    // Cuts the last 12 characters off the parameter file's path; what remains must also begin the
    // paths of the data and error files.
    const std::string prefijo = argumentos[0].substr(0, argumentos[0].size() - 12);
    // rfind with position 0 tries only the start of the line, so a result of 0 means "starts
    // with". The varying end of the file name is left unchecked.
    EXPECT_EQ(lineas[1].rfind("FICHERODATOS=" + prefijo, 0), 0u) << lineas[1];
    EXPECT_EQ(lineas[2].rfind("FICHEROERRORES=" + prefijo, 0), 0u) << lineas[2];
    // The values come from the dialog's answers: INT "2" gives COPIASINTERESADO=2, ADM "1" gives
    // COPIASADMINISTRACION=1 and IMP gives IMPRESORA. IDIOMA is the language passed to Imprimir.
    EXPECT_EQ(std::vector<std::string>(lineas.begin() + 3, lineas.end()),
              (std::vector<std::string>{"COPIASINTERESADO=2", "COPIASADMINISTRACION=1", "IMPRESORA=PDF",
                                        "ProgramaAyuda=S", "IDIOMA=E"}));
    EXPECT_EQ(ventanas.idioma, "E");
}

TEST_F(Impresion, TheSignatureDateIsSplitAsDayMonthYear) {
    const Declaracion d = Guardada("declaracion_037.txt");
    ASSERT_FALSE(HasFatalFailure());
    // A year of two digits is one of this century: a form is never signed 1904.
    for (const char* fecha : {"5/3/2004", "05/03/2004", "5-3-2004", "05.3.2004", "5/3/04", " 05-03-04 "}) {
        ventanas.parametros["FEC"] = fecha;
        EXPECT_TRUE(Imprimir(d));
        const rt::CollectionPtr declaracion = d.De("DECLARACION");
        // Day and month are padded to two digits and outer blanks dropped: " 05-03-04 " gives 05,
        // 03 and 2004, the same as "5/3/2004".
        EXPECT_EQ(rt::CStr(declaracion->Item("FIRMA_DIA")) + "|" + rt::CStr(declaracion->Item("FIRMA_MES")) +
                      "|" + rt::CStr(declaracion->Item("FIRMA_ANO")),
                  "05|03|2004")
            << fecha;
    }
}

TEST_F(Impresion, ACancelledDialogWritesAndStartsNothing) {
    const Declaracion d = Guardada("declaracion_036.txt");
    ASSERT_FALSE(HasFatalFailure());
    // Taken before printing and compared at the end: a cancelled dialog must leave the
    // declaration's own values, the signature date among them, as they were.
    const auto antes = Valores(d.De("DECLARACION"), "DECLARACION");
    ventanas.aceptar = false;
    // Cancelling in the dialog counts as success, unlike the CANCELADO script, where the module
    // itself reports the cancellation and the answer is false.
    EXPECT_TRUE(Imprimir(d));
    // The three files were there while the dialog asked, private.
    EXPECT_EQ(ventanas.temporalesDialogo, (std::vector<std::string>{"DPX 0600", "DPX 0600", "DPX 0600"}));
    EXPECT_EQ(Temporales(), std::vector<std::string>{});
    EXPECT_EQ(Registrado("argumentos.txt"), "(ninguno)");
    EXPECT_EQ(Valores(d.De("DECLARACION"), "DECLARACION"), antes);
}

TEST_F(Impresion, ADeclarationThatCannotBeTurnedIntoRecordsIsNotPrinted) {
    struct Caso {
        const char* descripcion;
        const char* sql;
    };
    const Caso casos[] = {
        {"a partner without its person row", "DELETE FROM [PERSONAS] WHERE [NIF] = '30567890Q'"},
        {"a participant without its person row", "DELETE FROM [PERSONAS] WHERE [NIF] = '72456789G'"},
        {"an entity without its person row", "DELETE FROM [PERSONAS] WHERE [NIF] = 'E48567895'"},
        {"activities that cannot be read", "ALTER TABLE [AE_FUERA_NQV] RENAME TO [OTRA]"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descripcion);
        // Each case damages the database, so the next one needs a new installation with the
        // declaration stored again.
        TearDown();
        SetUp();
        const Declaracion d = Guardada("declaracion_036.txt");
        ASSERT_FALSE(HasFatalFailure());
        // Runs after the declaration was stored. The copy in memory stays complete, so the failure
        // comes from what the database no longer holds.
        Ejecutar(c.sql);
        EXPECT_FALSE(Imprimir(d));
        EXPECT_EQ(Registrado("argumentos.txt"), "(ninguno)");
        EXPECT_EQ(Temporales(), std::vector<std::string>{});
    }
}

TEST_F(Impresion, AModuleThatCannotBeStartedOrAnsweredFails) {
    const Declaracion d = Guardada("declaracion_037.txt");
    ASSERT_FALSE(HasFatalFailure());
    // Error formats that cannot be loaded read as no answer.
    const fs::path formatos = fs::path(Programa()) / "MODIMP" / "_prn" / "F_LOG.TXT";
    ASSERT_TRUE(fs::exists(formatos));
    fs::rename(formatos, formatos.string() + ".aparte");
    // An EXPECT and not an ASSERT, so that a failure here still reaches the line that puts the
    // formats file back for the steps below.
    EXPECT_FALSE(Imprimir(d));
    fs::rename(formatos.string() + ".aparte", formatos);
    EXPECT_EQ(ventanas.visores, 0);
    EXPECT_EQ(Temporales(), std::vector<std::string>{});

    const fs::path modulo = fs::path(Programa()) / "MODIMP" / "QJM03604";
    // With the program renamed there is nothing to start, which must show exactly one box, titled
    // by the launching routine.
    fs::rename(modulo, modulo.string() + ".aparte");
    dpx::test::Boxes()->Clear();
    EXPECT_FALSE(Imprimir(d));
    fs::rename(modulo.string() + ".aparte", modulo);
    ASSERT_EQ(dpx::test::Boxes()->Count(), 1u);
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "booLanzarProceso");
    EXPECT_EQ(Temporales(), std::vector<std::string>{});

    // Without a dialog to ask there is no request.
    hq::VentanasImpresion::EstablecerDialogo(nullptr);
    dpx::test::Boxes()->Clear();
    EXPECT_FALSE(Imprimir(d));
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "Imprimir Declaración");
    EXPECT_EQ(Temporales(), std::vector<std::string>{});
}

TEST_F(Impresion, TheWindowsRepaintWhileTheModuleRuns) {
    const Declaracion d = Guardada("declaracion_037.txt");
    ASSERT_FALSE(HasFatalFailure());
    ::setenv("DPX_PRUEBA_MODULO_ESPERA", "300", 1);
    EXPECT_TRUE(Imprimir(d));
    // Only a lower bound, because the number of repaints during the 300 milliseconds depends on
    // timing.
    EXPECT_GE(ventanas.repintados, 2);
}

TEST_F(Impresion, TheKeysOfAnAnnexAreThoseOfItsDeclaration) {
    Declaracion d = Guardada("declaracion_036.txt");
    ASSERT_FALSE(HasFatalFailure());
    // A declaration whose name holds an apostrophe.
    rt::CollectionPtr otra = rt::Collection::New();
    otra->Add(Nueva("DECLARACION"), "DECLARACION");
    // The declarant is the one already stored, so the two declarations differ in their name alone
    // and a search by declarant only would also find the other's partners.
    otra->Add(d.De("DECLARANTE"), "DECLARANTE");
    Fijar(otra->Col("DECLARACION"), "DECLARACION", "NOMBRE_DECLARACION", "L'ALTA");
    Declaracion conApostrofo;
    conApostrofo.datos = otra;
    // Only the second partner of the stored declaration goes along, so a count of one below shows
    // that the keys were limited to this declaration.
    conApostrofo.anexos["SOCIO"] = {d.anexos.at("SOCIO")[1]};
    Grabar(conApostrofo, false);
    ASSERT_FALSE(HasFatalFailure());

    hq::clsGeneradorImpresion generador;
    rt::CollectionPtr claves = rt::Collection::New();
    EXPECT_TRUE(generador.booBAS_COL(claves, otra, "S"));
    ASSERT_EQ(claves->Count(), 1);
    EXPECT_EQ(rt::CStr(claves->ColAt(1)->Item(1)), "30567890Q");
    // The same collection is passed again: its one key from the call before must be gone. An annex
    // without records is a success with no keys, whereas the unknown letter "X" fails.
    EXPECT_TRUE(generador.booBAS_COL(claves, otra, "P"));
    EXPECT_EQ(claves->Count(), 0);
    EXPECT_FALSE(generador.booBAS_COL(claves, otra, "X"));
}

}  // namespace
}  // namespace prueba
