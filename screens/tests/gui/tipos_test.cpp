// The control kinds on real controls of a window: how each kind is found,
// captioned, read, written and prepared, and what a kind the module does not
// handle gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "B_Controles.h"
#include "Ficha.h"
#include "ui/testing/driver.h"

namespace {

namespace bc = gespan::B_Controles;
using prueba::Cajas;
using prueba::Descripcion;

// Runs the functions of B_Controles against the controls of a real window, supplied by the Ficha
// fixture. A control is first found with booControl_Asignar and then handed, together with a text
// naming its kind, to the functions that write, read, caption or prepare it; that text, not the
// control's own type, selects the treatment. Problems come out as message boxes rather than errors
// thrown to the caller, so the tests compare the list from Cajas, which grows until it is cleared.
class Tipos : public prueba::Ficha {
  protected:
    rt::ObjectPtr C(const char* nombre, int32_t indice = -1) {
        rt::ObjectPtr c;
        // "TEXTBOX" serves for controls of other kinds too, because the lookup singles out only
        // "FORM". An index of -1 stands for a control outside an array. The check is an EXPECT
        // because gtest's ASSERT macros can't be used in a function that returns a value.
        EXPECT_TRUE(bc::booControl_Asignar(form, nombre, indice, "TEXTBOX", c)) << nombre;
        return c;
    }
    std::string Leer(const rt::ObjectPtr& c, const char* tipo) {
        // The starting text would show up in a comparison if the read left its output alone; a
        // kind that can't be read is expected to give an empty string instead.
        std::string valor = "sin leer";
        bc::Control_RecuperarValor(c, tipo, valor);
        return valor;
    }
};

TEST_F(Tipos, ControlsAreFoundByNameAndArrayIndexAndTheFormByItsKind) {
    rt::ObjectPtr c;
    // For "FORM" the name and index play no part: a name the window lacks and an index of 5 still
    // give the form itself.
    ASSERT_TRUE(bc::booControl_Asignar(form, "ignorado", 5, "FORM", c));
    EXPECT_EQ(c, form);
    ASSERT_TRUE(bc::booControl_Asignar(form, "txtNombre", -1, "TEXTBOX", c));
    EXPECT_EQ(std::dynamic_pointer_cast<ui::Control>(c)->DisplayName(), "txtNombre");
    ASSERT_TRUE(bc::booControl_Asignar(form, "txt", 1, "TEXTBOX", c));
    EXPECT_EQ(std::dynamic_pointer_cast<ui::Control>(c)->DisplayName(), "txt(1)");
    EXPECT_TRUE(Cajas().empty());

    // The kind FORM counts only as written; a name missing from the window,
    // an array asked without index and a plain control asked with one fail.
    struct Caso {
        const char* control;
        int32_t indice;
        const char* tipo;
    };
    for (const Caso& k : {Caso{"F_FICHA", -1, "form"}, Caso{"txtNada", -1, "TEXTBOX"}, Caso{"txt", -1, "TEXTBOX"},
                          Caso{"txtNombre", 0, "TEXTBOX"}, Caso{"txt", 7, "TEXTBOX"}}) {
        SCOPED_TRACE(std::string(k.control) + " " + std::to_string(k.indice));
        dpx::test::Boxes()->Clear();
        // The output starts out holding the form, so the check after the call can tell that a
        // failed lookup leaves it as it was.
        rt::ObjectPtr antes = form;
        EXPECT_FALSE(bc::booControl_Asignar(form, k.control, k.indice, k.tipo, antes));
        EXPECT_EQ(antes, form);
        // The expected text is got by making the same request directly on the window and catching
        // its error, so the test holds no copy of the runtime's wording. The index is passed only
        // when it isn't negative, as the lookup itself must do to fail in the same way.
        const std::string error = Descripcion([&] {
            k.indice < 0 ? ficha->Control(k.control) : ficha->Control(k.control, k.indice);
        });
        EXPECT_EQ(Cajas(), (std::vector<std::string>{"[Asignar control] " + error}));
    }
}

TEST_F(Tipos, EachKindReadsAndWritesItsValueAsText) {
    struct Caso {
        const char* control;
        int32_t indice;
        const char* tipo;
        const char* escrito;
        const char* leido;
    };
    // The cases run in order on one window, and the later combo box cases depend on it: " 3 "
    // selects the entry with item data 3, and "5", "" and "abc" then read back 3 because they
    // leave that selection alone. The other kinds normalise instead: a check box turns "X" into
    // "N", a CUSTOM_SINO turns "x" into "_", and an option is selected by "" and "_" alike.
    const Caso casos[] = {
        {"txtNombre", -1, "TEXTBOX", "  Peña  ", "Peña"},
        {"txtNombre", -1, " textbox ", "otra", "otra"},  // kinds are trimmed and upper-cased here
        {"ctlImporte", -1, "CUSTOM_TEXTBOX", " 1.234,50 ", "1.234,50"},
        {"chkResidente", -1, "CUSTOM_SINO", "n", "N"},
        {"chkResidente", -1, "CUSTOM_SINO", "x", "_"},
        {"lblNota", -1, "LABEL", " nota ", "nota"},
        {"chkMarca", -1, "CHECK", " s ", "S"},
        {"chkMarca", -1, "CHECK", "X", "N"},
        {"chkMarca", -1, "CHECK", "N", "N"},
        {"opt", 0, "OPTION", "", "S"},
        {"opt", 0, "OPTION", "_", "S"},
        {"opt", 0, "OPTION", "n", "N"},
        {"cboTipo", -1, "COMBO", "7", "7"},
        {"cboTipo", -1, "COMBO", " 3 ", "3"},
        {"cboTipo", -1, "COMBO", "5", "3"},  // no entry: the selection stays
        {"cboTipo", -1, "COMBO", "", "3"},
        {"cboTipo", -1, "COMBO", "abc", "3"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.control) + " <- '" + k.escrito + "'");
        const rt::ObjectPtr c = C(k.control, k.indice);
        bc::Control_AsignarValor(c, k.tipo, k.escrito);
        EXPECT_EQ(Leer(c, k.tipo), k.leido);
    }
    EXPECT_TRUE(Cajas().empty()) << testing::PrintToString(Cajas());
}

