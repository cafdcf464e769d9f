// HQ03604 assembled as its main() assembles it (hq::MontarPrograma), on an
// installation of its own: what a user needs at run time is there without
// the test installing it, and the main window's loop ends when the window
// unloads.
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Montado.h"
#include "hq/HQ036_MAIN.h"
#include "hq/Mdi.h"
#include "hq/Montaje.h"
#include "hq/VarGlobal.h"
#include "hq/clsGestorRed.h"
#include "hq/VentanasImpresion.h"
#include "print/printer.h"
#include "test_support.h"
#include "rt/msgbox.h"
#include "ui/app.h"
#include "ui/qt/application.h"
#include "ui/qt/form.h"
#include "ui/testing/driver.h"

namespace {

using ui::test::D;

using programatest::ProgramaMontado;

TEST_F(ProgramaMontado, PrintsOnThePdfPrinterAndShowsItsBoxes) {
    EXPECT_NE(std::dynamic_pointer_cast<ui::qt::MessageBoxPresenter>(presentador_), nullptr);
    EXPECT_THAT(prn::PrinterNames(), ::testing::Contains("PDF"));

    // The print options dialog of a print request lists the printers and
    // accepts the PDF printer (offscreen the system lists no printer, so
    // PDF is the one chosen).
    auto dialogo = hq::VentanasImpresion::NuevoDialogo();
    ASSERT_NE(dialogo, nullptr);
    dialogo->strIdioma("C");
    dialogo->booCalidad(true);
    D().ExpectModal("F_IMPRESORA", [](ui::qt::Form& f) {
        EXPECT_EQ(D().Read(D().Find(f, "cboImpresoras"), "Text").ToStr(), "PDF");
        EXPECT_TRUE(D().Find(f, "Cmd", 0).Enabled());
        D().Type(D().Find(f, "txt", 0), "BILBAO");
        D().Type(D().Find(f, "txt", 4), "PRESIDENTE");
        D().Click(D().Find(f, "Cmd", 0));
    });
    dialogo->MostrarModal();
    EXPECT_TRUE(dialogo->booAceptarPulsado());
    EXPECT_EQ(dialogo->strValorParametro("IMP"), "PDF");

    // The viewer of the print module's error file prints too.
    auto visor = hq::VentanasImpresion::NuevoVisor();
    ASSERT_NE(visor, nullptr);
    const std::string errores = (p_.Raiz() / "errores.txt").string();
    dpx::test::WriteBytes(errores, "ERROR     0001094MEN Inicio\r\n");
    visor->strFichero(errores);
    visor->EstiloTexto();
    D().ExpectModal("F_MOSTRAR", [](ui::qt::Form& f) {
        EXPECT_EQ(D().Read(D().Find(f, "cboImpresoras"), "Text").ToStr(), "PDF");
        D().Close(f);
    });
    visor->MostrarModal();
}

// Starts the program and runs its loop as main() does; `cerrar` closes the
// main window once the information window was answered. The loop's result,
// or -1 when it did not end within a minute.
int EjecutarYCerrar(const std::function<void(ui::Form& mdi)>& cerrar) {
    D().ExpectModal("F_ESCUDO", [](ui::qt::Form& e) { D().Click(D().Find(e, "cmd")); });
    if (!hq::HQ036_MAIN::Main("")) return -2;
    QTimer sondeo;
    sondeo.setInterval(10);
    QObject::connect(&sondeo, &QTimer::timeout, [&] {
        auto* mdi = dynamic_cast<ui::Form*>(hq::Mdi());
        if (D().PendingModals() > 0 || !mdi) return;
        sondeo.stop();
        try {
            cerrar(*mdi);
        } catch (...) {
            ui::EndProgram(-3);
        }
    });
    sondeo.start();
    QTimer::singleShot(60000, [] { ui::EndProgram(-1); });
    return ui::RunProgram();
}

TEST_F(ProgramaMontado, TheLoopEndsWithStatusZeroWhenTheMainWindowIsClosed) {
    for (const bool porMenu : {true, false}) {
        SCOPED_TRACE(porMenu ? "Salir" : "the close box");
        std::string usuario;
        const int salida = EjecutarYCerrar([&](ui::Form& mdi) {
            usuario = hq::VarGlobal::objGestorRed->strUsuario();
            if (porMenu)
                D().Click(*mdi.Control("MnuDec", 3));
            else
                D().Close(mdi);
        });
        EXPECT_EQ(salida, 0);
        EXPECT_EQ(hq::Mdi(), nullptr);
        EXPECT_EQ(hq::VarGlobal::objGestorRed, nullptr);
        ASSERT_FALSE(usuario.empty());
        EXPECT_FALSE(shelltest::fs::exists(p_.programa / "_Usuarios" / usuario));
        D().Settle();
    }
}

}  // namespace
