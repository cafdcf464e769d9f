/*
 * Checks the loading, lookup and validation of program parameters by clsGestorParametros. A
 * description file first declares the parameters; an ini file, named by the caller or chosen in a
 * dialog, then gives their values, with defaults for those left empty or absent. The dialog and
 * the default printer come from services set for the whole program, which the fixture sets before
 * each test and resets after it. Tests therefore call booCargar_FicConfiguracion before
 * booCargar_FicParametros.
 */
#include <gtest/gtest.h>

#include <string>

#include "gmi/clsGestorParametros.h"
#include "rt/collection.h"
#include "test_support.h"

namespace {

using dpx::test::Boxes;
using dpx::test::WriteBytes;

// The items used here are the mandatory flag, the type, the ini section and entry, the parameter
// name, its number and, in eighth place, the default. The empty and the blank line must be passed
// over without stopping the load, and the last line ends before its default.
const char* const kDescripciones =
    "S|TXT|Parametros|FICHERODATOS|F_DATOS|1||datos.txt|SFC\r\n"
    "\r\n"
    "   \r\n"
    "N|NUM|Parametros|COPIASINTERESADO|COP_INT|2||1|TXT\r\n"
    "S|NUM|Parametros|COPIASADMINISTRACION|COP_ADM|3||1|TXT\r\n"
    "N|TXT|Impresion|IMPRESORA|IMPRESORA|4||$(printer)|PRI\r\n"
    "N|TXT|Parametros|IDIOMA|IDIOMA|5|\r\n";

// Each entry serves a case: COPIASINTERESADO is empty and falls back to its default, DPX is in
// lower case between blanks, and the Impresion section is absent, so IMPRESORA takes its default.
const char* const kIni =
    "[Parametros]\r\n"
    "FICHERODATOS=c:\\datos\\decl.txt\r\n"
    "COPIASINTERESADO=\r\n"
    "COPIASADMINISTRACION=2\r\n"
    "DPX= s \r\n";

// A parameter dialog that answers as told.
class FakeDialog : public gmi::IDialogoParametros {
  public:
    // The three answers are fixed on construction: whether the rows can be built, whether the user
    // accepts, and which ini file is chosen.
    FakeDialog(bool crea, bool acepta, std::string ini)
        : crea_(crea), acepta_(acepta), ini_(std::move(ini)) {}
    // Returned by reference, so the caller can fill the collection or put another one in its
    // place.
    rt::CollectionPtr& colPlantillaForm() override { return plantilla; }
    bool booCrearControles() override { return crea_; }
    void MostrarModal() override { shown = true; }
    bool booAceptar() const override { return acepta_; }
    std::string strFicheroINI() const override { return ini_; }
    rt::CollectionPtr plantilla = rt::Collection::New();
    bool shown = false;