TEST_F(Tipos, OptionsAndChecksInEveryState) {
    // "N" clears the selected option of its group too: no option is left
    // selected.
    const rt::ObjectPtr opt0 = C("opt", 0), opt1 = C("opt", 1);
    // Selecting one option clears the other of its group, which is why opt0 reads "N" without
    // having been written.
    bc::Control_AsignarValor(opt1, "OPTION", "S");
    EXPECT_EQ(Leer(opt0, "OPTION"), "N");
    bc::Control_AsignarValor(opt1, "OPTION", "N");
    EXPECT_EQ(Leer(opt1, "OPTION"), "N");
    // Looks at the window's own buttons as well, so the result doesn't rest on the module's
    // reading alone.
    EXPECT_FALSE(ficha->ui.opt_0->isChecked() || ficha->ui.opt_1->isChecked());
    // A grey check box is not ticked.
    ficha->Ctl(ficha->ui.chkMarca).SetValue(2);
    EXPECT_EQ(Leer(C("chkMarca"), "CHECK"), "N");
    // A combo box without a selection reads empty.
    ficha->Ctl(ficha->ui.cboTipo).SetListIndex(-1);
    EXPECT_EQ(Leer(C("cboTipo"), "COMBO"), "");
    EXPECT_TRUE(Cajas().empty());
}

TEST_F(Tipos, WhatAKindCannotDoIsReported) {
    const rt::ObjectPtr txt = C("txtNombre"), cbo = C("cboTipo"), cmd = C("cmdAceptar");
    // Selects the entry whose item data is 7, a known state for the failed write that follows.
    ficha->Ctl(ficha->ui.cboTipo).SetListIndex(1);
    // A number beyond 16 bits is no entry's item data: the box, and the
    // selection stays.
    bc::Control_AsignarValor(cbo, "COMBO", "70000");
    // 70000 is above 32767, the largest signed 16-bit value, so the conversion overflows before
    // any entry is looked for, and the 7 selected above is still there.
    EXPECT_EQ(Leer(cbo, "COMBO"), "7");
    bc::Control_AsignarValor(cmd, "BOTON", "x");
    EXPECT_EQ(Leer(cmd, "BOTON"), "");
    EXPECT_EQ(Leer(txt, "RARO"), "");
    bc::Control_AsignarDescripcion(txt, "raro", "x");
    // A value kind takes no caption, and says nothing.
    bc::Control_AsignarDescripcion(C("ctlImporte"), "CUSTOM_TEXTBOX", "x");
    // The boxes must match in number and order, one for each failing call. The write and the read
    // of "BOTON" are reported separately, and the caption message quotes the kind as the caller
    // spelled it, 'raro'. The caption for "CUSTOM_TEXTBOX" adds no box.
    EXPECT_EQ(Cajas(), (std::vector<std::string>{
                           "[Control: Asignar Valor] " + rt::ErrorDescription(rt::err::Overflow),
                           "[Asignar Valor] Tipo de control no tratable: 'BOTON'",
                           "[Recuperar Valor] Tipo de control no tratable: 'BOTON'",
                           "[Recuperar Valor] Tipo de control no tratable: 'RARO'",
                           "[Asignar Descripcion] No se encuentra el tipo de control 'raro' del control 'txtNombre'",
                       }));
    // A caption member the control lacks.
    dpx::test::Boxes()->Clear();
    // The kind "LABEL" sends the text to Caption although the control is a text box, so the error
    // comes from the control and is shown under the module's heading.
    bc::Control_AsignarDescripcion(txt, "LABEL", "x");
    EXPECT_EQ(Cajas(), (std::vector<std::string>{"[Control: Asignar Descripción] " +
                                                 Descripcion([&] { ficha->Control("txtNombre")->Get("Caption"); })}));
}

