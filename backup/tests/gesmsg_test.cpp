// The caption table: captions by code in two languages from a table, and
// a window's title and Tagged captions set from it.
#include <gtest/gtest.h>

#include "db/db.h"
#include "gescs/clsGesMSG.h"
#include "test_support.h"

namespace {

// Writes the caption table to a new file and opens it again for the loader. The file name is
// fixed, so a test calls this once per directory. The rows arrive as SQL text appended to the
// CREATE statement.
db::DatabasePtr Tabla(dpx::test::TempDir& dir, const std::string& filas) {
    const std::string ruta = dir.file("R.MDB");
    db::CreateDatabaseFromScript(ruta, "CREATE TABLE MENSAJES (CODIGO TEXT(20), DES_CAS TEXT(50), DES_EUS TEXT(50));" +
                                           filas);
    return db::OpenDatabase(ruta, false, true);
}

// Both statements end in a semicolon, so a test can append a further INSERT. The counts of 2 below
// rest on these two codes.
const char* kFilas =
    "INSERT INTO MENSAJES VALUES ('M_CAPTION', 'Recuperar copia', 'Kopia berreskuratu');"
    "INSERT INTO MENSAJES VALUES ('M_NUM', 'Número:', 'Kopurua:');";

TEST(clsGesMSG, TextosPorCodigoEIdioma) {
    dpx::test::TempDir dir;
    gescs::clsGesMSG mensajes;
    ASSERT_TRUE(mensajes.booCargar(Tabla(dir, kFilas)));
    // Language and code are matched without regard to case: "e" finds the Basque text, and
    // "m_caption" finds the row stored as M_CAPTION.
    const struct {
        const char* idioma;
        const char* codigo;
        const char* texto;
    } casos[] = {
        {"C", "M_CAPTION", "Recuperar copia"}, {"E", "M_CAPTION", "Kopia berreskuratu"},
        {"e", "M_NUM", "Kopurua:"},            {"C", "m_caption", "Recuperar copia"},
    };
    for (const auto& c : casos) {
        // The language changes between lookups with no new load, so one load has to keep the texts
        // of both languages.
        mensajes.strIdioma = c.idioma;
        EXPECT_EQ(mensajes.strMensaje(c.codigo), c.texto) << c.idioma << " " << c.codigo;
    }
    // Checked before the misses below, because a miss shows a box.
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
    // Another language, or a code not loaded, finds nothing.
    for (const auto& [idioma, codigo] : {std::pair{"X", "M_NUM"}, std::pair{"C", "M_OTRO"}}) {
        mensajes.strIdioma = idioma;
        EXPECT_EQ(mensajes.strMensaje(codigo), "");
        EXPECT_EQ(dpx::test::Boxes()->Last().prompt,
                  std::string("No se pudo encontrar el mensaje '") + codigo + "' en el idioma '" + idioma + "'.");
        EXPECT_EQ(dpx::test::Boxes()->Last().Icon(), rt::vbInformation);
    }
}

TEST(clsGesMSG, UnCodigoRepetidoDetieneLaCarga) {
    dpx::test::TempDir dir;
    gescs::clsGesMSG mensajes;
    // The third row repeats M_NUM: the load returns false but keeps the two rows read before it,
    // and the first text is not overwritten.
    EXPECT_FALSE(mensajes.booCargar(
        Tabla(dir, std::string(kFilas) + "INSERT INTO MENSAJES VALUES ('M_NUM', 'Otra vez', 'Berriro');")));
    ASSERT_EQ(dpx::test::Boxes()->Count(), 1u);
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "");
    EXPECT_EQ(mensajes.colMensajes->Count(), 2);
    // No language was set, so this lookup uses the initial one, which gives the Spanish text.
    EXPECT_EQ(mensajes.strMensaje("M_NUM"), "Número:");
}

TEST(clsGesMSG, CargarDosVecesNoDuplica) {
    dpx::test::TempDir dir;
    const db::DatabasePtr base = Tabla(dir, kFilas);
    gescs::clsGesMSG mensajes;
    EXPECT_TRUE(mensajes.booCargar(base));
    // The same codes come in again, yet this is no repeated code as in the test above: the load
    // succeeds and the count stays at 2.
    EXPECT_TRUE(mensajes.booCargar(base));
    EXPECT_EQ(mensajes.colMensajes->Count(), 2);
    // A field the table lacks fails the read.
    mensajes.strCampoEus = "DES_FRA";
    EXPECT_FALSE(mensajes.booCargar(base));
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "booBAS_CargarColeccion");
}

// A window held in memory. Controls are numbered from 0, and at() throws if the loader asks for an
// index outside the list.
class Formulario : public gescs::IFormularioTextos {
  public:
    std::string titulo = "sin título";
    std::vector<std::pair<std::string, std::string>> controles;  // Tag, caption
    void Caption(std::string_view t) override { titulo = t; }
    int32_t NumeroControles() const override { return static_cast<int32_t>(controles.size()); }
    std::string Tag(int32_t i) const override { return controles.at(static_cast<size_t>(i)).first; }
    void CaptionControl(int32_t i, std::string_view t) override { controles.at(static_cast<size_t>(i)).second = t; }
};

TEST(clsGesMSG, CargarMensajesEnUnFormulario) {
    dpx::test::TempDir dir;
    gescs::clsGesMSG mensajes;
    ASSERT_TRUE(mensajes.booCargar(Tabla(dir, kFilas)));
    mensajes.strIdioma = "E";
    Formulario f;
    // One control with a known code, one without a Tag and one whose code is not in the table.
    f.controles = {{"M_NUM", "a"}, {"", "sin tag"}, {"M_FALTA", "b"}};
    mensajes.CargarMensajes(f, "M_CAPTION");
    EXPECT_EQ(f.titulo, "Kopia berreskuratu");
    EXPECT_EQ(f.controles[0].second, "Kopurua:");
    EXPECT_EQ(f.controles[1].second, "sin tag");
    // The failed lookup returns an empty text, which replaces "b". Its box is the single one
    // counted next, so the empty Tag was not looked up.
    EXPECT_EQ(f.controles[2].second, "");
    EXPECT_EQ(dpx::test::Boxes()->Count(), 1u);
    // An empty caption code leaves the title alone and still sets the rest.
    Formulario g;
    g.controles = {{"M_CAPTION", ""}};
    mensajes.CargarMensajes(g, "");
    EXPECT_EQ(g.titulo, "sin título");
    EXPECT_EQ(g.controles[0].second, "Kopia berreskuratu");
}

}  // namespace
