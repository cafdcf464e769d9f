// The child windows of the running program's main window: a window that
// opens maximised (the summaries, the declarant list) is maximised again
// when the window shown over it goes (an annex list, the declaration list).
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>

#include <string>

#include "Montado.h"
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

}  // namespace
