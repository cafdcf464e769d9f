// The child windows of the running program's main window: a window that
// opens maximised (the summaries, the declarant list) is maximised again
// when the window shown over it goes (an annex list, the declaration list).
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <fstream>
#include <sstream>
#include <string>

#include "Montado.h"
#include "rt/strings.h"
#include "ui/app.h"

namespace {

using ui::test::D;
using Ventanas = programatest::ProgramaMontado;

TEST_F(Ventanas, AMaximisedChildIsMaximisedAgainWhenTheWindowOverItGoes) {
    ui::qt::Form& mdi = Arrancar();
    const struct {
        const char* debajo;
        const char* encima;
    } casos[] = {{"F_RES_036", "F_SOCIOS_LISTA"},
                 {"F_RES_036", "F_PARTICIPES_LISTA"},
                 {"F_RES_036", "F_ACT_FUERA_LISTA"},
                 {"F_DECLARANTE_LISTA", "F_DECLARACION_LISTA"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.debajo) + " under " + c.encima);
        ui::FormRef debajo = Mostrar(c.debajo);
        ASSERT_EQ(debajo->Get("WindowState").ToLng(), 2);
        ui::FormRef encima = Mostrar(c.encima);
        EXPECT_EQ(ui::Screen::ActiveForm(), encima.get());
        encima->Unload();
        D().Settle();
        EXPECT_EQ(ui::Screen::ActiveForm(), debajo.get());
        EXPECT_EQ(debajo->Get("WindowState").ToLng(), 2);
        auto& f = dynamic_cast<ui::qt::Form&>(*debajo);
        EXPECT_EQ(f.OuterWindow()->size(), mdi.MdiArea()->viewport()->size());
        debajo->Unload();
        D().Settle();
    }
}


// A window is titled by its caption, by the text of its own title label, or
// not at all; never by a form's internal name, also in the main window's
// title while it shows a maximised child.
TEST_F(Ventanas, NoWindowIsTitledWithAFormsName) {
    ui::qt::Form& mdi = Arrancar();
    for (const ui::FormEntry& entry : ui::RegisteredForms()) {
        SCOPED_TRACE(entry.name);
        if (entry.name == "Mdi") continue;
        ui::FormRef form = Mostrar(entry);
        ASSERT_TRUE(form->Loaded());
        const std::string caption = form->Get("Caption").ToStr();
        EXPECT_EQ(rt::InStr(1, rt::UCase(caption), rt::UCase(entry.name)), 0) << caption;
        EXPECT_EQ(rt::InStr(1, rt::UCase(mdi.Window()->windowTitle().toStdString()), rt::UCase(entry.name)), 0)
            << mdi.Window()->windowTitle().toStdString();
        ui::qt::ForceUnload(dynamic_cast<ui::qt::Form&>(*form));
        D().Settle();
    }
}

// The lists, whose caption no screen gives, are titled as their title label.
TEST_F(Ventanas, TheListsAreTitledAsTheirTitleLabel) {
    Arrancar();
    for (const char* nombre : {"F_DECLARANTE_LISTA", "F_DECLARACION_LISTA"}) {
        SCOPED_TRACE(nombre);
        ui::FormRef lista = Mostrar(nombre);
        EXPECT_EQ(lista->Get("Caption").ToStr(), lista->Control("lblTitulo", 0)->Caption());
        EXPECT_FALSE(lista->Get("Caption").ToStr().empty());
        lista->Unload();
        D().Settle();
    }
}

// The activity row of the 036 summary shows every activity's description
// whole, in both languages.
TEST_F(Ventanas, TheSummaryShowsEveryActivityDescriptionWhole) {
    Arrancar();
    ui::FormRef resumen = Mostrar("F_RES_036");
    auto& etiqueta = dynamic_cast<ui::qt::Control&>(*resumen->Control("lblActividad", 1));
    const QFontMetrics medida(etiqueta.Widget()->font());
    std::ifstream epigrafes(std::string(DPX_SOURCE_DIR) + "/data/reference/EPIGRAFES.tsv");
    std::string linea, masLarga;
    std::getline(epigrafes, linea);  // the titles
    int ancho = 0;
    while (std::getline(epigrafes, linea)) {
        std::istringstream campos(linea);
        std::string codigo, cas, eus;
        std::getline(campos, codigo, '\t');
        std::getline(campos, cas, '\t');
        std::getline(campos, eus, '\t');
        for (const std::string& d : {cas, eus})
            if (const int a = medida.horizontalAdvance(QString::fromStdString(d)); a > ancho) {
                ancho = a;
                masLarga = d;
            }
    }
    ASSERT_GT(ancho, 0);
    EXPECT_GE(etiqueta.Widget()->contentsRect().width(), ancho) << masLarga;
    resumen->Unload();
    D().Settle();
}

}  // namespace