TEST_F(Tipos, PreparingAControlSetsWhatItsKindTakes) {
    // Holds the arguments that stay the same, so the cases differ only in control, kind, alignment
    // and length. The values are mixed on purpose in type and content, which lets the list of
    // writes below show each one reaching its own property.
    auto preparar = [&](const rt::ObjectPtr& c, const char* tipo, const char* alineacion, int32_t longitud) {
        bc::InicializarControl_Extendida(c, tipo, alineacion, "NUMERO", false, true, longitud, "Ayuda", 2, 10,
                                         false, true, true, false, "-/", ";");
    };
    preparar(C("txtNombre"), "TEXTBOX", " der ", 8);
    auto& txt = ficha->Ctl(ficha->ui.txtNombre);
    EXPECT_EQ(txt.MaxLength(), 8);
    // " der " is accepted with its blanks and in lower case and gives alignment 1.
    EXPECT_EQ(txt.Alignment(), 1);
    EXPECT_EQ(txt.Get("ToolTipText").ToStr(), "Ayuda");

    // Only the exact kind prepares a text box; another spelling gets the tooltip.
    preparar(C("txt", 0), "textbox", "CEN", 8);
    auto& txt0 = ficha->Ctl(ficha->ui.txt_0);
    // The length of 8 and the alignment "CEN" were passed but not applied, unlike in
    // Control_AsignarValor, which takes " textbox " as a text box.
    EXPECT_EQ(txt0.MaxLength(), 0);
    EXPECT_EQ(txt0.Alignment(), 0);
    EXPECT_EQ(txt0.Get("ToolTipText").ToStr(), "Ayuda");

    preparar(C("ctlNumero"), "CUSTOM_TEXTBOX", "CEN", 11);
    // The control records its property writes as text, so the comparison fixes their order as well
    // as their values. "CEN" arrives as alignment 2.
    EXPECT_EQ(ficha->ui.ctlNumero->escrituras,
              (std::vector<std::string>{"lngMaxLength=11", "strFormato=NUMERO", "booSigno=False",
                                        "booMayusculas=True", "lngDecimales=2", "lngNumeroMaximoDigitos=10",
                                        "strToolTipText=Ayuda", "intAlineacion=2", "booCualquierCaracter=False",
                                        "booAlfabeticos=True", "booDigitos=True", "booEspacios=False",
                                        "strOtrosCaracteres=-/", "strProhibidos=;"}));
    preparar(C("chkResidente"), "CUSTOM_SINO", "", 1);
    // Of all the arguments only the tooltip reaches this kind; the length of 1 is not passed on.
    EXPECT_EQ(ficha->ui.chkResidente->escrituras, (std::vector<std::string>{"strToolTipText=Ayuda"}));
    EXPECT_TRUE(Cajas().empty());

    // The form takes no tooltip.
    preparar(form, "FORM", "", 0);
    // The form refuses the property, and the error ends in a box instead of reaching the caller.
    // The expected wording comes from making the same write directly on the window.
    EXPECT_EQ(Cajas(), (std::vector<std::string>{"[Inicializar Control] " +
                                                 Descripcion([&] { ficha->Let("ToolTipText", std::string()); })}));
}

TEST_F(Tipos, ALengthOfZeroLeavesTheTextUnlimited) {
    const rt::ObjectPtr c = C("txt", 0);
    // The eighth argument from the end of the list aside, what matters here is the length of 0:
    // taken literally as a maximum it would leave room for no character at all.
    bc::InicializarControl_Extendida(c, "TEXTBOX", "", "", true, false, 0, "", 0, 0, true, false, false, false, "",
                                     "");
    const std::string largo(40, 'a');
    // The text is typed through the driver, as a user would enter it, so a limit on the box would
    // cut it short; all 40 characters must come back.
    ui::test::D().Type(ui::test::D().Find(*ficha, "txt", 0), largo);
    EXPECT_EQ(Leer(c, "TEXTBOX"), largo);
}

}  // namespace
