// The section-progress gate of the summary, kept per declaration, and the
// look-ups the declaration windows share.
#include <gtest/gtest.h>

#include "Instalacion.h"
#include "hq/HQ036_MAIN_secciones.h"
#include "hq/VarGlobal.h"

namespace prueba {
namespace {

namespace M = hq::HQ036_MAIN;

// The marks of saved sections live outside the database, one set per declaration key. SetUp
// therefore completes the section table, and TearDown has to forget the marks of both keys used
// here.
class Secciones : public Entorno {
  protected:
    void SetUp() override {
        Entorno::SetUp();
        // The installed sections (causes 0, activity 1, other census data 13,
        // income tax 2, in this order) and two more after them.
        Ejecutar("INSERT INTO [DATOS_GRABADOS] VALUES (3, 5, 'N', 'IVA', 'BEZ')");
        Ejecutar(
            "INSERT INTO [DATOS_GRABADOS] VALUES (4, 6, 'N', 'Impuesto sobre Sociedades', 'Sozietateen "
            "Zerga')");
    }
    void TearDown() override {
        // A section of -1 forgets the marks of that one declaration, hence one call per key. Marks
        // left behind would still count as saved in the next test.
        int16_t todas = -1;
        M::GrabarDatos(clave, todas);
        M::GrabarDatos(otra, todas);
        Entorno::TearDown();
    }
    void Marcar(const M::ClaveDeclaracion& c, std::initializer_list<int16_t> secciones) {
        for (int16_t s : secciones) M::GrabarDatos(c, s);
    }
    // The answer, and the description it wrote.
    std::pair<bool, std::string> Preguntar(const M::ClaveDeclaracion& c, int16_t indice, bool propia,
                                           bool irpf, const std::string& idioma = "C") {
        // A text that no section has, so a case can tell a description left untouched from one
        // that was written.
        std::string descripcion = "(ninguna)";
        const bool respuesta = M::booDatosGrabados(c, indice, idioma, descripcion, propia, irpf);
        return {respuesta, descripcion};
    }