  private:
    bool crea_, acepta_;
    std::string ini_;
};

class Parametros : public ::testing::Test {
  protected:
    // The first service creates the dialog and is left null, so a test that needs a dialog must
    // set its own. The second gives the name of the default printer.
    void SetUp() override {
        Boxes()->Clear();
        WriteBytes(dir.path() / "PAR_ENTRADA.TXT", kDescripciones);
        WriteBytes(dir.path() / "param.ini", kIni);
        gmi::EstablecerServiciosParametros({nullptr, [] { return std::string("PDF"); }});
    }
    // The services outlive the test object. Without this reset, a dialog factory that captured
    // local variables of one test by reference could still be called in a later one.
    void TearDown() override { gmi::EstablecerServiciosParametros({}); }
    void Load(gmi::clsGestorParametros& p) {
        ASSERT_TRUE(p.booCargar_FicConfiguracion(dir.file("PAR_ENTRADA.TXT")));
        // Starts as false, so the check below proves that a load from a named file reports itself
        // as accepted.
        bool accepted = false;
        ASSERT_TRUE(p.booCargar_FicParametros(dir.file("param.ini"), accepted));
        EXPECT_TRUE(accepted);
    }
    dpx::test::TempDir dir;
};

TEST_F(Parametros, ValuesFromTheIniFileOrTheDefaults) {
    gmi::clsGestorParametros p;
    Load(p);
    EXPECT_EQ(p.strFicheroParametros, dir.file("param.ini"));
    EXPECT_EQ(p.strParametro("F_DATOS"), "c:\\datos\\decl.txt");
    EXPECT_EQ(p.strParametro("f_datos"), "c:\\datos\\decl.txt");  // names ignore case
    EXPECT_EQ(p.strParametro("COP_INT"), "1");                    // empty value: the default
    EXPECT_EQ(p.strParametro("COP_ADM"), "2");
    EXPECT_EQ(p.strParametro("IMPRESORA"), "PDF");  // "$(printer)": the default printer
    EXPECT_EQ(p.strParametro("IDIOMA"), "");        // a short line: empty default
    EXPECT_EQ(p.lngParametro("COP_ADM"), 2);
    // Looks the parameter up by the number in its description line: 3 belongs to COP_ADM. An
    // unknown number gives "" and, as the box count below shows, no message, unlike an unknown
    // name.
    EXPECT_EQ(p.strParametroCont(3), "2");
    EXPECT_EQ(p.strParametroCont(99), "");
    // The ini file holds " s ", so the value is trimmed and put in upper case before it is
    // compared and stored.
    EXPECT_TRUE(p.BooDpx());
    EXPECT_EQ(p.strParametro("dpx"), "S");
    EXPECT_EQ(Boxes()->Count(), 0u);
    std::string error;
    EXPECT_TRUE(p.booValidarParametros(error));
    EXPECT_EQ(error, "");

    // Without printers the default is empty.
    gmi::EstablecerServiciosParametros({nullptr, [] { return std::string(); }});
    // Loading the same object again succeeds although a repeated name stops a load, so the
    // descriptions of the first load are dropped before the new ones are read.
    Load(p);
    EXPECT_EQ(p.strParametro("IMPRESORA"), "");
}

TEST_F(Parametros, AnswersForUnknownNamesAndNumbers) {
    gmi::clsGestorParametros p;
    Load(p);
    EXPECT_EQ(p.strParametro("NO_EXISTE"), "");
    EXPECT_EQ(Boxes()->Last().title, "strParametro");
    Boxes()->Clear();
    p.strParametro("NUEVO", "abc");  // no value yet: the removal fails, the value is stored
    EXPECT_EQ(Boxes()->Last().title, "Establecer valor Parámetro");
    EXPECT_EQ(p.strParametro("NUEVO"), "abc");
    // "abc" is no number: the answer is 0 and a box is shown, so a caller cannot tell this from a
    // true 0 by the result alone.
    EXPECT_EQ(p.lngParametro("NUEVO"), 0);
    EXPECT_EQ(Boxes()->Last().title, "lngParametro");
}

TEST_F(Parametros, Checks) {
    // Each row replaces one value after a good load, so only that value can cause the error. A
    // mandatory number that is empty, 0 or negative gets the "mayor que 0" message, while "abc"
    // gets the one about a missing number. An optional number may be empty, but if it is filled in
    // it must still be numeric.
    struct {
        const char* name;
        const char* value;
        const char* error;  // "" when the check passes
    } cases[] = {
        {"COP_INT", "", ""},
        {"COP_INT", "abc",
         "Error en Fichero de Parámetros. No hay un dato numérico en la entrada 'COPIASINTERESADO' de la "
         "sección "
         "'Parametros'"},
        {"COP_ADM", "0",
         "Error en Fichero de Parámetros. Se espera un valor numérico mayor que 0 en la entrada "
         "'COPIASADMINISTRACION' de la sección 'Parametros'"},
        {"COP_ADM", "",
         "Error en Fichero de Parámetros. Se espera un valor numérico mayor que 0 en la entrada "
         "'COPIASADMINISTRACION' de la sección 'Parametros'"},
        {"COP_ADM", "-3",
         "Error en Fichero de Parámetros. Se espera un valor numérico mayor que 0 en la entrada "
         "'COPIASADMINISTRACION' de la sección 'Parametros'"},
        {"COP_ADM", "abc",
         "Error en Fichero de Parámetros. No hay un dato numérico en la entrada 'COPIASADMINISTRACION' de la "
         "sección 'Parametros'"},
        {"F_DATOS", "",
         "Error en Fichero de Parámetros. Se espera un valor en la entrada 'FICHERODATOS' de la sección "
         "'Parametros'"},
        {"IDIOMA", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.value);
        gmi::clsGestorParametros p;
        Load(p);
        p.strParametro(c.name, c.value);
        // The old text must be gone after a check that passes, because callers may look at the
        // message as well as the result.
        std::string error = "stale";
        EXPECT_EQ(p.booValidarParametros(error), std::string(c.error).empty());
        EXPECT_EQ(error, c.error);
    }
    // A lower-case mandatory flag makes the parameter optional.
    WriteBytes(dir.path() / "lower.txt", "s|TXT|Parametros|NADA|NADA|1||\r\n");
    gmi::clsGestorParametros p;
    ASSERT_TRUE(p.booCargar_FicConfiguracion(dir.file("lower.txt")));
    bool accepted;
    ASSERT_TRUE(p.booCargar_FicParametros(dir.file("param.ini"), accepted));
    std::string error;
    // NADA has neither an ini entry nor a default, so its value is empty. With the flag "S" this
    // would fail just as the empty F_DATOS does above.
    EXPECT_TRUE(p.booValidarParametros(error));
}

TEST_F(Parametros, DescriptionsThatStopTheLoad) {
    WriteBytes(dir.path() / "dpx.txt",
               "S|TXT|Parametros|FICHERODATOS|F_DATOS|1||x|SFC\r\nN|TXT|Parametros|DPX| dpx |2||N|TXT\r\n");
    // DPX is a reserved name because booCargar_FicParametros sets that parameter itself from the
    // ini file. Here the second line declares it, with blanks and in lower case, and is refused.
    gmi::clsGestorParametros p;
    EXPECT_FALSE(p.booCargar_FicConfiguracion(dir.file("dpx.txt")));
    EXPECT_EQ(Boxes()->Last().prompt, "No se puede utilizar DPX como parametro");
    bool accepted;
    ASSERT_TRUE(p.booCargar_FicParametros(dir.file("param.ini"), accepted));
    EXPECT_EQ(p.strParametro("F_DATOS"), "c:\\datos\\decl.txt");  // the lines before it stay

    Boxes()->Clear();
    WriteBytes(dir.path() / "twice.txt",
               "N|TXT|Parametros|IDIOMA|IDIOMA|1||C|TXT\r\nN|TXT|Parametros|LANG|idioma|2||C|TXT\r\n");
    // "IDIOMA" and "idioma" count as one name, so the second line is a duplicate even though its
    // ini entry and number differ.
    EXPECT_FALSE(p.booCargar_FicConfiguracion(dir.file("twice.txt")));
    EXPECT_EQ(Boxes()->Last().title, "Cargar Configuración");
    EXPECT_FALSE(p.booCargar_FicConfiguracion(dir.file("NO_EXISTE.TXT")));
    EXPECT_EQ(Boxes()->Last().title, "Cargar Configuración");
}

TEST_F(Parametros, EmptyCommandLineAsksTheDialog) {
    FakeDialog* last = nullptr;
    bool accept = false;
    // The factory captures accept by reference and runs anew for each load, so changing the
    // variable below changes the answer of the next dialog without setting the services again.
    gmi::EstablecerServiciosParametros({[&]() -> std::unique_ptr<gmi::IDialogoParametros> {
                                            auto d = std::make_unique<FakeDialog>(true, accept,
                                                                                  dir.file("param.ini"));
                                            last = d.get();
                                            return d;
                                        },
                                        nullptr});
    gmi::clsGestorParametros p;
    ASSERT_TRUE(p.booCargar_FicConfiguracion(dir.file("PAR_ENTRADA.TXT")));
    // Starts as true, so the false expected below must have been written by the call. Cancelling
    // is not a failure: the load returns true, and only this flag tells the caller that the user
    // declined.
    bool accepted = true;
    // Cancelled: the values of the dialog's file are read all the same.
    EXPECT_TRUE(p.booCargar_FicParametros("", accepted));
    EXPECT_FALSE(accepted);
    EXPECT_EQ(p.strParametro("COP_ADM"), "2");
    accept = true;
    EXPECT_TRUE(p.booCargar_FicParametros("", accepted));
    EXPECT_TRUE(accepted);
    EXPECT_EQ(p.strFicheroParametros, dir.file("param.ini"));

    // A dialog that cannot build its rows is not shown and the load fails.
    gmi::EstablecerServiciosParametros({[&]() -> std::unique_ptr<gmi::IDialogoParametros> {
                                            auto d = std::make_unique<FakeDialog>(false, true,
                                                                                  dir.file("param.ini"));
                                            last = d.get();
                                            return d;
                                        },
                                        nullptr});
    EXPECT_FALSE(p.booCargar_FicParametros("", accepted));

    // Without a dialog: a clear failure.
    gmi::EstablecerServiciosParametros({});
    Boxes()->Clear();
    EXPECT_FALSE(p.booCargar_FicParametros("", accepted));
    EXPECT_EQ(Boxes()->Last().title, "Cargar Parámetros");
}

TEST_F(Parametros, DpxFlag) {
    gmi::clsGestorParametros p;
    // The flag is known only after the ini file has been read. Asking earlier gives false and a
    // message, whereas an ini file without the entry gives "N" below.
    EXPECT_FALSE(p.BooDpx());
    EXPECT_EQ(Boxes()->Last().prompt, "No se puede recupera Dpx antes de cargar el fichero de parámetros");
    WriteBytes(dir.path() / "nodpx.ini", "[Parametros]\r\nFICHERODATOS=x\r\n");
    ASSERT_TRUE(p.booCargar_FicConfiguracion(dir.file("PAR_ENTRADA.TXT")));
    bool accepted;
    ASSERT_TRUE(p.booCargar_FicParametros(dir.file("nodpx.ini"), accepted));
    EXPECT_FALSE(p.BooDpx());
    EXPECT_EQ(p.strParametro("DPX"), "N");
}

TEST_F(Parametros, LongValuesComeBackCut) {
    // A value of 300 characters is cut to its first 254, and the load still reports success.
    // Longer paths or texts are therefore shortened without notice.
    WriteBytes(dir.path() / "long.ini", "[Parametros]\r\nFICHERODATOS=" + std::string(300, 'x') + "\r\n");
    gmi::clsGestorParametros p;
    ASSERT_TRUE(p.booCargar_FicConfiguracion(dir.file("PAR_ENTRADA.TXT")));
    bool accepted;
    ASSERT_TRUE(p.booCargar_FicParametros(dir.file("long.ini"), accepted));
    EXPECT_EQ(p.strParametro("F_DATOS"), std::string(254, 'x'));
}

}  // namespace
