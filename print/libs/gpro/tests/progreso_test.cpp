// The progress window through the scenario driver: the bar and its label
// for each range of percentages, the language of the cancel button, the
// cancel question and the close box, the icon and the mouse pointer.
#include <gtest/gtest.h>

#include <QIcon>
#include <QWidget>

#include <memory>
#include <string>

#include "frmProgreso.h"
#include "gpro/clsGestorProgreso.h"
#include "rt/msgbox.h"
#include "ui/app.h"
#include "ui/testing/driver.h"

namespace {

using ui::test::D;

constexpr int32_t kAzul = 0xFF0000;
constexpr int32_t kColorMenu = static_cast<int32_t>(0x80000004u);
const std::string kPregunta = "¿Está Vd. seguro que desea cancelar el proceso?";

rt::Currency Por(int64_t n) {
    return rt::Currency::FromUnits(n);
}

// A manager whose window is on the screen, in Spanish.
std::unique_ptr<gpro::clsGestorProgreso> Mostrado(const std::string& idioma = "C") {
    auto g = std::make_unique<gpro::clsGestorProgreso>();
    g->strIdioma(idioma);
    g->strTituloProceso("Arneliako Kontseilua");
    g->curProgreso(rt::Currency());
    g->Mostrar();
    return g;
}

TEST(Progreso, LaBarraYSuEtiquetaSegunElPorcentaje) {
    auto g = Mostrado();
    gpro::frmProgreso& v = g->Ventana();
    auto& barra = v.Ctl(v.ui.lblProgreso);
    auto& etiqueta = v.Ctl(v.ui.lblPorcentajeProgreso);
    const double izquierda = barra.LeftTwips();
    const struct {
        int64_t valor;
        bool visible;
        double ancho;  // twips
        std::string texto;
        int32_t fondo;
        bool centrada;  // over the middle of the filled part, else at the bar's left edge
        int64_t leido;
    } casos[] = {
        {5, true, 249.75, "5%", kColorMenu, false, 5},
        {6, true, 299.7, "6%", kAzul, true, 6},
        {99, true, 4945.05, "99%", kAzul, true, 99},
        {150, true, 4995, "100%", kAzul, true, 100},
        {0, false, 0, "", 0, false, 0},
        {1, true, 49.95, "1%", kColorMenu, false, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        g->curProgreso(Por(c.valor));
        EXPECT_EQ(barra.Visible(), c.visible);
        EXPECT_EQ(etiqueta.Visible(), c.visible);
        EXPECT_FLOAT_EQ(static_cast<float>(barra.WidthTwips()), static_cast<float>(c.ancho));
        EXPECT_EQ(g->curProgreso(), Por(c.leido));
        if (!c.visible) {
            EXPECT_DOUBLE_EQ(etiqueta.LeftTwips(), izquierda);
            continue;
        }
        EXPECT_EQ(etiqueta.Caption(), c.texto);
        EXPECT_EQ(etiqueta.BackColor(), c.fondo);
        // The label is as wide as its text.
        EXPECT_GT(etiqueta.WidthTwips(), 105);
        const double esperada = c.centrada ? izquierda + c.ancho / 2 - etiqueta.WidthTwips() / 2 : izquierda;
        EXPECT_NEAR(etiqueta.LeftTwips(), esperada, 0.01);
    }
    // The module adds its increments to what it reads back.
    g->curProgreso(Por(15));
    g->curProgreso(g->curProgreso() + Por(15));
    EXPECT_EQ(etiqueta.Caption(), "30%");
    EXPECT_EQ(g->curProgreso(), Por(30));
}

TEST(Progreso, LosTextosDeLaVentana) {
    auto g = Mostrado();
    gpro::frmProgreso& v = g->Ventana();
    EXPECT_EQ(v.CaptionText(), "Arneliako Kontseilua");
    g->strProcesoGeneral("Declaración nº1");
    g->strProcesoEnCurso("Comprobando el formato de los registros ...");
    EXPECT_EQ(v.Ctl(v.ui.lblProcesoGeneral).Caption(), "Declaración nº1");
    EXPECT_EQ(v.Ctl(v.ui.lblProceso).Caption(), "Comprobando el formato de los registros ...");
}

TEST(Progreso, ElIdiomaDelBotonSeLeeAlCargarLaVentana) {
    const struct {
        const char* idioma;
        const char* boton;
    } casos[] = {{"c", "&Cancelar"}, {" C ", "&Cancelar"}, {"E", "&Ezeztatu"}, {"", "&Ezeztatu"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.idioma);
        auto g = Mostrado(c.idioma);
        EXPECT_EQ(g->Ventana().Ctl(g->Ventana().ui.cmdCancelar).Caption(), c.boton);
    }
    // Set after the caption, which loads the window, the code changes nothing.
    gpro::clsGestorProgreso g;
    g.strTituloProceso("Arneliako Kontseilua");
    g.strIdioma("C");
    g.Mostrar();
    EXPECT_EQ(g.Ventana().Ctl(g.Ventana().ui.cmdCancelar).Caption(), "&Ezeztatu");
}

TEST(Progreso, ElBotonCancelarPreguntaAntesDeAnotarlo) {
    auto g = Mostrado();
    g->strMensajeCancelacion("¿Está seguro de que desea cancelar el proceso?");
    gpro::frmProgreso& v = g->Ventana();
    D().AnswerBox(rt::vbNo);
    D().Click(D().Find(v, "cmdCancelar"));
    EXPECT_FALSE(g->booCancelado());
    ASSERT_EQ(D().Boxes()->Count(), 1u);
    const rt::MessageBoxRequest pregunta = D().Boxes()->Last();
    EXPECT_EQ(pregunta.prompt, "¿Está seguro de que desea cancelar el proceso?");
    EXPECT_EQ(pregunta.title, "Arneliako Kontseilua");
    EXPECT_EQ(pregunta.Buttons(), rt::vbYesNo);
    EXPECT_EQ(pregunta.Icon(), rt::vbQuestion);

    D().AnswerBox(rt::vbYes);
    D().Click(D().Find(v, "cmdCancelar"));
    EXPECT_TRUE(g->booCancelado());
    // The window stays; the caller ends its process itself.
    EXPECT_TRUE(v.Loaded());
    EXPECT_TRUE(v.Visible());
    EXPECT_EQ(D().Boxes()->Count(), 2u);
}

TEST(Progreso, LaCasillaDeCierrePreguntaYCierraConSi) {
    auto g = Mostrado();
    gpro::frmProgreso& v = g->Ventana();
    D().AnswerBox(rt::vbNo);
    D().Close(v);
    EXPECT_TRUE(v.Loaded());
    EXPECT_FALSE(g->booCancelado());
    ASSERT_EQ(D().Boxes()->Count(), 1u);
    EXPECT_EQ(D().Boxes()->Last().prompt, kPregunta);

    D().AnswerBox(rt::vbYes);
    D().Close(v);
    EXPECT_FALSE(v.Loaded());
    EXPECT_TRUE(g->booCancelado());
    // Later settings change the window without showing it again.
    g->strProcesoEnCurso("Imprimiendo ...");
    g->curProgreso(Por(40));
    EXPECT_TRUE(v.Loaded());
    EXPECT_FALSE(v.Visible());
    EXPECT_EQ(g->curProgreso(), Por(40));
    EXPECT_TRUE(g->booCancelado());
    // Releasing the manager closes its window without a question.
    g.reset();
    EXPECT_EQ(D().Boxes()->Count(), 2u);
}

TEST(Progreso, ElIconoSeLeePorSuContenido) {
    auto g = Mostrado();
    QWidget* ventana = g->Ventana().Window();
    ASSERT_NE(ventana, nullptr);
    // The installed icon is an XPM picture whatever its name says.
    g->strIconoAplicacion(std::string(DPX_SOURCE_DIR) + "/data/files/MODIMP/dpx.ico");
    const QIcon icono = ventana->windowIcon();
    ASSERT_FALSE(icono.isNull());
    EXPECT_EQ(icono.availableSizes().value(0).width(), 32);
    // A file that is missing or no picture changes nothing and shows nothing.
    for (const std::string& malo :
         {std::string("/no/existe/dpx.ico"), std::string(DPX_SOURCE_DIR) + "/README.md"}) {
        g->strIconoAplicacion(malo);
        EXPECT_EQ(ventana->windowIcon().cacheKey(), icono.cacheKey());
    }
    g->strProcesoGeneral("Declaración nº1");
    EXPECT_EQ(g->Ventana().Ctl(g->Ventana().ui.lblProcesoGeneral).Caption(), "Declaración nº1");
    EXPECT_EQ(D().Boxes()->Count(), 0u);
}

TEST(Progreso, RelojDeArenaMientrasSeMuestra) {
    ASSERT_EQ(ui::Screen::MousePointer(), ui::vbDefault);
    {
        auto g = Mostrado();
        EXPECT_EQ(ui::Screen::MousePointer(), ui::vbHourglass);
        // Shown twice, one release still puts the pointer back.
        g->Mostrar();
    }
    EXPECT_EQ(ui::Screen::MousePointer(), ui::vbDefault);
}

}  // namespace
