// User controls: a control made of widgets, with its own members by name,
// its own events and the members its form gives it.
#include <gtest/gtest.h>

#include "rt/error.h"
#include "test_forms.h"
#include "test_support.h"
#include "test_usercontrols.h"
#include "ui/testing/driver.h"

namespace {

using dpx::test::ErrorOf;
using ui::test::D;
using ui::testforms::F_USUARIO;
using Lines = std::vector<std::string>;

TEST(UserControl, MembersByNameAreTheControlsAndTheFormsOwn) {
    auto f = ui::testforms::Shown<F_USUARIO>();
    auto sino = f->Control("ctlSino", 1);
    EXPECT_EQ(sino->TypeName(), "SiNo");
    EXPECT_EQ(sino->Index(), 1);
    sino->Let("TEXT", " s ");
    EXPECT_EQ(sino->Text(), "S");
    EXPECT_EQ(sino->GetDefault().ToStr(), "S");
    sino->Let("strIdioma", "e");
    EXPECT_EQ(f->ui.ctlSino_1->Constituent("chk", 0).Caption(), "Bai");
    EXPECT_EQ(ErrorOf([&] { sino->Get("strIdioma"); }), ui::err::PropertyWriteOnly);
    // The form's members of every control: geometry in twips, TabStop, Tag.
    sino->Let("Left", 1995);
    EXPECT_EQ(sino->Left(), 1995);
    sino->Let("TabStop", false);
    EXPECT_FALSE(sino->Get("TabStop").ToBool());
    EXPECT_EQ(ErrorOf([&] { sino->Let("lngBackColor", 0xC0FFFF); }), rt::err::NoSuchMember);
    sino->SetEnabled(false);
    EXPECT_FALSE(f->ui.ctlSino_1->Constituent("chk", 1).Enabled());
}

TEST(UserControl, ItsOwnEventReachesTheFormWithTheIndex) {
    auto f = ui::testforms::Shown<F_USUARIO>();
    std::vector<int> cambios;
    f->On("ctlSino", "Cambio", [&](ui::EventArgs& e) { cambios.push_back(e.index); });
    f->Control("ctlSino", 0)->SetText("N");
    D().Click(f->ui.ctlSino_1->Constituent("chk", 0));
    EXPECT_EQ(cambios, (std::vector<int>{0, 1}));
    EXPECT_EQ(f->Control("ctlSino", 1)->Text(), "S");
    D().Click(f->ui.ctlSino_1->Constituent("chk", 1));
    EXPECT_EQ(f->Control("ctlSino", 1)->Text(), "N");
    EXPECT_EQ(D().Log().Of({"Cambio"}), (Lines{"ctlSino(0).Cambio", "ctlSino(1).Cambio", "ctlSino(1).Cambio"}));
}

TEST(UserControl, FocusEventsOfTheControlAsAWhole) {
    auto f = ui::testforms::Shown<F_USUARIO>();
    D().Focus(*f->Control("txtAntes"));
    D().Log().Clear();
    D().Click(f->ui.ctlSino_0->Constituent("chk", 0));
    D().Click(f->ui.ctlSino_0->Constituent("chk", 1));  // inside the control: no event of the form
    D().Click(*f->Control("txtDespues"));
    EXPECT_EQ(D().Log().Of({"GotFocus", "LostFocus"}),
              (Lines{"txtAntes.LostFocus", "ctlSino(0).GotFocus", "ctlSino(0).LostFocus", "txtDespues.GotFocus"}));
    D().Log().Clear();
    D().Focus(*f->Control("ctlSino", 1));
    EXPECT_EQ(D().Log().Of({"GotFocus"}), Lines{"ctlSino(1).GotFocus"});
}

TEST(UserControl, ItsInnerBoxFiltersKeysAndItsChangeReachesTheForm) {
    auto f = ui::testforms::Shown<F_USUARIO>();
    auto codigo = f->Control("ctlCodigo");
    D().Type(*codigo, "1a2-3");
    EXPECT_EQ(codigo->Text(), "123");
    EXPECT_EQ(D().Log().Of({"Change"}), (Lines{"ctlCodigo.Change", "ctlCodigo.Change", "ctlCodigo.Change"}));
    codigo->SetText("  45 ");
    EXPECT_EQ(codigo->Text(), "45");
}

}  // namespace
