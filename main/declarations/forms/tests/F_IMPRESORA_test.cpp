// The print options dialog, created by name as the print request creates
// it, on the recording printers and a Windows folder of its own.
#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "hq/FormulariosImpresion.h"
#include "hq/VentanasImpresion.h"
#include "print/printer.h"
#include "print/recording.h"
#include "rt/collection.h"
#include "rt/date.h"
#include "rt/files.h"
#include "rt/msgbox.h"
#include "test_support.h"
#include "ui/qt/control.h"
#include "ui/registry.h"
#include "ui/testing/driver.h"

namespace {

using ui::test::D;
using Lineas = std::vector<std::string>;

// Printers with or without a default one.
class Impresoras : public prn::RecordingPrinterSystem {
  public:
    Impresoras(std::vector<std::string> nombres, std::string porDefecto)
        : RecordingPrinterSystem(std::move(nombres)), porDefecto_(std::move(porDefecto)) {}
    // An empty name stands for a machine without a default printer, which is how the first test
    // reaches the choice of the PDF printer.
    std::string DefaultDeviceName() override { return porDefecto_; }

  private:
    std::string porDefecto_;
};

// Each test starts with two printers, a stopped clock and no DPX.INI, so the values a dialog
// proposes are known exactly. Tests that need stored options write the file before they create the
// form.
class Impresora : public ::testing::Test {
  protected:
    void SetUp() override {
        prn::InstallPrinterSystem(
            std::make_shared<Impresoras>(std::vector<std::string>{"Laser", "PDF"}, "Laser"));
        // The dialog proposes the current day, so a stopped clock keeps the expected "15/06/2004"
        // true whenever the tests run.
        rt::SetClock([] { return rt::CivilDateTime{2004, 6, 15, 10, 30, 0}; });
    }
    void TearDown() override {
        // The printer system and the clock belong to the whole process; left in place they would
        // reach the tests that run afterwards.
        prn::InstallPrinterSystem(nullptr);
        rt::ResetClock();
    }
    std::string Ini() const { return windows_.file("DPX.INI"); }
    void EscribirIni(const std::string& contenido) { dpx::test::WriteBytes(Ini(), contenido); }

    // A new dialog, its settings by name, shown without waiting.
    ui::FormRef Mostrar(const std::map<std::string, rt::Variant>& ajustes = {}) {
        // The settings are let before Show, as the print request does it, so the layout checks see
        // them applied. The map hands them over in the order of their names, not in the order a
        // test lists them.
        auto f = ui::CreateForm("F_IMPRESORA");
        for (const auto& [m, v] : ajustes) f->Let(m, v);
        f->Show();
        return f;
    }
    // A key the form does not know also gives "" here, but shows a box, so a test that counts
    // boxes must ask for known keys.
    std::string P(ui::Form& f, const char* clave) {
        return f.Get("strValorParametro", {std::string(clave)}).ToStr();
    }
    ui::ControlRef Txt(ui::Form& f, int i) { return f.Control("txt", i); }
    // An index below 0 means a control that is not part of an array. The cast to the Qt control is
    // needed to compare its widget with the one that has the application's focus; it throws if the
    // control is of another kind.
    bool Enfocado(ui::Form& f, const char* nombre, int i = -1) {
        auto& c = dynamic_cast<ui::qt::Control&>(i < 0 ? *f.Control(nombre) : *f.Control(nombre, i));
        return c.Widget() == QApplication::focusWidget();
    }

