// The debug switch: nothing outside debug mode; in it, a modal window of
// the texts or of an object's values; and what that window shows.
#include "hq/B_Degub.h"

#include <gtest/gtest.h>

#include "AlmacenPrueba.h"
#include "hq/VarGlobal.h"

namespace D = hq::B_Degub;

namespace {

// A debug window that writes down how it was used.
struct Registro {
    // Raised by the window's constructor, so it counts windows made, whether or not they were
    // shown.
    int ventanas = 0;
    std::string titulo, mensaje, modo;
    // One row per value: a plain value gives a row of one text, a nested collection a row of its
    // own texts.
    std::vector<std::vector<std::string>> valores;
    bool mostrada = false;
};

// Writes to a record owned by the fixture, so what happened can still be read once the window
// itself is destroyed.
class VentanaPrueba : public D::VentanaDepuracion {
  public:
    explicit VentanaPrueba(Registro& r) : r_(r) { ++r_.ventanas; }
    void ModoGrid() override { r_.modo = "grid"; }
    void ModoTextBox() override { r_.modo = "texto"; }
    void strTitulo(const std::string& t) override { r_.titulo = t; }
    void strMensaje(const std::string& m) override { r_.mensaje = m; }
    const rt::CollectionPtr& Valores() override { return valores_; }
    // The values are read only here, so what is recorded is what the list held at the moment of
    // showing.
    void MostrarModal() override {
        r_.mostrada = true;
        for (const auto& v : *valores_)
            r_.valores.push_back(v.IsObject() ? prueba::Textos(v.Col()) : std::vector<std::string>{rt::CStr(v)});
    }

  private:
    Registro& r_;
    rt::CollectionPtr valores_ = rt::Collection::New();
};

class Depuracion : public ::testing::Test {
  protected:
    Registro registro;
    void SetUp() override {
        // The maker captures the fixture by pointer, so it must not stay installed after the test;
        // TearDown empties it.
        D::EstablecerVentana([this] { return std::make_unique<VentanaPrueba>(registro); });
    }
    void TearDown() override {
        D::EstablecerVentana(nullptr);
        D::ActivarDepuracion(false);
        // The grid test fills this global; dropping it here keeps its property definitions out of
        // later tests.
        hq::VarGlobal::objGestorObjetos.reset();
    }
};

TEST_F(Depuracion, OutsideDebugModeNothingIsShown) {
    D::ActivarDepuracion(false);
    // The list has a text in it, so a count of zero comes from the switch and not from having
    // nothing to show.
    D::DepurarValores("SQL", "SQL para grabar el Declarante", rt::Items({"INSERT ..."}), "C");
    D::DepurarObjeto("Datos del Declarante", "DECLARANTE", rt::Collection::New(), "C");
    EXPECT_EQ(registro.ventanas, 0);
}

TEST_F(Depuracion, TheStatementsAreShownInOrder) {
    D::ActivarDepuracion(true);
    EXPECT_TRUE(hq::VarGlobal::booModoDepuracion);
    auto sql = rt::Items({"INSERT INTO [A] VALUES (1)", "UPDATE [B] SET [X] = 2"});
    D::DepurarValores("SQL", "SQL para grabar el Declarante", sql, "E");
    EXPECT_EQ(registro.ventanas, 1);
    EXPECT_TRUE(registro.mostrada);
    EXPECT_EQ(registro.titulo, "SQL");
    EXPECT_EQ(registro.mensaje, "SQL para grabar el Declarante");
    EXPECT_EQ(registro.modo, "texto");
    // The order of the list is kept, and each statement is a row of one text because it is a plain
    // value.
    EXPECT_EQ(registro.valores,
              (std::vector<std::vector<std::string>>{{"INSERT INTO [A] VALUES (1)"}, {"UPDATE [B] SET [X] = 2"}}));
    EXPECT_EQ(sql->Count(), 2);  // the caller's list is left as it was
}

TEST_F(Depuracion, AnObjectsValuesAreShownAsAGrid) {
    hq::VarGlobal::objGestorObjetos = prueba::Cargar({
        prueba::Propiedad({{"OBJETO", "DECLARANTE"}, {"CAMPO", "NIF"}, {"TIPO", "STR"}, {"NUM", "9"},
                           {"DES_CAS", "NIF"}, {"DES_EUS", "IFZ"}}),
        prueba::Propiedad({{"OBJETO", "DECLARANTE"}, {"CAMPO", "NOMBRE"}, {"TIPO", "STR"}, {"NUM", "40"},
                           {"DES_CAS", "Nombre"}, {"DES_EUS", "Izena"}}),
    });
    // Stops the test here if loading failed, since the next steps dereference the manager.
    ASSERT_TRUE(hq::VarGlobal::objGestorObjetos);
    rt::CollectionPtr declarante = rt::Collection::New();
    ASSERT_TRUE(hq::VarGlobal::objGestorObjetos->booCrearObjeto("DECLARANTE", declarante));
    // The blanks around the number are gone by the time it is shown: " 12345678Z " appears as
    // "12345678Z".
    rt::Variant nif(std::string(" 12345678Z "));
    ASSERT_TRUE(hq::VarGlobal::objGestorObjetos->AsignarValor("DECLARANTE", "NIF", nif, declarante));
    D::ActivarDepuracion(true);
    D::DepurarObjeto("Datos del Declarante", "DECLARANTE", declarante, "E");
    // The object's name becomes the title and the first argument the message, whereas
    // DepurarValores takes its title first.
    EXPECT_EQ(registro.titulo, "DECLARANTE");
    EXPECT_EQ(registro.mensaje, "Datos del Declarante");
    EXPECT_EQ(registro.modo, "grid");
    // Each row is field name, description and value. Language "E" picks DES_EUS, hence "IFZ" and
    // "Izena"; NOMBRE was never assigned, so its value is empty but its row is still there.
    EXPECT_EQ(registro.valores,
              (std::vector<std::vector<std::string>>{{"NIF", "IFZ", "12345678Z"}, {"NOMBRE", "Izena", ""}}));
}

TEST(DepuracionVentana, CaptionAndText) {
    EXPECT_EQ(D::strTituloVentana("SQL"), "Ventana de depuración [SQL]");
    // A caption of blanks alone counts as none, and the brackets go with it.
    EXPECT_EQ(D::strTituloVentana("   "), "Ventana de depuración");
    // The rule stands only between texts: three texts take two, one text takes none and an empty
    // list gives an empty string.
    const std::string raya = "\r\n" + std::string(99, '-') + "\r\n";
    EXPECT_EQ(D::strTextoDepuracion(rt::Items({"uno", "dos", "tres"})), "uno" + raya + "dos" + raya + "tres");
    EXPECT_EQ(D::strTextoDepuracion(rt::Items({"solo"})), "solo");
    EXPECT_EQ(D::strTextoDepuracion(rt::Collection::New()), "");
}

}  // namespace
