// Members by name: the tables of the standard controls and of forms, as the
// code without windows reaches them (ui::Control / ui::Form).
#include <gtest/gtest.h>

#include <limits>

#include <QImage>
#include <QLabel>
#include <QLineEdit>

#include "rt/error.h"
#include "test_forms.h"
#include "test_support.h"
#include "ui/app.h"
#include "ui/qt/application.h"
#include "ui/registry.h"
#include "ui/testing/driver.h"

namespace {

using dpx::test::ErrorOf;
using ui::testforms::F_PRUEBA;

// One control of each class of the test form, by name and index.
struct Named {
    const char* name;
    // -1 marks a control outside any control array; zero or more is the element's index.
    int index;
    // The name TypeName() must answer, compared exactly, case included.
    const char* type;
};
const Named kEach[] = {
    {"txtNombre", -1, "TextBox"},   {"txtNotas", -1, "TextBox"},        {"lblTitulo", -1, "Label"},
    {"chkActivo", -1, "CheckBox"},  {"opt", 1, "OptionButton"},         {"cboLista", -1, "ComboBox"},
    {"lstLista", -1, "ListBox"},    {"cmdAceptar", -1, "CommandButton"}, {"fraOpciones", -1, "Frame"},
    {"picImagen", -1, "PictureBox"},
};

// The sign of the index picks the overload. The two are not interchangeable: asking for an array
// without an index, or for a plain control with one, raises NotAnArray, so a wrong index in kEach
// fails at the lookup.
ui::ControlRef Get(ui::Form& f, const Named& n) {
    return n.index < 0 ? f.Control(n.name) : f.Control(n.name, n.index);
}

// Covers the lookups that ignore case: control names, members of a control, and members of the
// form itself. The write and the read use different spellings, so both must end at the same entry.
TEST(Members, NamesAreFoundInAnyCase) {
    auto f = ui::testforms::Shown<F_PRUEBA>();
    auto txt = f->Control("TXTNOMBRE");
    txt->Let("tExT", "hola");
    EXPECT_EQ(txt->Get("TEXT").ToStr(), "hola");
    EXPECT_EQ(f->Control("txtnombre")->Get("text").ToStr(), "hola");
    // Name() answers with the layout's spelling, not with the one used in the lookup.
    EXPECT_EQ(f->Control("Txt", 1)->Name(), "txt");
    EXPECT_EQ(f->Get("CAPTION").ToStr(), "Prueba");
    f->Let("strvalor", "x");
    EXPECT_EQ(f->Get("STRVALOR").ToStr(), "x");
}

TEST(Members, EachClassHasItsTypeName) {
    auto f = ui::testforms::Shown<F_PRUEBA>();
    for (const Named& n : kEach) EXPECT_EQ(Get(*f, n)->TypeName(), n.type) << n.name;
    EXPECT_EQ(f->TypeName(), "F_PRUEBA");
}

TEST(Members, UnknownMemberRaises438AndAddsNothing) {
    auto f = ui::testforms::Shown<F_PRUEBA>();
    for (const Named& n : kEach) {
        auto c = Get(*f, n);
        QObject* o = std::dynamic_pointer_cast<ui::qt::Control>(c)->Object();
        // Qt's setProperty on an undeclared name quietly creates a dynamic property. Comparing the
        // list before and after shows that a refused Let left no such property behind on the
        // widget.
        const auto before = o->dynamicPropertyNames();
        EXPECT_EQ(ErrorOf([&] { c->Let("lngBackColor", 12648447); }), rt::err::NoSuchMember) << n.name;
        EXPECT_EQ(ErrorOf([&] { c->Get("strIdioma"); }), rt::err::NoSuchMember) << n.name;
        EXPECT_EQ(ErrorOf([&] { c->Call("Refrescar"); }), rt::err::NoSuchMember) << n.name;
        EXPECT_EQ(o->dynamicPropertyNames(), before) << n.name;
        // HasMember answers for an unknown name without raising, so callers can ask before they
        // use it.
        EXPECT_FALSE(c->HasMember("lngBackColor"));
    }
    EXPECT_EQ(ErrorOf([&] { f->Let("strIdioma", "E"); }), rt::err::NoSuchMember);
    EXPECT_FALSE(f->HasMember("strIdioma"));
}

TEST(Members, ReadOnlyAndWriteOnlyMembers) {
    auto f = ui::testforms::Shown<F_PRUEBA>();
    EXPECT_EQ(ErrorOf([&] { f->Control("cboLista")->Let("ListCount", 3); }), ui::err::PropertyReadOnly);
    EXPECT_EQ(ErrorOf([&] { f->Control("txtNombre")->Let("Name", "otro"); }), ui::err::PropertyReadOnly);
    EXPECT_EQ(ErrorOf([&] { f->Let("ScaleWidth", 100); }), ui::err::PropertyReadOnly);
    // A member table built by hand, since this case needs a member with a setter and no getter.
    // The empty second argument is the missing getter; the name is then asked for in lower case,
    // so the error comes from a member that was found.
    ui::Members m;
    m.Simple("strMensaje", {}, [](const rt::Variant&) {});
    EXPECT_EQ(ErrorOf([&] { m.Get("strmensaje"); }), ui::err::PropertyWriteOnly);
}

// Geometry is kept in twips: whatever code sets reads back exactly, also when
// it is no whole number of pixels.
TEST(Members, GeometryReadsBackAsSet) {
    auto f = ui::testforms::Shown<F_PRUEBA>();
    struct Case {
        const char* control;
        const char* member;
        double value;
    };
    // 435 twips are exactly 29 pixels. The others fall between pixels, such as 1957 / 15 = 130.47,
    // and 2157.5 is not even a whole number of twips, so a value rebuilt from the widget's pixels
    // would not match.
    const Case cases[] = {
        {"txtNombre", "Width", 2150},  {"txtNombre", "Left", 1957}, {"lblTitulo", "Top", 7},
        {"cmdAceptar", "Height", 435}, {"fraOpciones", "Width", 2157.5},
    };
    for (const Case& c : cases) {
        auto ctl = f->Control(c.control);
        ctl->Let(c.member, c.value);
        EXPECT_DOUBLE_EQ(ctl->Get(c.member).ToDbl(), c.value) << c.control << "." << c.member;
    }
    auto txt = std::dynamic_pointer_cast<ui::qt::Control>(f->Control("txtNombre"));
    EXPECT_EQ(txt->Widget()->width(), 143);  // 2150 / 15, rounded
    txt->Move(300, 450, 1500, 300);
    // At 15 twips a pixel, 300, 450, 1500 and 300 become 20, 30, 100 and 20.
    EXPECT_EQ(txt->Widget()->geometry(), QRect(20, 30, 100, 20));
    EXPECT_EQ(txt->Width(), 1500);
    // A widget moved by other means reports its pixels.
    txt->Widget()->move(40, 50);
    // 40 pixels times 15. The twips remembered from Move (300) must give way once the widget no
    // longer stands where they put it.
    EXPECT_EQ(txt->Left(), 600);
    EXPECT_EQ(ErrorOf([&] { txt->Let("Width", -15); }), ui::err::InvalidPropertyValue);
}

TEST(Members, FormGeometryIsTheOuterSizeAndReadsBackAsSet) {
    auto f = ui::testforms::Shown<F_PRUEBA>();
    // The layout's 480 x 270 pixels are the inside of a sizable window.
    EXPECT_EQ(f->Get("ScaleWidth").ToLng(), 480 * 15);
    // The outer size adds the window's borders and title to the inside: 120 twips (8 pixels)
    // across and 405 twips (27 pixels) down.
    EXPECT_EQ(f->Width(), 480 * 15 + 120);
    EXPECT_EQ(f->Height(), 270 * 15 + 405);
    f->Let("Width", 2150);
    f->Let("Height", 3541);
    EXPECT_EQ(f->Get("Width").ToDbl(), 2150);
    EXPECT_EQ(f->Get("Height").ToDbl(), 3541);
    // The Qt window measures the inside: 2150 twips round to 143 outer pixels, less the 8 of the
    // borders, which leaves 135.
    EXPECT_EQ(f->Window()->width(), 143 - 8);
    // A negative size, or a side that is not a finite number, is refused and
    // leaves the window as it was.
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Left, top, width and height. Each row has one bad value among usable ones, so the refusal
    // can be put down to that value.
    const double moves[][4] = {
        {0, 0, -15, 3000}, {0, 0, 2150, -15}, {inf, 0, 2150, 3000}, {0, nan, 2150, 3000}, {0, 0, 2150, inf},
    };
    for (const auto& mv : moves) {
        EXPECT_EQ(ErrorOf([&] { f->Move(mv[0], mv[1], mv[2], mv[3]); }), ui::err::InvalidPropertyValue)
            << mv[0] << " " << mv[1] << " " << mv[2] << " " << mv[3];
        // Some rows carry a valid height of 3000 beside the bad value. A Move that applied one
        // side before checking the rest would show here as a changed size.
        EXPECT_EQ(f->Get("Width").ToDbl(), 2150);
        EXPECT_EQ(f->Get("Height").ToDbl(), 3541);
    }
}

TEST(Members, ColoursAreBgrAndShowAsRgb) {
    auto f = ui::testforms::Shown<F_PRUEBA>();
    auto txt = f->Control("txtNombre");
    // The bytes run blue, green, red from the high end: C0 is blue 192, FF green 255, FF red 255,
    // a pale yellow.
    txt->Let("BackColor", 0xC0FFFF);
    EXPECT_EQ(txt->Get("BackColor").ToLng(), 0xC0FFFF);
    auto* line = qobject_cast<QLineEdit*>(std::dynamic_pointer_cast<ui::qt::Control>(txt)->Widget());
    const QImage shot = line->grab().toImage();
    // Samples the centre of the field, away from its border, so the check covers what is painted
    // and not just the value stored.
    EXPECT_EQ(QColor(shot.pixel(shot.width() / 2, shot.height() / 2)), QColor(255, 255, 192));
    // System colours read back as written and draw with the palette.
    auto lbl = f->Control("lblTitulo");
    lbl->Let("BackColor", static_cast<int32_t>(0x8000000F));
    // With the high bit set the colour is a negative number as a signed 32-bit value, hence the
    // cast to unsigned before comparing.
    EXPECT_EQ(static_cast<uint32_t>(lbl->Get("BackColor").ToLng()), 0x8000000Fu);
    EXPECT_EQ(ui::qt::ToQColor(static_cast<int32_t>(0x8000000F)), QApplication::palette().color(QPalette::Button));
    EXPECT_EQ(ui::RGB(255, 255, 192), 0xC0FFFF);
}

TEST(Members, OptionButtonSetFalseClearsEvenTheSelectedOne) {
    auto f = ui::testforms::Shown<F_PRUEBA>();
    auto o0 = f->Control("opt", 0), o1 = f->Control("opt", 1), o2 = f->Control("opt", 2);
    o1->Let("Value", true);
    EXPECT_FALSE(o0->Get("Value").ToBool());
    EXPECT_TRUE(o1->Get("Value").ToBool());
    o2->Let("Value", true);
    EXPECT_FALSE(o1->Get("Value").ToBool());
    // A Qt button in an exclusive group stays checked when it is told to uncheck, so this
    // assignment needs more than a plain setChecked(false).
    o2->Let("Value", false);
    for (auto& o : {o0, o1, o2}) EXPECT_FALSE(o->Get("Value").ToBool());
    // The group still works afterwards.
    o0->Let("Value", true);
    o1->Let("Value", true);
    // If clearing the group had left its exclusivity switched off, o0 would still be selected
    // beside o1.
    EXPECT_FALSE(o0->Get("Value").ToBool());
}

TEST(Members, CheckBoxValues) {
    auto f = ui::testforms::Shown<F_PRUEBA>();
    auto chk = f->Control("chkActivo");
    // All three states are written and read back, ending with 0 so that the way out of the third
    // state is covered too.
    for (int v : {1, 2, 0}) {
        chk->Let("Value", v);
        EXPECT_EQ(chk->Get("Value").ToLng(), v);
    }
    EXPECT_EQ(ErrorOf([&] { chk->Let("Value", 3); }), ui::err::InvalidPropertyValue);
    EXPECT_EQ(chk->Get("Caption").ToStr(), "&Activo");
}

TEST(Members, MaxLength) {
    auto f = ui::testforms::Shown<F_PRUEBA>();
    auto& d = ui::test::D();
    auto txt = f->Control("txtNombre");
    const std::string forty(40, 'x');
    // Zero means no limit, which is why the forty characters typed next all arrive.
    EXPECT_EQ(txt->Get("MaxLength").ToLng(), 0);
    d.Type(*txt, forty);
    EXPECT_EQ(txt->Text(), forty);

    txt->SetText("");
    txt->Let("MaxLength", 5);
    d.Type(*txt, "abcdefg");
    // The first five characters are kept and the rest of the typing is dropped.
    EXPECT_EQ(txt->Text(), "abcde");
    // Code may write a longer text; the user can add nothing to it.
    txt->SetText("0123456789");
    // QLineEdit's own maximum length also cuts text set by code, so the limit for the user must be
    // kept apart from what SetText may write.
    EXPECT_EQ(txt->Text(), "0123456789");
    d.Type(*txt, "z");
    EXPECT_EQ(txt->Text(), "0123456789");
    // A paste stops at the limit too.
    txt->SetText("ab");
    d.Paste(*txt, "cdefgh");
    // Two characters are there and the limit is five, so the paste contributes its first three,
    // "cde", instead of being refused whole.
    EXPECT_EQ(txt->Text(), "abcde");
}

TEST(Members, LabelCaptionIsPlainText) {
    auto f = ui::testforms::Shown<F_PRUEBA>();
    auto lbl = f->Control("lblTitulo");
    auto* label = qobject_cast<QLabel*>(std::dynamic_pointer_cast<ui::qt::Control>(lbl)->Widget());
    EXPECT_EQ(lbl->Caption(), "&Nombre");
    // An access key: Qt draws it (underlined, without the "&") for the control
    // it gives the focus to, the next of the tab order.
    EXPECT_EQ(label->buddy(), f->ui.txtNombre);
    struct Case {
        std::string caption;
        QString text;  // what the label holds
        bool accessKey;
    };
    // A doubled "&" stands for one literal character, a trailing one is dropped, and CR LF becomes
    // a single line feed. Markup stays as typed.
    const Case cases[] = {
        {"<b>NIF</b>", "<b>NIF</b>", false},
        {"Altas && bajas", "Altas & bajas", false},
        {"&Provincia", "&Provincia", true},
        {"Modelos 036/037\r\n2004", "Modelos 036/037\n2004", false},
        {"\r\n", "\n", false},
        {"Fin &", "Fin ", false},
    };
    for (const Case& c : cases) {
        lbl->SetCaption(c.caption);
        EXPECT_EQ(label->text(), c.text) << c.caption;
        EXPECT_EQ(label->buddy() != nullptr, c.accessKey) << c.caption;
        // The caption reads back as the code wrote it, with its "&&" and CR LF, so it cannot be
        // taken from the label's converted text.
        EXPECT_EQ(lbl->Caption(), c.caption);
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
    }
}

TEST(Members, ASelfSizingLabelFollowsItsCaption) {
    auto f = ui::testforms::Shown<F_PRUEBA>();
    auto lbl = f->Control("lblTitulo");
    auto* label = qobject_cast<QLabel*>(std::dynamic_pointer_cast<ui::qt::Control>(lbl)->Widget());
    const int fixed = label->width();
    lbl->SetCaption("Una etiqueta bastante más larga que la del diseño");
    EXPECT_EQ(label->width(), fixed);
    // Switching AutoSize on resizes the label at once, without waiting for the next caption.
    lbl->Let("AutoSize", true);
    const int grown = label->width();
    EXPECT_GT(grown, fixed);
    lbl->SetCaption("Corta");
    EXPECT_LT(label->width(), grown);
    lbl->SetCaption("Una etiqueta bastante más larga que la del diseño");
    // Back to the same width as before: the size depends on the caption alone and not on the sizes
    // the label went through.
    EXPECT_EQ(label->width(), grown);
}

// F_LISTA measures its descriptions with a picture box in the grid's font.
TEST(Members, PictureBoxMeasuresTextInTwips) {
    auto f = ui::testforms::Shown<F_PRUEBA>();
    auto pic = f->Control("picImagen");
    const double one = pic->Call("TextWidth", {"W"}).ToDbl();
    EXPECT_GT(one, 0);
    // Four letters measure four times one, give or take a twip for rounding.
    EXPECT_NEAR(pic->Call("TextWidth", {"WWWW"}).ToDbl(), 4 * one, 1);
    pic->Let("FontSize", 16);
    // The font in force at the time of the call is the one measured, so a change of FontSize takes
    // effect on the next TextWidth.
    EXPECT_GT(pic->Call("TextWidth", {"W"}).ToDbl(), 1.5 * one);
    pic->Let("FontName", "Courier new");
    EXPECT_EQ(pic->Get("FontName").ToStr(), "Courier new");
    // In a fixed-pitch face "iiii" is as wide as "WWWW"; a proportional fallback would fail here.
    EXPECT_NEAR(pic->Call("TextWidth", {"iiii"}).ToDbl(), pic->Call("TextWidth", {"WWWW"}).ToDbl(), 1);
    // A text of several lines measures as its widest line, here "abcd"; the line break adds
    // nothing.
    EXPECT_EQ(pic->Call("TextWidth", {"ab\r\nabcd"}).ToDbl(), pic->Call("TextWidth", {"abcd"}).ToDbl());
}

TEST(Members, ControlArrays) {
    auto f = ui::testforms::Shown<F_PRUEBA>();
    EXPECT_EQ(f->Control("txt", 2)->Index(), 2);
    EXPECT_EQ(f->Control("txt", 2)->DisplayName(), "txt(2)");
    EXPECT_EQ(ErrorOf([&] { f->Control("txtNombre")->Index(); }), ui::err::NotAnArray);
    // The error tells the cases apart: an array without index and a plain control with one are
    // NotAnArray, a missing index is ControlArrayElementMissing, an unknown name is
    // ControlNotFound.
    EXPECT_EQ(ErrorOf([&] { f->Control("txt"); }), ui::err::NotAnArray);
    EXPECT_EQ(ErrorOf([&] { f->Control("txtNombre", 0); }), ui::err::NotAnArray);
    EXPECT_EQ(ErrorOf([&] { f->Control("txt", 7); }), ui::err::ControlArrayElementMissing);
    EXPECT_EQ(ErrorOf([&] { f->Control("txtApellido"); }), ui::err::ControlNotFound);
    EXPECT_TRUE(f->HasControl("txt", 0));
    // HasControl answers false where Control would raise, also for the name of an array given
    // without an index.
    EXPECT_FALSE(f->HasControl("txt"));
    EXPECT_FALSE(f->HasControl("txt", 3));
}

TEST(Members, ControlsComeInLayoutOrder) {
    auto f = ui::testforms::Shown<F_PRUEBA>();
    std::vector<std::string> names;
    // DisplayName adds the index, which tells the elements of an array apart. The comparison
    // covers the whole list, so a control added to the form's layout needs its place here.
    for (const auto& c : f->Controls()) names.push_back(c->DisplayName());
    const std::vector<std::string> expected = {
        "lblTitulo", "txtNombre", "txt(0)",     "txt(1)",    "txt(2)",     "txtNotas",    "chkActivo",
        "fraOpciones", "opt(0)",  "opt(1)",     "opt(2)",    "cboLista",   "cboTexto",    "lstLista",
        "picImagen", "cmdAceptar", "cmdCancelar", "cmd(0)",  "cmd(1)"};
    EXPECT_EQ(names, expected);
}

TEST(Members, TagAndTabIndex) {
    auto f = ui::testforms::Shown<F_PRUEBA>();
    EXPECT_EQ(f->Control("txtNombre")->Tag(), "clave");
    EXPECT_EQ(f->Control("txt", 0)->Tag(), "");
    f->Control("txt", 0)->SetTag("M_CAPTION");
    EXPECT_EQ(f->Control("txt", 0)->Tag(), "M_CAPTION");
    f->Let("Tag", "F");
    EXPECT_EQ(f->Get("Tag").ToStr(), "F");
    // TabIndex is the tab order of the layout.
    EXPECT_EQ(f->Control("txtNombre")->Get("TabIndex").ToLng() + 1, f->Control("txt", 0)->Get("TabIndex").ToLng());
    EXPECT_LT(f->Control("txt", 2)->Get("TabIndex").ToLng(), f->Control("txtNotas")->Get("TabIndex").ToLng());
    f->Control("cmdCancelar")->Let("TabIndex", 0);
    EXPECT_EQ(f->Control("cmdCancelar")->Get("TabIndex").ToLng(), 0);
    // The move inserts and does not swap: the label follows directly after the button. Labels
    // count in the order although they take no focus.
    EXPECT_EQ(f->Control("lblTitulo")->Get("TabIndex").ToLng(), 1);
}

TEST(Members, ComboBoxEntries) {
    auto f = ui::testforms::Shown<F_PRUEBA>();
    auto cbo = f->Control("cboLista");
    cbo->Call("AddItem", {"Álava"});
    // QComboBox by itself makes the first item added to an empty box the current one, so this has
    // to be held back.
    EXPECT_EQ(cbo->Get("ListIndex").ToLng(), -1);  // adding selects nothing
    cbo->Call("AddItem", {"Bizkaia"});
    // The second argument is the position: the list is now Álava, Gipuzkoa, Bizkaia, and NewIndex
    // gives 1, not the last row.
    cbo->Call("AddItem", {"Gipuzkoa", 1});
    EXPECT_EQ(cbo->Get("NewIndex").ToLng(), 1);
    cbo->Let("ItemData", 48, {1});
    cbo->Let("ItemData", 20, {2});
    EXPECT_EQ(cbo->Get("ListCount").ToLng(), 3);
    EXPECT_EQ(cbo->Get("List", {1}).ToStr(), "Gipuzkoa");
    EXPECT_EQ(cbo->Get("ItemData", {1}).ToLng(), 48);
    cbo->Let("ListIndex", 2);
    EXPECT_EQ(cbo->Text(), "Bizkaia");
    // With three entries the highest valid index is 2.
    EXPECT_EQ(ErrorOf([&] { cbo->Let("ListIndex", 3); }), ui::err::InvalidPropertyValue);
    EXPECT_EQ(ErrorOf([&] { cbo->Let("Text", "Navarra"); }), ui::err::PropertyReadOnly);
    cbo->Call("RemoveItem", {2});
    // Entry 2 was the selected one. Removing it leaves no selection, where a plain QComboBox would
    // move on to a neighbour.
    EXPECT_EQ(cbo->Get("ListIndex").ToLng(), -1);
    cbo->Call("Clear");
    EXPECT_EQ(cbo->Get("ListCount").ToLng(), 0);
}

TEST(Members, ElementsLoadedAtRunTime) {
    auto f = ui::testforms::Shown<F_PRUEBA>();
    // Set before loading, because the new element takes its properties from an existing one; 9
    // below shows the run-time value is copied.
    f->Control("txt", 0)->Let("MaxLength", 9);
    auto added = f->LoadElement("txt", 5);
    EXPECT_EQ(added->Index(), 5);
    // A loaded element starts hidden even though its model is on the form, and code must make it
    // visible.
    EXPECT_FALSE(added->Visible());
    EXPECT_EQ(added->Get("MaxLength").ToLng(), 9);
    EXPECT_EQ(added->Width(), f->Control("txt", 0)->Width());
    EXPECT_EQ(f->Controls().back()->DisplayName(), "txt(5)");
    EXPECT_EQ(ErrorOf([&] { f->LoadElement("txt", 1); }), ui::err::ObjectAlreadyLoaded);
    // Elements that come from the layout cannot be unloaded; those added by LoadElement can.
    EXPECT_EQ(ErrorOf([&] { f->UnloadElement("txt", 1); }), ui::err::CannotUnloadDesignControl);
    f->UnloadElement("txt", 5);
    // The reference held here outlives the control. It stays usable for asking Alive(), while
    // other access, such as Text() below, raises ObjectUnloaded instead of reaching a widget that
    // is gone.
    EXPECT_FALSE(added->Alive());
    EXPECT_EQ(ErrorOf([&] { added->Text(); }), ui::err::ObjectUnloaded);
    EXPECT_FALSE(f->HasControl("txt", 5));
}

TEST(Members, FormsAreMadeByName) {
    // Static, so that the registration is made once even if the test is repeated in the same
    // process, and is not destroyed when the test body ends.
    static ui::FormRegistration reg{{"F_PRUEBA", "ui_tests", [] { return ui::qt::New<F_PRUEBA>(); }, {}}};
    ui::FormRef f = ui::CreateForm("f_prueba");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Name(), "F_PRUEBA");
    EXPECT_EQ(ErrorOf([] { ui::CreateForm("F_NINGUNO"); }), rt::err::CannotCreateObject);
}

TEST(Members, AskingAnUnloadedFormLoadsIt) {
    // New makes the form without loading it, which leaves time to set onLoad before the first
    // access triggers it.
    auto f = ui::qt::New<F_PRUEBA>();
    int loads = 0;
    f->onLoad = [&] { ++loads; };
    EXPECT_FALSE(f->Loaded());
    f->Control("txtNombre")->SetText("x");
    EXPECT_TRUE(f->Loaded());
    // Finding the control and writing its text together load the form a single time.
    EXPECT_EQ(loads, 1);
    // Loading does not show the form; that still takes a Show.
    EXPECT_FALSE(f->Visible());
}

}  // namespace
