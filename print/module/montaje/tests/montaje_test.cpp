// QJM03604 assembled as its main() assembles it (qjm::MontarPrograma): the
// printers and the parameter dialog a print run needs are there without the
// test installing them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Montaje.h"
#include "common/FuncionesBasicas.h"
#include "gmi/clsGestorParametros.h"
#include "print/printer.h"
#include "rt/files.h"
#include "rt/msgbox.h"
#include "test_support.h"
#include "ui/qt/application.h"
#include "ui/testing/driver.h"

namespace {

using ui::test::D;

class ModuloMontado : public ::testing::Test {
  protected:
    void TearDown() override {
        qjm::DesmontarPrograma();
        rt::SetMessagePresenter(dpx::test::Boxes());
    }
    // The parameter manager over one description of a printer whose default
    // is the default printer.
    void Cargar(gmi::clsGestorParametros& parametros) {
        rt::WriteAllLines(descripciones_, {"N|TXT|Parametros|IMPRESORA|IMPRESORA|1||$(PRINTER)|PRI"});
        ASSERT_TRUE(parametros.booCargar_FicConfiguracion(descripciones_));
    }

    dpx::test::TempDir dir_;
    const std::string descripciones_ = dir_.file("PAR_ENTRADA.TXT");
};

TEST_F(ModuloMontado, ThePdfPrinterIsTheDefaultOfAParameterFileThatNamesNone) {
    qjm::MontarPrograma(false);
    EXPECT_NE(std::dynamic_pointer_cast<ui::qt::MessageBoxPresenter>(rt::GetMessagePresenter()), nullptr);
    rt::SetMessagePresenter(dpx::test::Boxes());
    EXPECT_THAT(prn::PrinterNames(), ::testing::Contains("PDF"));
    gmi::clsGestorParametros parametros;
    Cargar(parametros);
    const std::string ini = dir_.file("parametros.ini");
    FuncionesBasicas::INI_intEscribirString(ini, "Parametros", "OTRO", "1");
    bool aceptado = false;
    ASSERT_TRUE(parametros.booCargar_FicParametros(ini, aceptado));
    EXPECT_EQ(parametros.strParametro("IMPRESORA"), "PDF");
}

// Without a command line the dialog asks for the parameters; in an
// unattended run nobody could answer it, so it counts as cancelled.
TEST_F(ModuloMontado, TheParameterDialogAttendedAndUnattended) {
    for (const bool consola : {false, true}) {
        SCOPED_TRACE(consola ? "unattended" : "attended");
        qjm::MontarPrograma(consola);
        EXPECT_EQ(std::dynamic_pointer_cast<ui::qt::MessageBoxPresenter>(rt::GetMessagePresenter()) != nullptr,
                  !consola);
        rt::SetMessagePresenter(dpx::test::Boxes());
        gmi::clsGestorParametros parametros;
        Cargar(parametros);
        if (!consola)
            D().ExpectModal("frmCargarParametros", [](ui::qt::Form& f) { D().Click(D().Find(f, "cmdCancelar")); });
        bool aceptado = true;
        parametros.booCargar_FicParametros("", aceptado);
        EXPECT_FALSE(aceptado);
        EXPECT_EQ(D().PendingModals(), 0u);
        qjm::DesmontarPrograma();
    }
}

}  // namespace
