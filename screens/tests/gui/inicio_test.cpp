// The start window as the main program drives it by member name.
#include <gtest/gtest.h>

#include <QWidget>

#include <string>

#include "Ficha.h"
#include "rt/app.h"
#include "ui/app.h"

namespace {

// Drives the start window through the generic form interface, reaching properties, methods and
// controls by name, and checks its captions, placement and picture. The fixture obtains a form
// that is not yet loaded for each test; a test sets properties, calls Show and reads the labels
// back through Rotulo. The application path and the record of message boxes lie outside the
// fixture, so a test that changes the path has to put it back.
std::string Rotulo(ui::Form& f, const char* etiqueta) {
    return f.Control(etiqueta)->Get("Caption").ToStr();
}

class Inicio : public ::testing::Test {
  protected:
    void SetUp() override {
        gespan::clsGestorPantallas pantallas;
        pantallas.ObtenerPantallaInicio(inicio);
        // A fatal failure in SetUp keeps the test body from running, so the tests can dereference
        // inicio without checking it.
        ASSERT_TRUE(inicio);
    }
    ui::FormRef inicio;
};

TEST_F(Inicio, ShowsTheApplicationAndEachStepOfTheStartUp) {
    EXPECT_FALSE(inicio->Loaded());
    inicio->Let("strAplicacion", std::string("Doreduvadav Edovar\r\n\r\nModelos 036/037\r\n"));
    inicio->Let("strEjercicio", std::string("2004"));
    inicio->Show();
    EXPECT_EQ(Rotulo(*inicio, "lblCaption"), "Arneliako Kontseilua");
    // The window adds a line break and the exercise to the title: the title already ends in one
    // "\r\n", so a blank line appears before "2004".
    EXPECT_EQ(Rotulo(*inicio, "lblAplicacion"), "Doreduvadav Edovar\r\n\r\nModelos 036/037\r\n\r\n2004");
    EXPECT_EQ(Rotulo(*inicio, "lblMensaje"), "Iniciando Aplicación ...");
    // The " ..." is appended whatever the message holds: one that already ends in dots gets a
    // second set, and an empty one shows the suffix alone.
    const std::pair<const char*, const char*> mensajes[] = {
        {"Abriendo base de datos de lectura", "Abriendo base de datos de lectura ..."},
        {"Cargando el gestor de pantallas...", "Cargando el gestor de pantallas... ..."},
        {"", " ..."},
    };
    for (const auto& [mensaje, mostrado] : mensajes) {
        inicio->Let("strMensaje", std::string(mensaje));
        EXPECT_EQ(Rotulo(*inicio, "lblMensaje"), mostrado);
    }
    inicio->Call("Descargar");
    EXPECT_FALSE(inicio->Loaded());
    EXPECT_TRUE(dpx::test::Boxes()->Boxes().empty());
}

TEST_F(Inicio, IsASmallBorderlessWindowInTheMiddleOfTheScreen) {
    inicio->Show();
    EXPECT_EQ(inicio->Get("Width").ToDbl(), 4395);
    EXPECT_EQ(inicio->Get("Height").ToDbl(), 4905);
    EXPECT_EQ(inicio->Get("Left").ToDbl(), (ui::Screen::Width() - 4395) / 2.0);
    EXPECT_EQ(inicio->Get("Top").ToDbl(), (ui::Screen::Height() - 4905) / 2.0);
    EXPECT_EQ(inicio->Get("BorderStyle").ToLng(), 0);
    auto* ventana = std::dynamic_pointer_cast<ui::qt::Form>(inicio)->Window();
    EXPECT_TRUE(ventana->windowFlags() & Qt::FramelessWindowHint);
    // The window type is a value spread over several bits, and Qt::Tool shares bits with
    // Qt::Window and Qt::Dialog. Only masking and comparing for equality tells them apart.
    EXPECT_EQ(ventana->windowFlags() & Qt::WindowType_Mask, Qt::Tool);  // no entry in the task bar
    // Left empty, the title and exercise leave only the line break.
    EXPECT_EQ(Rotulo(*inicio, "lblAplicacion"), "\r\n");
}

TEST_F(Inicio, TakesItsPictureFromTheInstallation) {
    const std::string carpeta = rt::App().path;
    rt::SetAppPath(std::string(DPX_SOURCE_DIR) + "/data/files");
    inicio->Show();
    // The picture is looked up during Show, so the path can be restored at once, before the
    // checks. The second window below then opens with the original path.
    rt::SetAppPath(carpeta);
    EXPECT_NE(inicio->Control("imgInicio")->Get("Picture").ToStr(), "");
    // Without it the window shows all the same, silently.
    gespan::clsGestorPantallas pantallas;
    ui::FormRef otra;
    pantallas.ObtenerPantallaInicio(otra);
    otra->Show();
    EXPECT_EQ(otra->Control("imgInicio")->Get("Picture").ToStr(), "");
    EXPECT_TRUE(dpx::test::Boxes()->Boxes().empty());
}

}  // namespace