    // Must stay declared before windir_: members are built in this order, and windir_ takes its
    // value from this folder's path. They are destroyed in reverse, so the variable goes before
    // the folder.
    dpx::test::TempDir windows_;
    dpx::test::ScopedEnv windir_{"DPX_WINDIR", windows_.str()};
};

// Three machines in turn: with a default printer, with printers but no default, and with no
// printers. The printer system is replaced between dialogs, and each new form shows the list
// installed at that moment.
TEST_F(Impresora, FirstUseProposesTodayOneCopyEachAndTheDefaultPrinter) {
    auto f = Mostrar();
    EXPECT_EQ(f->Caption(), "Opciones de Impresión");
    EXPECT_EQ(Txt(*f, 0)->Text(), "");
    EXPECT_EQ(Txt(*f, 1)->Text(), "1");
    EXPECT_EQ(Txt(*f, 2)->Text(), "1");
    EXPECT_EQ(Txt(*f, 3)->Text(), "15/06/2004");
    EXPECT_EQ(f->Control("cboImpresoras")->Text(), "Laser");
    EXPECT_EQ(P(*f, "FEC"), "15/06/2004");
    // Three messages are loaded with the form; the Basque layout case reads the third of them.
    EXPECT_EQ(f->Get("colMensajes").Col()->Count(), 3);
    EXPECT_FALSE(f->Get("booAceptarPulsado").ToBool());
    f->Unload();

    // Without a default printer the PDF printer is chosen; without printers
    // the dialog can only be cancelled.
    prn::InstallPrinterSystem(std::make_shared<Impresoras>(std::vector<std::string>{"Laser", "PDF"}, ""));
    f = Mostrar();
    EXPECT_EQ(f->Control("cboImpresoras")->Text(), "PDF");
    EXPECT_TRUE(f->Control("Cmd", 0)->Enabled());
    f->Unload();
    prn::InstallPrinterSystem(nullptr);
    f = Mostrar();
    EXPECT_EQ(f->Control("cboImpresoras")->Get("ListCount").ToLng(), 0);
    // Cmd 0 accepts and Cmd 1 cancels, so disabling the first leaves cancelling as the way out.
    EXPECT_FALSE(f->Control("Cmd", 0)->Enabled());
}

// Localidad, Interesado and Administracion fill the text boxes 0, 1 and 2. The second half
// rewrites the whole file with an unknown printer, and the choice falls back to the default, as on
// first use.
TEST_F(Impresora, TheStoredOptionsAreShown) {
    EscribirIni(
        "[OPCIONES IMPRESION]\r\nLocalidad=BILBAO\r\nInteresado=2\r\nAdministracion=3\r\nImpresora=PDF\r\n");
    auto f = Mostrar();
    EXPECT_EQ((Lineas{Txt(*f, 0)->Text(), Txt(*f, 1)->Text(), Txt(*f, 2)->Text(),
                      f->Control("cboImpresoras")->Text()}),
              (Lineas{"BILBAO", "2", "3", "PDF"}));
    f->Unload();
    // A printer that is no longer installed leaves the default one.
    EscribirIni("[OPCIONES IMPRESION]\r\nImpresora=Vieja\r\n");
    f = Mostrar();
    EXPECT_EQ(f->Control("cboImpresoras")->Text(), "Laser");
}

// The table fixes both the checks and their order. With a wrong date and no copies at all, the
// date is reported. The copies are not judged by their sum alone: 0 and 1 pass, but -1 and 2 are
// refused although they add up to 1, and the focus goes to the negative box.
TEST_F(Impresora, TheCheckOnAcceptInItsOrder) {
    struct Caso {
        const char* nombre;
        bool calidad;
        Lineas textos;        // place, copies taxpayer, copies administration, date, capacity
        const char* mensaje;  // "" when accepted
        int foco;             // the box that has the focus afterwards
    } casos[] = {
        {"all given", true, {"  bilbao ", "1", "1", "15/06/2004", "PRESIDENTE"}, "", -1},
        {"no place", true, {"", "1", "1", "15/06/2004", "PRESIDENTE"}, "Falta dato obligatorio", 0},
        {"no date", true, {"BILBAO", "1", "1", "", "PRESIDENTE"}, "Falta dato obligatorio", 3},
        {"no capacity", true, {"BILBAO", "1", "1", "15/06/2004", ""}, "Falta dato obligatorio", 4},
        {"no capacity asked", false, {"BILBAO", "1", "1", "15/06/2004", ""}, "", -1},
        {"a day that does not exist", true, {"BILBAO", "1", "1", "31/02/2004", "X"}, "Fecha incorrecta", 3},
        {"the date before the copies", true, {"BILBAO", "0", "0", "31/02/2004", "X"}, "Fecha incorrecta", 3},
        {"no copies", true, {"BILBAO", "0", "0", "15/06/2004", "X"}, "El número de copias no puede ser 0", 1},
        {"copies for the administration only", true, {"BILBAO", "0", "1", "15/06/2004", "X"}, "", -1},
        {"a negative count for the taxpayer",
         true,
         {"BILBAO", "-1", "2", "15/06/2004", "X"},
         "El número de copias no puede ser 0",
         1},
        {"a negative count for the administration",
         true,
         {"BILBAO", "2", "-1", "15/06/2004", "X"},
         "El número de copias no puede ser 0",
         2},
    };
    for (const auto& c : casos) {
        // The recorded boxes pile up over the cases, and the check for exactly one box needs an
        // empty record.
        dpx::test::Boxes()->Clear();
        auto f = Mostrar({{"booCalidad", c.calidad}});
        const int cajas[] = {0, 1, 2, 3, 4};
        // The box indices 0 to 4 are also the positions in textos, so the texts of a case must
        // keep that order.
        for (int i : cajas) Txt(*f, i)->SetText(c.textos[static_cast<size_t>(i)]);
        D().Click(*f->Control("Cmd", 0));
        const auto mostradas = dpx::test::Boxes()->Boxes();
        if (*c.mensaje == '\0') {
            EXPECT_TRUE(mostradas.empty()) << c.nombre;
            // Acceptance unloads the form, yet its flag can still be read through the reference;
            // the print request depends on this.
            EXPECT_FALSE(f->Loaded()) << c.nombre;
            EXPECT_TRUE(f->Get("booAceptarPulsado").ToBool()) << c.nombre;
        } else {
            ASSERT_EQ(mostradas.size(), 1u) << c.nombre;
            EXPECT_EQ(mostradas[0].prompt, c.mensaje) << c.nombre;
            EXPECT_EQ(mostradas[0].title, "Opciones de Impresión") << c.nombre;
            EXPECT_EQ(mostradas[0].Icon(), rt::vbInformation) << c.nombre;
            EXPECT_TRUE(f->Loaded()) << c.nombre;
            EXPECT_FALSE(f->Get("booAceptarPulsado").ToBool()) << c.nombre;
            EXPECT_TRUE(Enfocado(*f, "txt", c.foco)) << c.nombre;
            f->Unload();
        }
        // The options file doubles as proof of acceptance: a refused dialog must not have written
        // it.
        EXPECT_EQ(rt::FileExists(Ini()), *c.mensaje == '\0') << c.nombre;
        // Without this, the file of an accepted case would still exist in the next refused one and
        // fail its check, and its values would be proposed there.
        if (rt::FileExists(Ini())) rt::Kill(Ini());
    }
}

// Follows values from the boxes to the parameters and to DPX.INI. The place comes out trimmed and
// in upper case, while the capacity and the date keep the form they were given: "Administrador",
// and "5/3/2004" without zeros added.
TEST_F(Impresora, AnAcceptedDialogHandsItsValuesOnAndRemembersThem) {
    auto f = Mostrar();
    D().Select(*f->Control("cboImpresoras"), "PDF");
    Txt(*f, 0)->SetText(" vitoria-gasteiz ");
    Txt(*f, 4)->SetText("Administrador");
    Txt(*f, 3)->SetText("5/3/2004");
    // Copies typed as letters are no number: the box shows 0 once left.
    Txt(*f, 2)->SetText("");
    // Typed through the driver because SetText sends no keystrokes, and the change to upper case
    // belongs to typing.
    D().Type(*Txt(*f, 2), "a");
    EXPECT_EQ(Txt(*f, 2)->Text(), "A");
    // Moving the focus away is what turns "A" into "0"; the accept button then finds 1 and 0
    // copies, which is allowed.
    D().Focus(*Txt(*f, 1));
    EXPECT_EQ(Txt(*f, 2)->Text(), "0");
    D().Click(*f->Control("Cmd", 0));
    ASSERT_FALSE(f->Loaded()) << dpx::test::Boxes()->Count();
    EXPECT_TRUE(f->Get("booAceptarPulsado").ToBool());
    // FIN, APL and DEU were not touched by the test, so they show the values a dialog starts with.
    const std::map<std::string, std::string> esperados = {{"LOC", "VITORIA-GASTEIZ"},
                                                          {"FEC", "5/3/2004"},
                                                          {"IMP", "PDF"},
                                                          {"CAL", "Administrador"},
                                                          {"INT", "1"},
                                                          {"ADM", "0"},
                                                          {"FIN", ""},
                                                          {"APL", "N"},
                                                          {"DEU", "N"}};
    for (const auto& [clave, valor] : esperados) EXPECT_EQ(P(*f, clave.c_str()), valor) << clave;
    // The whole text is compared, so key order and line ends count too. The date and the capacity
    // are not among the remembered options.
    EXPECT_EQ(rt::ReadAllText(Ini()),
              "[OPCIONES IMPRESION]\r\nLocalidad=VITORIA-GASTEIZ\r\nInteresado=1\r\nAdministracion=0\r\n"
              "Impresora=PDF\r\n");
}

// Cancelling is tried by button and by key, each time after an edit. The file is compared byte for
// byte, and it lacks the Administracion and Impresora keys, so even writing back unchanged options
// would be noticed.
TEST_F(Impresora, CancellingChangesNothing) {
    const std::string antes = "[OPCIONES IMPRESION]\r\nLocalidad=BILBAO\r\nInteresado=2\r\n";
    EscribirIni(antes);
    auto f = Mostrar();
    Txt(*f, 0)->SetText("DONOSTIA");
    D().Type(*Txt(*f, 1), "5");
    D().Click(*f->Control("Cmd", 1));
    EXPECT_FALSE(f->Loaded());
    EXPECT_FALSE(f->Get("booAceptarPulsado").ToBool());
    EXPECT_EQ(dpx::test::ReadBytes(Ini()), antes);
    // Escape is the cancel button too.
    f = Mostrar();
    Txt(*f, 0)->SetText("DONOSTIA");
    // A key goes to whatever has the focus, so a box of this form must have it before Escape is
    // pressed.
    D().Focus(*Txt(*f, 0));
    D().Key(ui::test::Key::Esc);
    EXPECT_FALSE(f->Loaded());
    EXPECT_EQ(dpx::test::ReadBytes(Ini()), antes);
}

TEST_F(Impresora, TypedLettersAreUpperCaseAndEnterMovesToTheNextField) {
    auto f = Mostrar();
    // The ñ checks that the change to upper case goes beyond the ASCII letters.
    D().Type(*Txt(*f, 0), "bilbaoñ");
    EXPECT_EQ(Txt(*f, 0)->Text(), "BILBAOÑ");
    D().Key(ui::test::Key::Enter);
    EXPECT_TRUE(f->Loaded());
    // From the place, Enter goes to the capacity (box 4), not to the next index: the order of the
    // fields is not the order of the array.
    EXPECT_TRUE(Enfocado(*f, "txt", 4));
    // On the accept button Enter accepts.
    Txt(*f, 4)->SetText("X");
    // The capacity was filled just before because it is obligatory in this layout; left blank,
    // Enter would bring a message instead of closing the dialog.
    D().Focus(*f->Control("Cmd", 0));
    D().Key(ui::test::Key::Enter);
    EXPECT_FALSE(f->Loaded());
    EXPECT_TRUE(f->Get("booAceptarPulsado").ToBool());
}

// The form is created but not shown, so the parameters must have their starting values before any
// window appears. Keys are found without regard to case, as "apl" shows.
TEST_F(Impresora, ParametersByKey) {
    auto f = ui::CreateForm("F_IMPRESORA");
    EXPECT_EQ(P(*f, "INT"), "1");
    EXPECT_EQ(P(*f, "apl"), "N");
    EXPECT_EQ(P(*f, "XYZ"), "");
    f->Let("strValorParametro", std::string("C:\\DPX\\FICHERO.TXT"), {std::string("FIN")});
    // An unknown key is reported and its value dropped: the later read of XYZ still gives "" and
    // adds a box of its own, which makes three boxes in all.
    f->Let("strValorParametro", std::string("algo"), {std::string("XYZ")});
    EXPECT_EQ(P(*f, "FIN"), "C:\\DPX\\FICHERO.TXT");
    EXPECT_EQ(P(*f, "XYZ"), "");
    Lineas cajas;
    for (const auto& b : dpx::test::Boxes()->Boxes()) cajas.push_back("[" + b.title + "] " + b.prompt);
    EXPECT_EQ(cajas, (Lineas{"[Get Parametros] No existe la clave: XYZ",
                             "[Let Parametro] Intentaba insertar una Clave XYZ incorrecta",
                             "[Get Parametros] No existe la clave: XYZ"}));
}

// Each case lets its settings on a new dialog and examines the result while it is open. The
// language test is exact: "C" gives the Spanish texts, and a lower-case "c" already counts as
// Basque.
TEST_F(Impresora, LayoutsAndLanguages) {
    struct Caso {
        const char* nombre;
        std::map<std::string, rt::Variant> ajustes;
        std::function<void(ui::Form&)> comprobar;
    } casos[] = {
        {"Basque",
         {{"strIdioma", std::string("E")}},
         [](ui::Form& f) {
             EXPECT_EQ(f.Caption(), "Inprimatzeko aukerak");
             EXPECT_EQ(f.Control("Cmd", 0)->Caption(), "&Onartu");
             EXPECT_EQ(f.Control("Cmd", 1)->Caption(), "&Utzi");
             EXPECT_EQ((Lineas{f.Control("Lbl", 0)->Caption(), f.Control("Lbl", 1)->Caption(),
                               f.Control("Lbl", 2)->Caption(), f.Control("Lbl", 3)->Caption(),
                               f.Control("Lbl", 6)->Caption()}),
                       (Lineas{"Herria", "Interesatuaren Kopiak", "Administrazioaren Kopiak", "Data",
                               "Hau naizen aldetik sinatu dut:"}));
             // The collection counts from 1, so this is the last of the three messages.
             EXPECT_EQ(f.Get("colMensajes").Col()->Item(3).ToStr(), "0 aldaki inprimatzeko eskatu duzu");
         }},
        {"any code but C is Basque",
         {{"strIdioma", std::string("c")}},
         [](ui::Form& f) { EXPECT_EQ(f.Caption(), "Inprimatzeko aukerak"); }},
        {"no capacity: the copies move up",
         {{"booCalidad", false}},
         [](ui::Form& f) {
             EXPECT_FALSE(f.Control("txt", 4)->Visible());
             EXPECT_FALSE(f.Control("Lbl", 6)->Visible());
             // Each value is written as a starting position less its shift, for example 1470 - 500
             // = 970 for the first copies label. The shifts shrink from 500 and 400 for the two
             // rows of copies to 300 for the frame's height and 200 for what lies beneath it. A
             // change to the form's layout must be repeated here.
             EXPECT_EQ((std::vector<int32_t>{f.Control("Lbl", 1)->Top(), f.Control("txt", 1)->Top(),
                                             f.Control("Lbl", 2)->Top(), f.Control("txt", 2)->Top(),
                                             f.Control("Fra", 0)->Height(), f.Control("cboImpresoras")->Top(),
                                             f.Control("Cmd", 0)->Top(), f.Control("Cmd", 1)->Top()}),
                       (std::vector<int32_t>{1470 - 500, 1410 - 500, 1740 - 400, 1695 - 400, 2085 - 300,
                                             2295 - 200, 2235 - 200, 2235 - 200}));
         }},
        {"the frame of deferral and debt",
         {{"booHabilDeudaAplaza", true}},
         [](ui::Form& f) {
             EXPECT_TRUE(f.Control("Fra", 2)->Visible());
             // The inside of the layout, the frame of a fixed dialog, the new frame and 50.
             EXPECT_EQ(f.Height(), 2670 + 375 + 390 + 50);
             // The two boxes exclude each other like option buttons: after 0 and then 1 are
             // clicked, just 1 is marked, and clicking 0 again moves the mark back.
             D().Click(*f.Control("Chk", 0));
             D().Click(*f.Control("Chk", 1));
             EXPECT_EQ(f.Control("Chk", 0)->Get("Value").ToInt(), 0);
             EXPECT_EQ(f.Control("Chk", 1)->Get("Value").ToInt(), 1);
             D().Click(*f.Control("Chk", 0));
             EXPECT_EQ(f.Control("Chk", 0)->Get("Value").ToInt(), 1);
             EXPECT_EQ(f.Control("Chk", 1)->Get("Value").ToInt(), 0);
         }},
        {"file mode",
         {{"booImpresion", false}, {"strIdioma", std::string("C")}},
         [](ui::Form& f) {
             EXPECT_EQ(f.Caption(), "Obtener fichero para presentar por Internet");
             EXPECT_FALSE(f.Control("Fra", 0)->Visible());
             EXPECT_FALSE(f.Control("Fra", 2)->Visible());
             EXPECT_TRUE(f.Control("Fra", 1)->Visible());
             // The file frame must take the place of the hidden options frame rather than stay at
             // a position of its own.
             EXPECT_EQ(f.Control("Fra", 1)->Top(), f.Control("Fra", 0)->Top());
             EXPECT_EQ(f.Control("Lbl", 5)->Caption(), "Fichero Internet");
         }},
    };
    for (const auto& c : casos) {
        // The checks inside the functions do not know their case; the trace adds its name to their
        // failure messages.
        SCOPED_TRACE(c.nombre);
        auto f = Mostrar(c.ajustes);
        c.comprobar(*f);
        f->Unload();
    }
}

// Runs through the four pairs of file present or absent and answer No or Yes. An absent file is
// accepted without a question, so the answer makes no difference there.
TEST_F(Impresora, FileModeAsksBeforeAFileIsReplaced) {
    const std::string fichero = windows_.file("PRESENTACION.TXT");
    // The absent runs must come first, because the file written for the present ones is not
    // removed between runs. They also show that accepting does not create the file: the second
    // absent run still expects no box.
    for (const bool existe : {false, true}) {
        for (const int respuesta : {rt::vbNo, rt::vbYes}) {
            dpx::test::Boxes()->Clear();
            if (existe) dpx::test::WriteBytes(fichero, "x");
            auto f = ui::CreateForm("F_IMPRESORA");
            f->Let("booImpresion", false);
            f->Let("strValorParametro", fichero, {std::string("FIN")});
            f->Show();
            EXPECT_EQ(f->Control("txtFichero")->Text(), fichero);
            // The answer is set before the click because the question opens while the click is
            // being handled.
            if (existe) D().AnswerBox(respuesta);
            D().Click(*f->Control("Cmd", 0));
            const bool aceptado = !existe || respuesta == rt::vbYes;
            EXPECT_EQ(f->Get("booAceptarPulsado").ToBool(), aceptado) << existe << respuesta;
            EXPECT_EQ(dpx::test::Boxes()->Count(), existe ? 1u : 0u);
            if (existe) {
                EXPECT_EQ(dpx::test::Boxes()->Boxes()[0].prompt,
                          "El Fichero ya existe ¿Desea sobreescribirlo?");
                EXPECT_EQ(dpx::test::Boxes()->Boxes()[0].Buttons(), rt::vbYesNo);
            }
            // The form may or may not still be open at this point, depending on the answer, and
            // Unload is meant for a loaded one.
            if (f->Loaded()) f->Unload();
        }
    }
}

// Takes the whole path of a print request through the installed windows, using the abstract dialog
// and viewer instead of the forms' own members.
TEST_F(Impresora, APrintRequestReachesTheDialogAndTheViewer) {
    hq::InstalarVentanasImpresion();
    auto dialogo = hq::VentanasImpresion::NuevoDialogo();
    ASSERT_TRUE(dialogo);
    dialogo->strIdioma("E");
    dialogo->booCalidad(false);
    // Must be registered before MostrarModal, which does not return until the form is closed; the
    // function works on the form while that call waits. Its click on accept is what ends the wait.
    D().ExpectModal("F_IMPRESORA", [&](ui::qt::Form& f) {
        EXPECT_EQ(f.Caption(), "Inprimatzeko aukerak");
        EXPECT_FALSE(f.Control("txt", 4)->Visible());
        f.Control("txt", 0)->SetText("bilbao");
        D().Click(*f.Control("Cmd", 0));
    });
    dialogo->MostrarModal();
    EXPECT_TRUE(dialogo->booAceptarPulsado());
    // Read after the form has closed. The place was typed as "bilbao"; the printer and the date
    // were left as proposed.
    EXPECT_EQ(dialogo->strValorParametro("LOC"), "BILBAO");
    EXPECT_EQ(dialogo->strValorParametro("IMP"), "Laser");
    EXPECT_EQ(dialogo->strValorParametro("FEC"), "15/06/2004");

    const std::string errores = windows_.file("DPXERR.TXT");
    dpx::test::WriteBytes(errores, "ERROR 0001 GRV\r\nERROR 0002 MEN\r\n");
    auto visor = hq::VentanasImpresion::NuevoVisor();
    ASSERT_TRUE(visor);
    visor->strFichero(errores);
    visor->EstiloTexto();
    // The viewer must show the file's text unchanged, line ends included; closing the form lets
    // MostrarModal return.
    D().ExpectModal("F_MOSTRAR", [&](ui::qt::Form& f) {
        EXPECT_EQ(f.Control("txtMensajes")->Text(), "ERROR 0001 GRV\r\nERROR 0002 MEN\r\n");
        D().Close(f);
    });
    visor->MostrarModal();
    // The installed callbacks outlive the test, so they are taken out again for the tests that
    // follow.
    hq::VentanasImpresion::EstablecerDialogo(nullptr);
    hq::VentanasImpresion::EstablecerVisor(nullptr);
    hq::VentanasImpresion::EstablecerRepintado(nullptr);
}

}  // namespace