    // Same declarant, different declaration names: a mark that showed up under both would mean
    // that the key ignores the name.
    M::ClaveDeclaracion clave{"E48123459", "ALTA 2004"};
    M::ClaveDeclaracion otra{"E48123459", "MODIFICACION"};
};

TEST_F(Secciones, TheGateOpensTheSectionsInTheirOrder) {
    const std::string ninguna = "(ninguna)";
    // With propia False the question is whether the section may be opened; with True, whether that
    // section itself is already saved. A refusal of the first kind names the section in the way:
    // with 0, 1 and 13 saved, section 3 stops at "IRPF" when irpf is True and passes when it is
    // False.
    struct Caso {
        std::vector<int16_t> grabadas;
        int16_t indice;
        bool propia, irpf;
        bool respuesta;
        std::string descripcion;
    };
    const Caso casos[] = {
        // Nothing saved: only the causes open, and their own screen is editable.
        {{}, 0, false, false, true, ninguna},
        {{}, 1, false, false, false, "Causa de la presentación"},
        {{}, 0, true, false, false, ninguna},
        // Causes, activity and other census data saved; income tax (order 4)
        // is the first one left.
        {{0, 1, 13}, 0, false, false, true, ninguna},
        {{0, 1, 13}, 13, false, false, true, ninguna},
        {{0, 1, 13}, 2, false, true, true, ninguna},
        {{0, 1, 13}, 0, true, false, true, ninguna},
        {{0, 1, 13}, 2, true, false, false, ninguna},
        // Income tax may be skipped, but not by VAT while its button is enabled.
        {{0, 1, 13}, 4, false, true, true, ninguna},
        {{0, 1, 13}, 3, false, false, true, ninguna},
        {{0, 1, 13}, 3, false, true, false, "IRPF"},
        {{0, 1, 13}, 77, false, false, true, ninguna},
        // Up to income tax saved; VAT (not income tax) is the first one left.
        {{0, 1, 13, 2}, 3, false, false, true, ninguna},
        {{0, 1, 13, 2}, 4, false, false, false, "IVA"},
        {{0, 1, 13, 2}, 2, true, false, true, ninguna},
        {{0, 1, 13, 2}, 77, false, false, false, "IVA"},
        // Everything saved.
        {{0, 1, 13, 2, 3, 4}, 77, false, false, true, ninguna},
        {{0, 1, 13, 2, 3, 4}, 0, true, false, true, ninguna},
    };
    for (const Caso& c : casos) {
        // All rows share one key, so its marks are wiped first and each row stands by itself.
        int16_t todas = -1;
        M::GrabarDatos(clave, todas);
        for (int16_t s : c.grabadas) M::GrabarDatos(clave, s);
        SCOPED_TRACE(testing::Message()
                     << "section " << c.indice << " own screen " << c.propia << " income tax " << c.irpf
                     << " after " << c.grabadas.size() << " saved");
        EXPECT_EQ(Preguntar(clave, c.indice, c.propia, c.irpf), std::make_pair(c.respuesta, c.descripcion));
    }
    // The description in Basque.
    int16_t todas = -1;
    // The last row left every section marked. Once they are wiped, section 1 is held back by the
    // causes again, now named in Basque.
    M::GrabarDatos(clave, todas);
    EXPECT_EQ(Preguntar(clave, 1, false, false, "E"),
              std::make_pair(false, std::string("Aurkezteko arrazoia")));
    // A refusal is an ordinary answer and shows no box, unlike the table that cannot be read
    // further down.
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

TEST_F(Secciones, EachDeclarationHasItsOwnMarksAndTheTableIsNeverWritten) {
    Marcar(clave, {0, 1, 13});
    // Another declaration of the same declarant starts with nothing saved.
    EXPECT_EQ(Preguntar(otra, 1, false, false).first, false);
    EXPECT_EQ(Preguntar(otra, 0, true, false).first, false);
    // The key ignores case and surrounding blanks.
    EXPECT_EQ(Preguntar({" e48123459", "alta 2004 "}, 2, false, false).first, true);
    EXPECT_EQ(Preguntar(clave, 0, true, false).first, true);

    // Closing the other summary forgets only its marks.
    Marcar(otra, {0});
    int16_t todas = -1;
    M::GrabarDatos(otra, todas);
    EXPECT_EQ(Preguntar(otra, 0, true, false).first, false);
    EXPECT_EQ(Preguntar(clave, 0, true, false).first, true);
    // One distinct value, "N", shows that none of the marks set above reached the table.
    EXPECT_EQ(Filas("SELECT DISTINCT [GRABADOS] FROM [DATOS_GRABADOS]"), std::vector<std::string>{"N"});

    M::GrabarDatos(clave, todas);
    EXPECT_EQ(Preguntar(clave, 1, false, false).first, false);
}

TEST_F(Secciones, ATableThatCannotBeReadLetsEverySectionOpen) {
    Ejecutar("ALTER TABLE [DATOS_GRABADOS] RENAME TO [OTRA_TABLA]");
    // Nothing is marked, so with the table in place section 4 would be refused for the missing
    // causes. The failed read answers True and shows a box instead.
    EXPECT_EQ(Preguntar(clave, 4, false, true).first, true);
    EXPECT_GE(dpx::test::Boxes()->Count(), 1u);
}

TEST_F(Secciones, ABoxTextIsCompletedFromItsCodeList) {
    // A list where a shorter description comes first.
    rt::CollectionPtr lista = rt::Collection::New();
    // Insertion order matters: "bar" fits both BARCELONA and BARCELONETA and takes the first,
    // while "barcelonet" fits the second alone. The blanks around VIZCAYA must neither hinder the
    // match nor reach the result.
    for (const auto& [codigo, cas, eus] :
         {std::tuple{"08", "BARCELONA", "BARTZELONA"}, std::tuple{"99", "BARCELONETA", "BARTZELONETA"},
          std::tuple{"48", " VIZCAYA ", "BIZKAIA"}}) {
        rt::CollectionPtr entrada = rt::Collection::New();
        entrada->Add(std::string(codigo), "CODIGO");
        entrada->Add(std::string(cas), "DES_CAS");
        entrada->Add(std::string(eus), "DES_EUS");
        lista->Add(entrada, std::string("K_") + codigo);
    }
    hq::VarGlobal::colListas->Add(lista, "PRUEBA");
    struct Caso {
        const char* texto;
        const char* lista;
        const char* idioma;
        const char* resultado;
    };
    const Caso casos[] = {
        {" bar ", "PRUEBA", "C", "BARCELONA"}, {"barcelonet", "PRUEBA", "C", "BARCELONETA"},
        {"viz", "PRUEBA", "C", "VIZCAYA"},     {"bart", "PRUEBA", "E", "BARTZELONA"},
        {"  xyz ", "PRUEBA", "C", "XYZ"},      {"   ", "PRUEBA", "C", ""},
        {"ala", "PROVINCIAS", "C", "ALAVA"},   {"ara", "PROVINCIAS", "E", "ARABA"},
        {"gipuz", "PROVINCIAS", "C", "GIPUZ"}, {"gipuz", "PROVINCIAS", "E", "GIPUZKOA"},
    };
    for (const Caso& c : casos) {
        std::string texto = c.texto;
        // True means that the list was searched, not that an entry was found: "  xyz " fits none
        // and comes back trimmed in upper case. Blanks alone give "" rather than the first entry.
        EXPECT_TRUE(M::booBuscarCampo(texto, c.lista, c.idioma));
        EXPECT_EQ(texto, c.resultado) << "'" << c.texto << "' " << c.lista << " " << c.idioma;
    }
    // The lists are global, so the trial list is taken out before it can outlive this test.
    hq::VarGlobal::colListas->Remove("PRUEBA");
    std::string texto = "abc";
    EXPECT_FALSE(M::booBuscarCampo(texto, "NO_EXISTE", "C"));
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "booBuscarCampo");
}

TEST_F(Secciones, TheHeaderNamesTheDeclarantByNifUnlessTheNifIsAPlaceholder) {
    // The placeholder is recognised by its exact upper-case letters from the first character on;
    // small letters or a blank in front make the answer False.
    EXPECT_FALSE(M::booSolicitaNif("         "));
    EXPECT_FALSE(M::booSolicitaNif("solic0001"));
    EXPECT_FALSE(M::booSolicitaNif(" SOLIC0001"));
    EXPECT_TRUE(M::booSolicitaNif("SOLIC0001"));

    rt::CollectionPtr datos = rt::Collection::New();
    rt::CollectionPtr declarante = Nueva("DECLARANTE");
    datos->Add(declarante, "DECLARANTE");
    Fijar(declarante, "DECLARANTE", "NOM", "  ANA  ");
    Fijar(declarante, "DECLARANTE", "NIF", "12345678Z");
    // The name loses its outer blanks and follows the NIF after two blanks; with a placeholder NIF
    // it stands alone.
    EXPECT_EQ(M::strObtenerCabecera(datos), "12345678Z  ANA");
    Fijar(declarante, "DECLARANTE", "NIF", "SOLIC0001");
    EXPECT_EQ(M::strObtenerCabecera(datos), "ANA");
}

TEST_F(Secciones, AnErrorCodeGivesItsTextInTheLanguage) {
    EXPECT_EQ(M::strMensajeListaErrores("1", "C"), "Falta un dato obligatorio");
    EXPECT_EQ(M::strMensajeListaErrores("1", "E"), "Derrigorrezko datu bat falta da");
    EXPECT_EQ(M::strMensajeListaErrores("9999", "C"), "");
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "Mensaje lista errores");
}

}  // namespace
}  // namespace prueba
