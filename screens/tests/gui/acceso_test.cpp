// The screen manager on a window: captions in Spanish and Basque, the
// preparation of a window that loads, and enabling, disabling, clearing,
// filling and focusing the control bound to a property.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FormaGrabada.h"
#include "Ficha.h"
#include "gespan/clsDefinicionPantalla.h"
#include "ui/app.h"

namespace {

using prueba::Cajas;
using prueba::Descripcion;

// Definicion looks the screen up anew at each call, so a row that a test adds to Controles through
// one call has to be found again through the next one.
class Acceso : public prueba::Ficha {
  protected:
    std::shared_ptr<gespan::clsDefinicionPantalla> Definicion() {
        return pantallas->Definiciones()->Item("F_FICHA").As<gespan::clsDefinicionPantalla>();
    }
};

TEST_F(Acceso, CaptionsComeInTheLanguageAskedFor) {
    struct Caso {
        const char* idioma;
        const char* formulario;
        const char* etiqueta;
        const char* opcion;
    };
    // Only "E" exactly is Basque. The later of two rows for a control wins,
    // and a row without index addresses element 0.
    for (const Caso& k : {Caso{"E", "Proba fitxa", "Izen-abizenak", "Fisikoa"},
                          Caso{"C", "Ficha de prueba", "Nombre <b>y</b> apellidos", "Física"},
                          Caso{"e", "Ficha de prueba", "Nombre <b>y</b> apellidos", "Física"},
                          Caso{"", "Ficha de prueba", "Nombre <b>y</b> apellidos", "Física"}}) {
        SCOPED_TRACE(k.idioma);
        // The same window is captioned four times, Basque first, so the later passes also show
        // that Spanish texts replace the Basque ones. The checks after the loop read what the last
        // pass, with an empty language, left behind.
        EXPECT_TRUE(Definicion()->booInicializarPantalla(form, k.idioma, false));
        EXPECT_EQ(ficha->CaptionText(), k.formulario);
        EXPECT_EQ(ficha->Ctl(ficha->ui.lblNombre).Caption(), k.etiqueta);
        EXPECT_EQ(ficha->ui.opt_0->text().toStdString(), k.opcion);
    }
    // Markup is shown as it is written; "&" marks the access key.
    EXPECT_EQ(ficha->ui.lblNombre->text().toStdString(), "Nombre <b>y</b> apellidos");
    // A QLabel left on Qt's automatic text format would take the <b> for rich text and show a bold
    // "y"; plain text keeps the tags visible.
    EXPECT_EQ(ficha->ui.lblNombre->textFormat(), Qt::PlainText);
    EXPECT_EQ(ficha->ui.chkMarca->text().toStdString(), "&Marca");
    EXPECT_EQ(ficha->ui.fraDatos->title().toStdString(), "Persona");
    EXPECT_EQ(ficha->ui.cmdAceptar->text().toStdString(), "&Aceptar");
    EXPECT_TRUE(Cajas().empty()) << testing::PrintToString(Cajas());
}

TEST_F(Acceso, CaptioningCentresOnlyWhenAskedAndReportsWhatIsMissing) {
    ficha->Let("Left", 300);
    ficha->Let("Top", 450);
    EXPECT_TRUE(Definicion()->booInicializarPantalla(form, "C", false));
    // With false as the last argument the window stays at the 300 set above. With true both
    // coordinates become half of the space the window leaves free on the screen.
    EXPECT_EQ(ficha->Get("Left").ToDbl(), 300);
    EXPECT_TRUE(Definicion()->booInicializarPantalla(form, "C", true));
    EXPECT_EQ(ficha->Get("Left").ToDbl(), (ui::Screen::Width() - ficha->Get("Width").ToDbl()) / 2);
    EXPECT_EQ(ficha->Get("Top").ToDbl(), (ui::Screen::Height() - ficha->Get("Height").ToDbl()) / 2);

    // A row for a control the window lacks: its box, the others still done.
    Definicion()->Controles->Add(rt::ObjectPtr(rt::Items({std::string("F_FICHA"), std::string("lblFalta"),
                                                          std::string("-1"), std::string("x"), std::string("x"),
                                                          std::string("LABEL")})));
    // The caption is emptied first, so the "&Marca" found below can only have been written by the
    // call that also meets the missing control. The result is False although the remaining work
    // was done.
    ficha->Ctl(ficha->ui.chkMarca).SetCaption("");
    EXPECT_FALSE(Definicion()->booInicializarPantalla(form, "C", false));
    EXPECT_EQ(ficha->ui.chkMarca->text().toStdString(), "&Marca");
    // The expected text comes from provoking the same failing lookup, not from a copy of the
    // message, so the test holds if the wording of the error changes.
    EXPECT_EQ(Cajas(), (std::vector<std::string>{"[Asignar control] " +
                                                 Descripcion([&] { ficha->Control("lblFalta"); })}));
}

TEST_F(Acceso, AWindowIsPreparedInItsLanguageBeforeItsControls) {
    pantallas->InicializarInterfaz(form, *objetos, "F_FICHA", "E");
    EXPECT_EQ(ficha->ui.chkResidente->Si()->text().toStdString(), "Bai");
    EXPECT_EQ(ficha->ui.chkResidente->No()->text().toStdString(), "Ez");
    // The whole list is compared: the language arrives before the tooltip, and nothing else is
    // written to this control. A control that builds texts from its language must know it before
    // its other members are set.
    EXPECT_EQ(ficha->ui.chkResidente->escrituras,
              (std::vector<std::string>{"strIdioma=E", "strToolTipText=Egoiliarra"}));
    EXPECT_EQ(ficha->ui.ctlImporte->escrituras.front(), "lngMaxLength=21");
    EXPECT_TRUE(Cajas().empty()) << testing::PrintToString(Cajas());

    // A screen without bindings: the language is set all the same.
    pantallas->InicializarInterfaz(form, *objetos, "F_OTRA", "C");
    EXPECT_EQ(ficha->ui.chkResidente->Si()->text().toStdString(), "Sí");
    EXPECT_EQ(Cajas(), (std::vector<std::string>{"[Inicializar Interfaz] " +
                                                 Descripcion([&] { pantallas->Interfaces()->Item("F_OTRA"); })}));
}

TEST_F(Acceso, DisablingWritesEnabledColourAndTabStopInThatOrder) {
    auto grabada = std::make_shared<prueba::FormaGrabada>("F_FICHA");
    // ctlImporte is recorded with a lngBackColor member and chkResidente without one. The record
    // below shows a colour write for the first and none for the second.
    grabada->AgregarComun("ctlImporte", -1, "ctlTextBox").Con("lngBackColor", int32_t{0xFFFFFF});
    grabada->AgregarComun("chkResidente", -1, "chkSiNo");
    pantallas->DesHabilitar("FICHA", "IMPORTE", grabada, "F_FICHA");
    pantallas->DesHabilitar("FICHA", "RESIDENTE", grabada, "F_FICHA");
    pantallas->Habilitar("FICHA", "IMPORTE", grabada, "F_FICHA");
    // 12648447 is 0xC0FFFF. The order matters because the text box turns white whenever Enabled is
    // set: a colour written before Enabled would be lost. Habilitar writes no colour for the same
    // reason, as setting Enabled already brings the white back.
    EXPECT_EQ(grabada->registro,
              (prueba::Registro{"ctlImporte.Enabled=False", "ctlImporte.lngBackColor=12648447",
                                "ctlImporte.TabStop=False", "chkResidente.Enabled=False",
                                "chkResidente.TabStop=False", "ctlImporte.Enabled=True",
                                "ctlImporte.TabStop=True"}));
    EXPECT_TRUE(Cajas().empty());
}

TEST_F(Acceso, TheBoundControlIsEnabledClearedFilledAndFocused) {
    auto& ui = ficha->ui;
    pantallas->DesHabilitar("FICHA", "IMPORTE", form, "F_FICHA");
    EXPECT_FALSE(ui.ctlImporte->Interior()->isEnabled());
    // The colour survives only because it is written after Enabled, whose setter in ctlTextBox
    // resets it to 0xFFFFFF. The white expected after Habilitar comes from that setter.
    EXPECT_EQ(ui.ctlImporte->lngBackColor, 0xC0FFFF);
    EXPECT_FALSE(ficha->Control("ctlImporte")->Get("TabStop").ToBool());
    pantallas->Habilitar("FICHA", "IMPORTE", form, "F_FICHA");
    EXPECT_TRUE(ui.ctlImporte->Interior()->isEnabled());
    EXPECT_EQ(ui.ctlImporte->lngBackColor, 0xFFFFFF);
    EXPECT_TRUE(ficha->Control("ctlImporte")->Get("TabStop").ToBool());
    // Standard controls keep their colour.
    pantallas->DesHabilitar("FICHA", "MARCA", form, "F_FICHA");
    EXPECT_FALSE(ui.chkMarca->isEnabled());
    EXPECT_FALSE(ficha->Control("chkMarca")->Get("TabStop").ToBool());

    // Three kinds of control are filled so that Vaciar is tried on a text box value, a label
    // caption and a yes/no pair.
    ficha->Ctl(ui.txtNombre).SetValue("ANA");
    ficha->Ctl(ui.lblNota).SetCaption("nota");
    ui.chkResidente->Si()->setChecked(true);
    for (const char* propiedad : {"NOMBRE", "NOTA", "RESIDENTE"}) pantallas->Vaciar("FICHA", propiedad, form, "F_FICHA");
    EXPECT_EQ(ficha->Ctl(ui.txtNombre).Value(), "");
    EXPECT_EQ(ficha->Ctl(ui.lblNota).Caption(), "");
    // "_" means that neither box is checked; the pair reaches that state for any text other than S
    // or N.
    EXPECT_EQ(ui.chkResidente->Texto(), "_");
    pantallas->EnviarValor("FICHA", "NOTA", std::string("enviada"), form, "F_FICHA");
    // The text is expected in the inner box just as it was sent, with its decimal comma.
    pantallas->EnviarValor("FICHA", "IMPORTE", std::string("12,50"), form, "F_FICHA");
    EXPECT_EQ(ficha->Ctl(ui.lblNota).Caption(), "enviada");
    EXPECT_EQ(ui.ctlImporte->Interior()->text().toStdString(), "12,50");

    pantallas->Enfocar("FICHA", "NOMBRE", form, "F_FICHA");
    EXPECT_TRUE(ui.txtNombre->hasFocus());
    // A control that cannot take the focus leaves it where it is, silently.
    pantallas->Enfocar("FICHA", "MARCA", form, "F_FICHA");
    EXPECT_TRUE(ui.txtNombre->hasFocus());
    EXPECT_TRUE(Cajas().empty()) << testing::PrintToString(Cajas());
}

TEST_F(Acceso, APropertyOrScreenNotBoundIsReportedAndChangesNothing) {
    ficha->Ctl(ficha->ui.txtNombre).SetValue("ANA");
    pantallas->Vaciar("FICHA", "OTRA", form, "F_FICHA");
    EXPECT_EQ(ficha->Ctl(ficha->ui.txtNombre).Value(), "ANA");
    // The key of a binding is the object and the property joined by an underscore, here
    // "FICHA_OTRA". The failed lookup is reported and the text box keeps "ANA".
    EXPECT_EQ(Cajas(), (std::vector<std::string>{"[Obtener Control] " +
                                                 Descripcion([&] { interfaz->Controles->Item("FICHA_OTRA"); })}));
    dpx::test::Boxes()->Clear();
    // The reference starts out on the window itself, so the null found afterwards shows that a
    // failed call clears it. A caller cannot go on using an older control by mistake.
    rt::ObjectPtr control = form;
    EXPECT_FALSE(pantallas->booObtenerReferenciaControl(form, "F_NINGUNA", "FICHA", "NOMBRE", control));
    EXPECT_EQ(control, nullptr);
    EXPECT_EQ(Cajas(), (std::vector<std::string>{"[Obtener Referencia de Control] " +
                                                 Descripcion([&] { pantallas->Interfaces()->Item("F_NINGUNA"); })}));
    dpx::test::Boxes()->Clear();
    // Lower case and surrounding blanks in the object and property names still lead to the same
    // binding, without a box.
    EXPECT_TRUE(pantallas->booObtenerReferenciaControl(form, "F_FICHA", "ficha", " nombre ", control));
    EXPECT_EQ(std::dynamic_pointer_cast<ui::Control>(control)->DisplayName(), "txtNombre");
    EXPECT_TRUE(Cajas().empty());
}

}  // namespace
