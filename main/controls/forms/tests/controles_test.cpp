// The filtered text box and the yes/no pair on a form, driven as a user
// and as the screen manager drive them: by their members by name.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "hq/chkSiNo.h"
#include "hq/ctlTextBox.h"
#include "rt/error.h"
#include "test_support.h"
#include "ui/qt/form.h"
#include "ui/testing/driver.h"
#include "ui_F_CONTROLES.h"

namespace {

using ui::test::D;
using Ajustes = std::vector<std::pair<std::string, rt::Variant>>;

// The using line makes the generated ui member public here, so the tests can reach txt_0 and
// ctlSino_0 and, through Constituent, the inner controls that the outer ones wrap.
class F_CONTROLES : public ui::qt::FormOf<Ui::F_CONTROLES> {
  public:
    F_CONTROLES() : FormOf("F_CONTROLES") {}
    using FormOf::ui;
};

// Hands out a shown form with an empty event log. The log is cleared after Show, so whatever
// events showing the form raised do not enter the counts that the tests take later.
std::shared_ptr<F_CONTROLES> Mostrado() {
    auto f = ui::qt::New<F_CONTROLES>();
    f->Show();
    D().Log().Clear();
    return f;
}

// A text box set up by name as the screen manager does it: a length of 20
// unless the settings say otherwise.
ui::ControlRef Campo(F_CONTROLES& f, const Ajustes& ajustes) {
    auto txt = f.Control("txt", 0);
    // Written before the settings, so a case that lists lngMaxLength itself overrides the 20.
    // Swapping the two steps would turn the cases with length 3 or 0 back to 20.
    txt->Let("lngMaxLength", 20);
    for (const auto& [miembro, valor] : ajustes) txt->Let(miembro, valor);
    return txt;
}

// The inner box named "txt" inside the control. Selection, colours and alignment are set or read
// on it, while text, format and limits go through the outer control. The reference belongs to the
// form, so the form must outlive it.
ui::qt::Control& Interior(F_CONTROLES& f) {
    return f.ui.txt_0->Constituent("txt");
}

// Counts the event since the last Clear of the log, whichever control of the form raised it. A
// test that wants one step alone must clear the log or subtract an earlier count.
size_t Cambios(const char* evento) {
    return D().Log().Of({evento}).size();
}

// ---- ctlTextBox ----------------------------------------------------------------------------

TEST(ctlTextBox, KeysAreRefusedAcceptedOrTransformedTypedAndPasted) {
    struct Caso {
        const char* nombre;
        Ajustes ajustes;
        // What the user types or pastes, before the filter.
        const char* entrada;
        const char* texto;
    } casos[] = {
        {"code: digits only", {{"strFormato", "CODIGO"}}, "12a b,3-4", "1234"},
        {"format named in lower case between blanks", {{"strFormato", " codigo "}}, "1a2", "12"},
        {"an unknown format is text", {{"strFormato", "FECHAS"}}, "1a2", "1a2"},
        {"number without sign", {{"strFormato", "NUMERO"}}, "-1.234,5x", "1.234,5"},
        {"number with sign, anywhere", {{"strFormato", "NUMERO"}, {"booSigno", true}}, "1-2,5-", "1-2,5-"},
        {"amount: no letters or blanks", {{"strFormato", "IMPORTE"}}, "12 abc,50", "12,50"},
        {"amount: refused characters too",
         {{"strFormato", "IMPORTE"}, {"strProhibidos", "."}},
         "1.234,5",
         "1234,5"},
        {"date: any character", {{"strFormato", "FECHA"}}, "31/12/2004", "31/12/2004"},
        {"text in upper case", {{"booMayusculas", true}}, "año ñu", "AÑO ÑU"},
        {"upper case only in text fields", {{"strFormato", "FECHA"}, {"booMayusculas", true}}, "a1", "a1"},
        {"accented letters never", {{"booMayusculas", true}}, "cámara ÁÉ", "CMARA"},
        {"never typed in any field", {}, "a<b>c[d]e|f'g\"h", "abcdefgh"},
        {"line breaks never", {}, "ab\r\ncd\ne", "abcde"},
        {"digits and other characters",
         {{"booCualquierCaracter", false}, {"booDigitos", true}, {"strOtrosCaracteres", "-/"}},
         "12-ab/3 ",
         "12-/3"},
        {"a refused digit",
         {{"booCualquierCaracter", false},
          {"booDigitos", true},
          {"strOtrosCaracteres", "-"},
          {"strProhibidos", "0"}},
         "1020-",
         "12-"},
        {"letters with ñ, no blanks",
         {{"booCualquierCaracter", false}, {"booAlfabeticos", true}},
         "Año 2004 x",
         "Añox"},
        {"letters and blanks",
         {{"booCualquierCaracter", false}, {"booAlfabeticos", true}, {"booEspacios", true}},
         "Año 2004 x",
         "Año  x"},
        {"at most the length", {{"lngMaxLength", 3}}, "12345", "123"},
        {"no length: nothing", {{"lngMaxLength", 0}}, "abc", ""},
    };
    // The whole table runs twice, once key by key and once as a single paste, so both ways in must
    // give the same text.
    for (const bool pegado : {false, true}) {
        for (const auto& c : casos) {
            // A new form for each case, because settings written by name stay on the control and
            // would leak into the next one.
            auto f = Mostrado();
            auto txt = Campo(*f, c.ajustes);
            if (pegado)
                D().Paste(*txt, c.entrada);
            else
                D().Type(*txt, c.entrada);
            // Text has no blanks at its ends: in "cámara ÁÉ" the blank passes the filter and the
            // accented letters do not, yet the expected text is "CMARA" and not "CMARA ". Blanks
            // inside stay, so "Año 2004 x" without its digits keeps two.
            EXPECT_EQ(txt->Text(), c.texto) << c.nombre << (pegado ? " (pasted)" : " (typed)");
            f->Unload();
        }
    }
    // Refused characters are dropped silently; no case may raise a message box.
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

TEST(ctlTextBox, AtItsLengthAKeyOnlyReplacesTheSelection) {
    auto f = Mostrado();
    auto txt = Campo(*f, {{"lngMaxLength", 3}});
    txt->SetText("ABC");
    // Three characters at a maximum of 3 and nothing selected: the key is refused.
    D().Type(*txt, "X");
    EXPECT_EQ(txt->Text(), "ABC");
    // Positions count from 0, so start 1 and length 1 select the "B" of "ABC".
    Interior(*f).Let("SelStart", 1);
    Interior(*f).Let("SelLength", 1);
    // "X" is let in because it replaces the selected "B". After it nothing is selected and the
    // text is again 3 long, so "Y" is refused and "AXC" remains.
    D().Type(*txt, "XY");
    EXPECT_EQ(txt->Text(), "AXC");
    // A paste over the whole text: its first character replaces it, the
    // rest comes as long as there is room.
    Interior(*f).Let("SelStart", 0);
    Interior(*f).Let("SelLength", 3);
    // "1" takes the place of "AXC", "2" and "3" fill the room up to 3, and "4" is refused.
    D().Paste(*txt, "1234");
    EXPECT_EQ(txt->Text(), "123");
    // A paste that leaves nothing keeps the selected text.
    txt->Let("strFormato", "CODIGO");
    Interior(*f).Let("SelStart", 0);
    Interior(*f).Let("SelLength", 3);
    // A "CODIGO" field takes digits only, so no character of "abc" gets through and there is
    // nothing to replace the selection with.
    D().Paste(*txt, "abc");
    EXPECT_EQ(txt->Text(), "123");
    // Backspace passes the filter in every format. One press empties the box only because all
    // three characters are still selected, which shows that the refused paste left the selection
    // alone too.
    D().Key(ui::test::Key::Backspace);
    EXPECT_EQ(txt->Text(), "");
}

TEST(ctlTextBox, ANumberIsHeldToItsDigitsWhenTheFieldIsLeft) {
    struct Caso {
        const char* formato;
        // digitos is the total, decimals included: 5 and 2 leave three integer places. With 2 and
        // 2, or 0 and 0, no integer place is left and the number stays as typed.
        int digitos, decimales;
        const char* tecleado;
        const char* alSalir;
    } casos[] = {
        {"IMPORTE", 12, 2, "1234,567", "1234,56"},
        {"IMPORTE", 12, 2, "1.234,5", "1.234,5"},
        {"IMPORTE", 12, 2, "12,5", "12,5"},
        {"IMPORTE", 5, 2, "123456", "456"},
        {"IMPORTE", 5, 2, "-123456,789", "-456,78"},
        {"IMPORTE", 5, 2, ",789", "0,78"},
        {"IMPORTE", 5, 2, "1.5", "1.5"},
        {"IMPORTE", 5, 2, "1.2.3,456", "123,45"},
        {"NUMERO", 3, 0, "12,9", "12"},
        {"NUMERO", 0, 0, "123456", "123456"},
        {"NUMERO", 2, 2, "123", "123"},
        {"TEXTO", 3, 0, "12345", "12345"},
    };
    // With 5 digits and 2 decimals, "-123456,789" keeps its sign, the rightmost integer digits
    // "456" and the first decimals "78", giving "-456,78". Points disappear only when the number
    // is rewritten: "1.2.3,456" becomes "123,45", but "1.5" is within its limits and stays.
    for (const auto& c : casos) {
        auto f = Mostrado();
        auto txt = Campo(*f, {{"strFormato", c.formato},
                              {"booSigno", true},
                              {"lngNumeroMaximoDigitos", c.digitos},
                              {"lngDecimales", c.decimales}});
        D().Type(*txt, c.tecleado);
        // Typing raises Change as well, so the count is taken before the focus moves. The
        // difference further down is then what leaving the field raised.
        const size_t tecleados = Cambios("Change");
        D().Focus(*f->Control("txtDespues"));
        const std::string texto = txt->Text();
        EXPECT_EQ(texto, c.alSalir) << c.formato << " " << c.digitos << "/" << c.decimales << " "
                                    << c.tecleado;
        // Leaving raises one Change when it rewrites the text and none when the number was already
        // within its limits.
        EXPECT_EQ(Cambios("Change") - tecleados, texto == c.tecleado ? 0u : 1u) << c.tecleado;
        f->Unload();
    }
}

TEST(ctlTextBox, ChangeAndColours) {
    auto f = Mostrado();
    auto txt = Campo(*f, {});
    auto& interior = Interior(*f);
    EXPECT_EQ(interior.Get("BackColor").ToLng(), 0xFFFFFF);

    // Change with every real change of the text, and only then.
    txt->SetText("  hola ");
    EXPECT_EQ(txt->Text(), "hola");
    EXPECT_EQ(interior.Text(), "hola");
    txt->SetText("hola");
    txt->SetText(" hola");
    // Three writes but one Change: the text is trimmed before it is compared, so "hola" and "
    // hola" equal what the box already holds.
    EXPECT_EQ(Cambios("Change"), 1u);
    D().Type(*txt, "s");
    EXPECT_EQ(D().Log().Of({"Change"}), (std::vector<std::string>{"txt(0).Change", "txt(0).Change"}));

    // The focus: everything selected, white on blue; leaving: black on white.
    D().Focus(*f->Control("txtAntes"));
    // Cleared once txtAntes has the focus, so the list checked below starts with txtAntes losing
    // it.
    D().Log().Clear();
    txt->Call("Enfocar");
    // Five characters: "hola" and the typed "s".
    EXPECT_EQ(interior.Get("SelLength").ToLng(), 5);
    // Colours hold blue in the high byte and red in the low one, so 0xFF0000 is blue.
    EXPECT_EQ(interior.Get("BackColor").ToLng(), 0xFF0000);
    EXPECT_EQ(interior.Get("ForeColor").ToLng(), 0xFFFFFF);
    D().Focus(*f->Control("txtDespues"));
    EXPECT_EQ(interior.Get("SelLength").ToLng(), 0);
    EXPECT_EQ(interior.Get("BackColor").ToLng(), 0xFFFFFF);
    EXPECT_EQ(interior.Get("ForeColor").ToLng(), 0x000000);
    EXPECT_EQ(D().Log().Of({"GotFocus", "LostFocus"}),
              (std::vector<std::string>{"txtAntes.LostFocus", "txt(0).GotFocus", "txt(0).LostFocus",
                                        "txtDespues.GotFocus"}));
    EXPECT_EQ(Cambios("Change"), 0u);

    // Disabled by the screen manager: light yellow; enabled again: white.
    txt->Let("Enabled", false);
    // Written after Enabled, and the order matters when a field is enabled: setting Enabled to
    // True puts the background back to white, over any colour written before it.
    txt->Let("lngBackColor", 0xC0FFFF);
    txt->Let("TabStop", false);
    EXPECT_FALSE(interior.Enabled());
    EXPECT_EQ(txt->Get("lngBackColor").ToLng(), 0xC0FFFF);
    txt->Let("Enabled", true);
    EXPECT_TRUE(interior.Enabled());
    EXPECT_EQ(txt->Get("lngBackColor").ToLng(), 0xFFFFFF);
    txt->Let("Enabled", false);
    // Disabling alone does not change the colour; the light yellow appears only when lngBackColor
    // is written.
    EXPECT_EQ(txt->Get("lngBackColor").ToLng(), 0xFFFFFF);
}

TEST(ctlTextBox, MembersByName) {
    auto f = Mostrado();
    // Taken straight from the form and not through Campo, which would already have written a
    // setting before the defaults are read.
    auto txt = f->Control("txt", 0);
    EXPECT_EQ(txt->TypeName(), "ctlTextBox");
    // The settings of a new control.
    EXPECT_EQ(txt->Get("strCaracteresAceptados").ToStr(), "");
    EXPECT_TRUE(txt->Get("booCualquierCaracter").ToBool());
    EXPECT_EQ(txt->Get("lngNumeroMaximoDigitos").ToLng(), 0);
    EXPECT_EQ(txt->Get("strProhibidos").ToStr(), "");

    const std::pair<Ajustes, const char*> aceptados[] = {
        {{{"strFormato", "numero"}}, "0123456789,."},
        {{{"strFormato", "IMPORTE"}, {"booSigno", true}}, "0123456789,.-"},
        {{{"strFormato", "CODIGO"}}, "0123456789"},
        {{{"strFormato", "HORA"}}, ""},
        {{{"strFormato", "TEXTO"},
          {"booCualquierCaracter", false},
          {"booDigitos", true},
          {"booAlfabeticos", true},
          {"booEspacios", true},
          {"strOtrosCaracteres", "-"}},
         "0123456789ABCDEFGHIJKLMNÑOPQRSTUVWXYZabcdefghijklmnñopqrstuvwxyz -"},
    };
    // The rows share one control, so their settings add up. booSigno stays on after the "IMPORTE"
    // row, which does not show in the rows that follow because their formats take no sign from it;
    // a "NUMERO" row placed later would also list "-".
    for (const auto& [ajustes, esperado] : aceptados) {
        for (const auto& [m, v] : ajustes) txt->Let(m, v);
        EXPECT_EQ(txt->Get("strCaracteresAceptados").ToStr(), esperado);
    }

    txt->Let("strCodigo", " ab1 ");
    EXPECT_EQ(txt->Get("strCodigo").ToStr(), "AB1");
    // lngCodigo reads the digits at the start of the code: "12AB" gives 12, and a code without
    // them gives 0. "99999999999" does not fit in 32 bits and gives 0 instead of an error. The
    // comma expression writes the code before reading its number.
    for (const auto& [codigo, numero] :
         std::vector<std::pair<const char*, int32_t>>{{"12AB", 12}, {"AB", 0}, {"", 0}, {"99999999999", 0}})
        EXPECT_EQ((txt->Let("strCodigo", codigo), txt->Get("lngCodigo").ToLng()), numero) << codigo;

    txt->Let("intAlineacion", int16_t(1));
    EXPECT_EQ(Interior(*f).Get("Alignment").ToInt(), 1);
    txt->Let("intAlineacion", int16_t(7));  // refused by the box, ignored by the control
    EXPECT_EQ(Interior(*f).Get("Alignment").ToInt(), 1);
    txt->Let("strToolTipText", "NIF del declarante");
    EXPECT_EQ(Interior(*f).Get("ToolTipText").ToStr(), "NIF del declarante");
    txt->Let("booTabStop", false);
    EXPECT_FALSE(txt->Get("booTabStop").ToBool());
    // Write-only members, and the language it does not have.
    EXPECT_EQ(dpx::test::ErrorOf([&] { txt->Get("strFormato"); }), ui::err::PropertyWriteOnly);
    EXPECT_EQ(dpx::test::ErrorOf([&] { txt->Let("strIdioma", "E"); }), rt::err::NoSuchMember);
    // The refused alignment and both failed accesses show no message box; the two accesses reach
    // the caller as run-time errors.
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

// ---- chkSiNo -----------------------------------------------------------------------------

TEST(chkSiNo, StatesAndEvents) {
    auto f = Mostrado();
    auto sino = f->Control("ctlSino", 0);
    // Both boxes are elements of one control array: index 0 is yes, index 1 is no.
    auto& si = f->ui.ctlSino_0->Constituent("chk", 0);
    auto& no = f->ui.ctlSino_0->Constituent("chk", 1);
    EXPECT_EQ(sino->Text(), "_");
    EXPECT_TRUE(sino->Get("Enabled").ToBool());
    EXPECT_EQ(si.Caption(), "Sí");
    EXPECT_EQ(no.Caption(), "No");

    // Each step, then the answer, which boxes can be clicked and how many
    // Cambio it raised. A tick the pair changes itself counts as a click,
    // so a write that changes ticks raises more than one.
    struct Paso {
        const char* nombre;
        std::function<void()> hacer;
        const char* texto;
        bool siActiva, noActiva;
        // One Cambio for the write itself and one for each tick it changes. "S" over "N" unticks
        // no and ticks yes, so 3; "S" over "S" changes no tick, so 1. The last step makes two
        // writes of 2 each, so 4.
        size_t cambios;
    } pasos[] = {
        {"write s", [&] { sino->Let("Text", "s"); }, "S", true, false, 2},
        {"write the answer it holds", [&] { sino->Let("Text", "S"); }, "S", true, false, 1},
        {"untick yes", [&] { D().Click(si); }, "_", true, true, 1},
        {"tick no", [&] { D().Click(no); }, "N", false, true, 1},
        {"write n between blanks", [&] { sino->Let("Text", " n "); }, "N", false, true, 1},
        {"write S over N", [&] { sino->Let("Text", "S"); }, "S", true, false, 3},
        {"write X", [&] { sino->Let("Text", "X"); }, "_", true, true, 2},
        {"tick yes", [&] { D().Click(si); }, "S", true, false, 1},
        {"write N over S", [&] { sino->Let("Text", "N"); }, "N", false, true, 3},
        {"write empty", [&] { sino->Let("Text", ""); }, "_", true, true, 2},
        {"write _", [&] { sino->Let("Text", "_"); }, "_", true, true, 1},
        {"disable", [&] { sino->Let("Enabled", false); }, "_", false, false, 0},
        {"write S while disabled", [&] { sino->Let("Text", "S"); }, "S", false, false, 2},
        {"enable", [&] { sino->Let("Enabled", true); }, "S", true, false, 0},
        {"write N from unanswered", [&] { sino->Let("Text", ""), sino->Let("Text", "N"); }, "N", false, true,
         4},
    };
    // The steps act on one control in order, each starting from the answer the step before left.
    // Moving or adding a step can change the expected counts of those after it.
    for (const auto& p : pasos) {
        D().Log().Clear();
        p.hacer();
        EXPECT_EQ(sino->Text(), p.texto) << p.nombre;
        // While the control is enabled, an answer leaves only its own box clickable, so the user
        // must untick it before ticking the other; with no answer both are. Disabling turns both
        // off but keeps the answer, and enabling restores the boxes from it.
        EXPECT_EQ(si.Enabled(), p.siActiva) << p.nombre;
        EXPECT_EQ(no.Enabled(), p.noActiva) << p.nombre;
        EXPECT_EQ(Cambios("Cambio"), p.cambios) << p.nombre;
    }
}

TEST(chkSiNo, CaptionsAndTooltipByLanguage) {
    auto f = Mostrado();
    auto sino = f->Control("ctlSino", 0);
    auto& si = f->ui.ctlSino_0->Constituent("chk", 0);
    auto& no = f->ui.ctlSino_0->Constituent("chk", 1);
    // "E" in any case and with blanks around it gives Basque; the other values fall back to
    // Spanish. Spanish rows follow Basque ones, so the fallback has to change the captions back
    // and not merely leave them.
    const std::pair<const char*, std::pair<const char*, const char*>> idiomas[] = {{"e", {"Bai", "Ez"}},
                                                                                   {"C", {"Sí", "No"}},
                                                                                   {" E ", {"Bai", "Ez"}},
                                                                                   {"", {"Sí", "No"}},
                                                                                   {"x", {"Sí", "No"}}};
    for (const auto& [idioma, textos] : idiomas) {
        sino->Let("strIdioma", idioma);
        EXPECT_EQ(si.Caption(), textos.first) << idioma;
        EXPECT_EQ(no.Caption(), textos.second) << idioma;
    }
    sino->Let("strToolTipText", "Inicio de actividad");
    EXPECT_EQ(si.Get("ToolTipText").ToStr(), "Inicio de actividad");
    EXPECT_EQ(no.Get("ToolTipText").ToStr(), "Inicio de actividad");
    // Changing the language or the tooltip is not a change of answer, so it raises no Cambio.
    EXPECT_EQ(Cambios("Cambio"), 0u);
}

}  // namespace
