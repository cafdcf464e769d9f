// The value transfer between a window's bound controls and the object
// instances: the preparation of the controls from their formats, the values
// written into every kind of control and read back, and the bound control
// looked up by object and property.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Ficha.h"
#include "rt/currency.h"
#include "ui/testing/driver.h"

namespace {

using prueba::Cajas;
using prueba::Descripcion;

// Adds nothing to its base; it only gives these tests their own suite name, while interfaz, form,
// objetos and ficha are inherited.
class Transferencia : public prueba::Ficha {};

// Writes one instance into the window with booMEM_PAN, reads the window into a second one with
// booPAN_MEM and compares the two property by property. Several values are shown differently from
// how they are stored, so the way back has to undo the format: -1234567 is shown as 1.234.567- and
// must return as the same number.
TEST_F(Transferencia, ValuesGoToTheWindowAndComeBackUnchanged) {
    rt::CollectionPtr valores;
    const rt::CollectionPtr original = Instancia(valores);
    Poner(original, "NOMBRE", std::string("GARCÍA PEÑA"));
    Poner(original, "IMPORTE", *rt::Currency::Parse("-1234.5"));
    Poner(original, "NUMERO", int32_t{-1234567});  // shown grouped with its minus after the digits
    Poner(original, "FECHA", std::string("01-02-2004"));
    Poner(original, "CP", int32_t{42});  // shown 00042
    Poner(original, "RESIDENTE", std::string("S"));
    Poner(original, "TIPO", int32_t{7});
    Poner(original, "NOTA", std::string("Nota de prueba"));
    Poner(original, "MARCA", true);
    Poner(original, "FISICA", false);
    Poner(original, "JURIDICA", true);
    Poner(original, "LINEA", std::string("una línea"));
    Poner(original, "HORA", std::string("09:05:00"));
    ASSERT_TRUE(interfaz->booMEM_PAN(form, valores, *objetos, "C"));

    auto& ui = ficha->ui;
    // The format fixes two decimals, so -1234.5 is shown with a closing zero; here the minus stays
    // in front, unlike in NUMERO.
    EXPECT_EQ(ui.ctlImporte->Interior()->text().toStdString(), "-1.234,50");
    EXPECT_EQ(ui.ctlNumero->Interior()->text().toStdString(), "1.234.567-");
    EXPECT_EQ(ui.ctlCodigo->Interior()->text().toStdString(), "00042");
    EXPECT_EQ(ui.chkResidente->Texto(), "S");
    // The list selects the entry that stands for the value, not the position: 7 selects index 1,
    // the second entry.
    EXPECT_EQ(ui.cboTipo->currentIndex(), 1);
    EXPECT_TRUE(ui.chkMarca->isChecked());
    EXPECT_TRUE(!ui.opt_0->isChecked() && ui.opt_1->isChecked());

    // A separate instance, so that a property booPAN_MEM did not store shows up as a difference
    // instead of passing as a value left over from the original.
    rt::CollectionPtr leidos;
    const rt::CollectionPtr leida = Instancia(leidos);
    ASSERT_TRUE(interfaz->booPAN_MEM(form, leidos, *objetos, "C"));
    EXPECT_TRUE(Cajas().empty()) << testing::PrintToString(Cajas());
    // Stops the test on a difference, because the loop looks up in leida each key it takes from
    // original.
    ASSERT_EQ(leida->Count(), original->Count());
    // The collection counts from 1, so the last index is Count() itself.
    for (int32_t i = 1; i <= original->Count(); ++i) {
        const std::string propiedad = original->KeyAt(i);
        SCOPED_TRACE(propiedad);
        const rt::Variant& a = original->Item(propiedad);
        const rt::Variant& b = leida->Item(propiedad);
        // The type is compared as well as the text, since the number 7 and the string "7" would
        // give the same CStr.
        EXPECT_EQ(a.VarTypeCode(), b.VarTypeCode());
        EXPECT_EQ(rt::CStr(a), rt::CStr(b));
    }
}

// The recorded writes are compared as ordered lists, so both the values and the order in which
// booPAN_INI sets them are fixed here. Tooltips follow the language passed in: Basque for "E",
// Spanish for "C".
TEST_F(Transferencia, ControlsArePreparedFromTheirFormatsAndThePropertiesDefinitions) {
    ASSERT_TRUE(interfaz->booPAN_INI(form, *objetos, "E"));
    // NUMERO with length and decimals 0 on a property of 10 with 2 decimals:
    // one more place for the decimal separator.
    EXPECT_EQ(ficha->ui.ctlNumero->escrituras,
              (std::vector<std::string>{"lngMaxLength=11", "strFormato=NUMERO", "booSigno=True",
                                        "booMayusculas=False", "lngDecimales=2", "lngNumeroMaximoDigitos=10",
                                        "strToolTipText=Zenbakia", "intAlineacion=1", "booCualquierCaracter=True",
                                        "booAlfabeticos=False", "booDigitos=False", "booEspacios=False",
                                        "strOtrosCaracteres=", "strProhibidos="}));
    // IMPORTE of a property of 12: the format's 21 places, 2 decimals, 12 digits.
    const auto& importe = ficha->ui.ctlImporte->escrituras;
    // Compares the first six writes only, in order; the range relies on at least that many having
    // been made.
    EXPECT_EQ(std::vector<std::string>(importe.begin(), importe.begin() + 6),
              (std::vector<std::string>{"lngMaxLength=21", "strFormato=IMPORTE", "booSigno=True",
                                        "booMayusculas=False", "lngDecimales=2", "lngNumeroMaximoDigitos=12"}));
    auto& nombre = ficha->Ctl(ficha->ui.txtNombre);
    EXPECT_EQ(nombre.MaxLength(), 20);
    EXPECT_EQ(nombre.Alignment(), 2);
    EXPECT_EQ(nombre.Get("ToolTipText").ToStr(), "Izena");
    // A single write is expected: the check box gets its tooltip and none of the length or format
    // settings.
    EXPECT_EQ(ficha->ui.chkResidente->escrituras, (std::vector<std::string>{"strToolTipText=Egoiliarra"}));
    EXPECT_EQ(ficha->Ctl(ficha->ui.chkMarca).Get("ToolTipText").ToStr(), "Marka");
    // A property of length 0: no limit.
    EXPECT_EQ(ficha->Ctl(ficha->ui.txt_0).MaxLength(), 0);
    EXPECT_TRUE(Cajas().empty()) << testing::PrintToString(Cajas());

    // Preparing the same window a second time must replace the tooltip of the first language.
    ASSERT_TRUE(interfaz->booPAN_INI(form, *objetos, "C"));
    EXPECT_EQ(nombre.Get("ToolTipText").ToStr(), "Nombre");
}

// One binding without a control makes the transfer return False in both directions, yet the other
// controls are still moved and the failure gives one box, not one per control.
TEST_F(Transferencia, AControlMissingFromTheWindowLeavesTheOthersFilled) {
    // A binding of the screen whose control the window lacks.
    ASSERT_TRUE(interfaz->Controles->Count() > 0);
    // The key of a binding is the object, an underscore and the property; the last test meets the
    // same form in FICHA_SIN_ENLACE.
    interfaz->Controles->Add(rt::ObjectPtr(rt::Items({std::string("F_FICHA"), std::string("FICHA"),
                                                      std::string("EXTRA"), std::string("txtFalta"),
                                                      std::string("-1"), std::string("TEXTBOX"), std::string(""),
                                                      std::string("")})),
                             "FICHA_EXTRA");
    rt::CollectionPtr valores;
    const rt::CollectionPtr instancia = Instancia(valores);
    Poner(instancia, "NOMBRE", std::string("ANA"));
    Poner(instancia, "EXTRA", std::string("nada"));
    EXPECT_FALSE(interfaz->booMEM_PAN(form, valores, *objetos, "C"));
    EXPECT_EQ(ficha->Ctl(ficha->ui.txtNombre).Value(), "ANA");
    // The expected text comes from provoking the same failed look-up, so the test does not depend
    // on the wording of the error.
    const std::string falta = "[Asignar control] " + Descripcion([&] { ficha->Control("txtFalta"); });
    EXPECT_EQ(Cajas(), (std::vector<std::string>{falta}));

    // Reading back: the others are stored, the missing one is not touched.
    dpx::test::Boxes()->Clear();
    // Differs from the ANA already in the instance, so a LUIS found there can only have come from
    // the control.
    ficha->Ctl(ficha->ui.txtNombre).SetValue("LUIS");
    EXPECT_FALSE(interfaz->booPAN_MEM(form, valores, *objetos, "C"));
    EXPECT_EQ(rt::CStr(instancia->Item("NOMBRE")), "LUIS");
    EXPECT_EQ(rt::CStr(instancia->Item("EXTRA")), "nada");
    EXPECT_EQ(Cajas(), (std::vector<std::string>{falta}));

    // A value whose object is not in the values: reported, nothing written.
    dpx::test::Boxes()->Clear();
    rt::CollectionPtr otros = rt::Collection::New();
    EXPECT_FALSE(interfaz->booMEM_PAN(form, otros, *objetos, "C"));
    // The control keeps the LUIS set above; a failed look-up of the object must not blank it.
    EXPECT_EQ(ficha->Ctl(ficha->ui.txtNombre).Value(), "LUIS");
    // Only the first box is compared; whether others follow is left open.
    EXPECT_EQ(Cajas().front(), "[Transferencia] " + Descripcion([&] { otros->Item("FICHA"); }));
}

// NOMBRE is taken out of the instance before the window is read, so its value has nowhere to go:
// booPAN_MEM must return False and must not create the entry.
TEST_F(Transferencia, AValueTheInstanceRefusesFailsTheTransfer) {
    rt::CollectionPtr valores;
    const rt::CollectionPtr instancia = Instancia(valores);
    instancia->Remove("NOMBRE");
    ficha->Ctl(ficha->ui.txtNombre).SetValue("LUIS");
    EXPECT_FALSE(interfaz->booPAN_MEM(form, valores, *objetos, "C"));
    EXPECT_FALSE(instancia->Contains("NOMBRE"));
    // The object manager said why; the other values moved.
    ASSERT_EQ(Cajas().size(), 1u) << testing::PrintToString(Cajas());
    // rfind limited to position 0 can match only at the start, so the title is checked and the
    // description left open.
    EXPECT_EQ(Cajas()[0].rfind("[Asignar Valor] ", 0), 0u) << Cajas()[0];
    rt::CollectionPtr completos;
    // A fresh instance gives the full number of properties; this one must stay exactly one short,
    // for the removed NOMBRE.
    EXPECT_EQ(instancia->Count(), Instancia(completos)->Count() - 1);
}

// The click handler reads its own control while the transfer is running. A list of exactly one 1
// shows that it ran once and that the new value was already in place by then.
TEST_F(Transferencia, AControlsHandlerSeesTheValueJustWritten) {
    std::vector<int> vistos;
    ficha->On("chkMarca").Click([&] { vistos.push_back(ficha->Ctl(ficha->ui.chkMarca).Value()); });
    rt::CollectionPtr valores;
    Poner(Instancia(valores), "MARCA", true);
    interfaz->booMEM_PAN(form, valores, *objetos, "C");
    EXPECT_EQ(vistos, std::vector<int>{1});
}

// Finds controls through the bindings' object and property, for a plain control, for a member of a
// control array and for a property without a binding.
TEST_F(Transferencia, TheControlOfAPropertyIsFoundByItsBinding) {
    rt::ObjectPtr control;
    // Blanks around the object and lower case in either name make no difference to the look-up.
    ASSERT_TRUE(interfaz->booObtenerControl(form, " ficha ", "nombre", control));
    EXPECT_EQ(std::dynamic_pointer_cast<ui::Control>(control)->DisplayName(), "txtNombre");
    ASSERT_TRUE(interfaz->booObtenerControl(form, "FICHA", "JURIDICA", control));
    // A member of a control array reports its name with the index in brackets.
    EXPECT_EQ(std::dynamic_pointer_cast<ui::Control>(control)->DisplayName(), "opt(1)");
    EXPECT_TRUE(Cajas().empty());
    EXPECT_FALSE(interfaz->booObtenerControl(form, "FICHA", "SIN_ENLACE", control));
    EXPECT_EQ(Cajas(), (std::vector<std::string>{"[Obtener Control] " +
                                                 Descripcion([&] { interfaz->Controles->Item("FICHA_SIN_ENLACE"); })}));
}

}  // namespace
