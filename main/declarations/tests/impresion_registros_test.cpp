// The print records of a declaration: the box records by data type and tag,
// the country lines and the observation lines.
#include <gtest/gtest.h>

#include "Instalacion.h"
#include "db/db.h"
#include "gesbd/clsInterfazAlmacDAO36.h"
#include "gfic/clsProcesadorFicheros.h"
#include "gobj/clsgestorObjetos.h"
#include "hq/VarGlobal.h"
#include "hq/clsDeclaracion.h"
#include "hq/clsDeclarante.h"
#include "rt/strings.h"

namespace prueba {
namespace {

namespace G = hq::VarGlobal;

// Turns the print records into plain strings in the order they were added, so a test compares
// content, number and order at once.
std::vector<std::string> Lineas(const rt::CollectionPtr& registros) {
    std::vector<std::string> lineas;
    for (const rt::Variant& r : *registros) lineas.push_back(rt::CStr(r));
    return lineas;
}

// Runs one kind of print record on a declaration. The lines are returned even when failure is
// expected, so the caller can also check that a failed call added nothing.
std::vector<std::string> Imprimir(rt::CollectionPtr declaracion, const char* tipo, bool esperado = true) {
    rt::CollectionPtr registros = rt::Collection::New();
    EXPECT_EQ(hq::clsDeclaracion().booMEM_IMP(declaracion, registros, tipo), esperado) << tipo;
    return Lineas(registros);
}

// A declaration object of one property per kind of box, in an object
// manager of its own.
class Partidas : public Entorno {
  protected:
    // Builds a small object database from the real schema with its own properties, loads an object
    // manager from it and puts that manager in the global place. Entorno must be set up first, as
    // it provides the folder and the installed manager.
    void SetUp() override {
        Entorno::SetUp();
        const std::string bd = carpeta.file("OBJETOS.MDB");
        std::string script =
            dpx::test::ReadBytes(std::string(DPX_SOURCE_DIR) + "/data/reference/schema/OBJETOS.sql");
        // The fields that decide the printing are dato, the data type that selects the record
        // format, tag, the signs of a mark box, partida, the box number with 0 for no box, and
        // decimales.
        struct Propiedad {
            const char* campo;
            const char* tipo;
            const char* defecto;
            const char* tag;
            int partida;
            const char* dato;
            int decimales;
        };
        // The box numbers are repeated in the expected records of the tests below, so a change
        // here has to be made there too.
        const Propiedad propiedades[] = {
            {"SIN_CASILLA", "STR", "", "", 0, "TEXTO", 0}, {"TEXTO", "STR", "", "", 20, "TEXTO", 0},
            {"FECHA", "STR", "", "", 21, "FECHA", 0},      {"M_X", "STR", "N", "X", 30, "MARCA", 0},
            {"M_SN", "STR", "_", "¿", 31, "MARCA", 0},     {"M_AMBAS", "STR", "N", "X¿", 32, "MARCA", 0},
            {"M_NINGUNA", "STR", "", "", 33, "MARCA", 0},  {"IMPORTE", "CUR", "", "", 40, "IMPORTE", 2},
            {"P0", "CUR", "", "", 50, "PORCENTAJE", 0},    {"P1", "CUR", "", "", 51, "PORCENTAJE", 1},
            {"P2", "CUR", "", "", 52, "PORCENTAJE", 2},    {"P3", "CUR", "", "", 53, "PORCENTAJE", 3},
            {"ENTERO", "LNG", "", "", 60, "ENTERO", 0},
        };
        int orden = 0;
        for (const Propiedad& p : propiedades) {
            ++orden;
            // The field name fills three columns and the running number two. The values follow the
            // column order of the OBJETOS table, so a change in that schema must be matched here.
            script += "INSERT INTO [OBJETOS] VALUES ('DECLARACION', " + std::to_string(orden) + ", '" +
                      p.campo + "', '" + p.campo + "', '" + p.campo + "', '" + p.tipo + "', 'N', '" +
                      p.defecto + "', 10, '" + p.tag + "', " + std::to_string(orden) + ", " +
                      std::to_string(p.partida) + ", '', '" + p.dato + "', " + std::to_string(p.decimales) +
                      ", 'TXT', 10, 'T', 10, 'S', 0, '');\n";
        }
        db::CreateDatabaseFromScript(bd, script);
        almacen = std::make_shared<gesbd::clsInterfazAlmacDAO36>();
        ASSERT_TRUE(almacen->booConectar(bd, false, true));
        propio = std::make_shared<gobj::clsgestorObjetos>();
        ASSERT_TRUE(propio->booCargarGestorObjetos(*almacen));
        // After the swap the classes see the manager built here, and propio holds the installed
        // one until TearDown.
        std::swap(G::objGestorObjetos, propio);
        // This must come after the swap, because the new object gets its properties from the
        // global manager; SIN_CASILLA and the others exist only in the one built here.
        declaracion = Nueva("DECLARACION");
    }
    // Undoes SetUp in reverse: the same swap puts the installed manager back before the database
    // is closed and Entorno cleans up.
    void TearDown() override {
        std::swap(G::objGestorObjetos, propio);
        almacen->CerrarBD();
        Entorno::TearDown();
    }
    // The box record of the values, as the record formats lay it out.
    static std::string Registro(const std::string& tipo, int partida, const std::string& resto) {
        // The box number is padded with zeros to five digits: type "P00FE" and box 21 give
        // "P00FE00021" followed by the value. Numbers of more than five digits do not fit, since
        // the padding length is an unsigned difference.
        std::string numero = std::to_string(partida);
        return tipo + std::string(5 - numero.size(), '0') + numero + resto;
    }

    std::shared_ptr<gesbd::clsInterfazAlmacDAO36> almacen;
    std::shared_ptr<gobj::clsgestorObjetos> propio;
    rt::CollectionPtr declaracion;
};

// The mark rule depends on the tag alone: the four properties share the data type MARCA and differ
// in whether the tag holds "X", "¿", both or neither.
TEST_F(Partidas, AMarkBoxPrintsByItsTag) {
    struct Caso {
        const char* propiedad;
        const char* valor;
        const char* marca;  // nullptr: no record
    };
    const Caso casos[] = {
        // A tick box prints "X" for "S" only.
        {"M_X", "S", "X"},
        {"M_X", "N", nullptr},
        {"M_X", "_", nullptr},
        // A yes/no box prints its answer, nothing while unanswered.
        {"M_SN", "S", "S"},
        {"M_SN", "N", "N"},
        {"M_SN", "_", nullptr},
        // Both signs: the tick box rule.
        {"M_AMBAS", "S", "X"},
        {"M_AMBAS", "N", nullptr},
        // Neither: the value as it is, "_" included.
        {"M_NINGUNA", "_", "_"},
        {"M_NINGUNA", "N", "N"},
        {"M_NINGUNA", " ", nullptr},
    };
    const int partidas[] = {30, 31, 32, 33};
    for (const Caso& c : casos) {
        rt::CollectionPtr d = Nueva("DECLARACION");
        // All four marks are blanked first, and a blank prints nothing, so the one record that can
        // appear is that of the property under test.
        for (const char* otra : {"M_X", "M_SN", "M_AMBAS", "M_NINGUNA"}) Fijar(d, "DECLARACION", otra, " ");
        Fijar(d, "DECLARACION", c.propiedad, c.valor);
        // Finds the box number that SetUp gave the property: M_X is 30, M_SN 31, M_AMBAS 32 and
        // M_NINGUNA 33.
        const int partida = partidas[std::string(c.propiedad) == "M_X"       ? 0
                                     : std::string(c.propiedad) == "M_SN"    ? 1
                                     : std::string(c.propiedad) == "M_AMBAS" ? 2
                                                                             : 3];
        // For M_X with "S" the expected record is "P00MR00030X". A null mark means that the list
        // must be empty, not that it holds a record without a mark.
        const std::vector<std::string> esperadas =
            c.marca ? std::vector<std::string>{Registro("P00MR", partida, c.marca)}
                    : std::vector<std::string>{};
        EXPECT_EQ(Imprimir(d, "PARTIDAS"), esperadas) << c.propiedad << " = '" << c.valor << "'";
    }
}

TEST_F(Partidas, AmountsAndPercentagesPrintTheirDigits) {
    struct Caso {
        const char* propiedad;
        const char* valor;
        const char* registro;  // nullptr: no record
    };
    const Caso casos[] = {
        {"IMPORTE", "-7.5", "P00IM00040-000000000000750"},
        {"IMPORTE", "1234567.89", "P00IM00040+000000123456789"},
        {"IMPORTE", "0", nullptr},
        {"P2", "12.5", "P00P200052012.50"},
        {"P3", "12.5", "P00P300053012.500"},
        // Percentages of one decimal, or none, on the record of three.
        {"P1", "12.5", "P00P300051012.500"},
        {"P0", "13", "P00P300050013.000"},
        {"P2", "0", nullptr},
    };
    for (const Caso& c : casos) {
        // A new object prints no box with its default values, so any record that appears comes
        // from the property set here.
        rt::CollectionPtr d = Nueva("DECLARACION");
        Fijar(d, "DECLARACION", c.propiedad, c.valor);
        const std::vector<std::string> esperadas =
            c.registro ? std::vector<std::string>{c.registro} : std::vector<std::string>{};
        EXPECT_EQ(Imprimir(d, "PARTIDAS"), esperadas) << c.propiedad << " = " << c.valor;
    }
}

TEST_F(Partidas, TextsAndDatesPrintWhenNotBlankAndABoxlessPropertyNever) {
    Fijar(declaracion, "DECLARACION", "SIN_CASILLA", "NUNCA");
    Fijar(declaracion, "DECLARACION", "TEXTO", "   ");
    // ENTERO has box 60 and a value, yet no record is expected: its data type is not one that
    // prints in a box.
    Fijar(declaracion, "DECLARACION", "ENTERO", "5");
    EXPECT_EQ(Imprimir(declaracion, "PARTIDAS"), std::vector<std::string>{});
    // The leading blanks are dropped and the text is then filled up to 70 characters, the eleven
    // of CON BLANCOS plus 59 blanks.
    Fijar(declaracion, "DECLARACION", "TEXTO", "  CON BLANCOS");
    Fijar(declaracion, "DECLARACION", "FECHA", "01-03-2004");
    EXPECT_EQ(Imprimir(declaracion, "PARTIDAS"),
              (std::vector<std::string>{Registro("P00TX", 20, "CON BLANCOS" + std::string(59, ' ')),
                                        Registro("P00FE", 21, "01-03-2004")}));
}

TEST_F(Partidas, ABoxRecordThatCannotBeBuiltFailsAndAddsNothing) {
    // Without the format of text boxes, the mark before the text is not
    // added either.
    Fijar(declaracion, "DECLARACION", "M_X", "S");
    // Both properties have something to print, so the call has a valid mark record at hand when
    // the text record fails.
    Fijar(declaracion, "DECLARACION", "TEXTO", "UN TEXTO");
    const rt::CollectionPtr formatos = G::objProcesadorFicheros->colFormatos();
    // The formats belong to the global processor, which the class under test uses as well. The
    // removed one is kept here so that it can be put back under the same key.
    const rt::Variant formato = formatos->Item("P00TX");
    formatos->Remove("P00TX");
    rt::CollectionPtr registros = rt::Collection::New();
    // A record from an earlier call must survive the failure: the call may drop its own records
    // but must not empty the list.
    registros->Add(std::string("R01 anterior"));
    // This check is not fatal, so the format is put back on the next line even when it fails.
    EXPECT_FALSE(hq::clsDeclaracion().booMEM_IMP(declaracion, registros, "PARTIDAS"));
    formatos->Add(formato, "P00TX");
    EXPECT_EQ(Lineas(registros), std::vector<std::string>{"R01 anterior"});
}

// ---- Country and observation lines, on the installed definitions --------------------------

class Lineas036 : public Entorno {};

// After "R18" and the two digits of the country come four signs: answered S, answered N, destino
// and revocacion. The answer "_" with destino "S" gives "NNSN", and "N" with revocacion "S" gives
// "NSNS". Case and surrounding blanks do not count, so " _ ", " N" and "N " are the unchanged
// state and print nothing.
TEST_F(Lineas036, ACountryPrintsWhenAnyOfItsAnswersChanged) {
    struct Caso {
        const char* respuesta;
        const char* destino;
        const char* revocacion;
        const char* linea;  // nullptr: none
    };
    const Caso casos[] = {
        {"_", "N", "N", nullptr},     {"_", "S", "N", "R1803NNSN"}, {"S", "N", "N", "R1803SNNN"},
        {"N", "N", "S", "R1803NSNS"}, {"s", "s", "n", "R1803SNSN"}, {" _ ", " N", "N ", nullptr},
    };
    for (const Caso& c : casos) {
        rt::CollectionPtr d = Nueva("DECLARACION");
        Fijar(d, "DECLARACION", "G_PAIS_03", c.respuesta);
        Fijar(d, "DECLARACION", "G_PAIS_03_DES", c.destino);
        Fijar(d, "DECLARACION", "G_PAIS_03_REV", c.revocacion);
        const std::vector<std::string> esperadas =
            c.linea ? std::vector<std::string>{c.linea} : std::vector<std::string>{};
        EXPECT_EQ(Imprimir(d, "R18"), esperadas) << c.respuesta << c.destino << c.revocacion;
    }
    // The countries in their order.
    rt::CollectionPtr d = Nueva("DECLARACION");
    // Country 14 is set before country 01 on purpose: the lines must follow the country number and
    // not the order of the assignments.
    Fijar(d, "DECLARACION", "G_PAIS_14", "S");
    Fijar(d, "DECLARACION", "G_PAIS_01", "N");
    EXPECT_EQ(Imprimir(d, "R18"), (std::vector<std::string>{"R1801NSNN", "R1814SNNN"}));
}

// A printed line holds up to 75 characters after "R19". CR LF, LF and CR each end a line; an empty
// line in the middle is printed, but a line end at the very end of the text adds none.
TEST_F(Lineas036, ObservationsPrintOneLineEachHoweverTheirLinesEnd) {
    // It holds 69 characters, so the blank that follows it in the table is the 70th. The whole
    // text of 80 is cut at that blank, which is itself dropped.
    const std::string setenta(69, 'a');
    // With 160 characters and no blank the word is cut into pieces of 75, 75 and 10.
    const std::string palabra(160, 'p');
    struct Caso {
        std::string texto;
        std::vector<std::string> lineas;
    };
    const Caso casos[] = {
        {"uno\r\ndos", {"R19uno", "R19dos"}},
        {"uno\ndos", {"R19uno", "R19dos"}},
        {"uno\rdos", {"R19uno", "R19dos"}},
        {"uno\r\n\r\ndos", {"R19uno", "R19", "R19dos"}},
        {"uno\n\ndos", {"R19uno", "R19", "R19dos"}},
        {"uno\r\n", {"R19uno"}},
        {"uno\n", {"R19uno"}},
        {"con\ttabulador", {"R19con tabulador"}},
        // A line of 80 with a blank at 70: cut there.
        {setenta + " " + std::string(10, 'b'), {"R19" + setenta, "R19" + std::string(10, 'b')}},
        // A word longer than a line: cut every 75.
        {palabra,
         {"R19" + palabra.substr(0, 75), "R19" + palabra.substr(75, 75), "R19" + palabra.substr(150)}},
        // A cut leaves no empty line behind.
        {std::string(75, 'c') + "      ", {"R19" + std::string(75, 'c')}},
        // Characters, not bytes, are counted.
        {std::string(70, 'a') + "ñññññ ñ", {"R19" + std::string(70, 'a') + "ñññññ", "R19ñ"}},
    };
    for (const Caso& c : casos) {
        rt::CollectionPtr d = Nueva("DECLARACION");
        Fijar(d, "DECLARACION", "OBSERVACIONES", c.texto);
        // The last case has 75 characters before its blank, but in UTF-8 each ñ takes two bytes.
        // Counting bytes would reach 80 and cut too early.
        EXPECT_EQ(Imprimir(d, "R19"), c.lineas)
            << rt::Replace(rt::Replace(c.texto, "\r", "\\r"), "\n", "\\n");
    }
}

// The entity kind is worked out from the NIF or, for a placeholder NIF, from the type that was
// requested: E48123459 and a requested "E" both give "C". The placeholder itself must not reach
// paper, so nine blanks are printed in its place.
TEST_F(Lineas036, TheDeclarantRecordCarriesItsEntityKindAndNoPlaceholderNif) {
    struct Caso {
        const char* nif;
        const char* tipoSolicitado;
        const char* tipoG;
        const char* tipoEntidad;
        const char* nifImpreso;
    };
    const Caso casos[] = {
        {"E48123459", "", "", "C", "E48123459"},
        {"SOLIC0001", "E", "", "C", "         "},
        {"SOLIC0002", "G", "", "", "         "},
        // A natural person is none of the four, whatever it held before.
        {"12345678Z", "", "", "", "12345678Z"},
    };
    for (const Caso& c : casos) {
        rt::CollectionPtr declarante = Nueva("DECLARANTE");
        Fijar(declarante, "DECLARANTE", "NIF", c.nif);
        Fijar(declarante, "DECLARANTE", "SOL_NIF_TIPO", c.tipoSolicitado);
        Fijar(declarante, "DECLARANTE", "TIPO_G", c.tipoG);
        // An invalid kind is set beforehand, so the test shows that printing replaces the old
        // value, also when the result is empty.
        Fijar(declarante, "DECLARANTE", "TIPO_ENTIDAD", "X");
        rt::CollectionPtr datos = rt::Collection::New();
        datos->Add(declarante, "DECLARANTE");
        datos->Add(Nueva("DECLARACION"), "DECLARACION");
        rt::CollectionPtr registros = rt::Collection::New();
        EXPECT_TRUE(hq::clsDeclarante().booMEM_IMP(datos, registros));
        ASSERT_EQ(registros->Count(), 1) << c.nif;
        const std::string linea = rt::CStr(registros->Item(1));
        // Twelve characters are the record type R05 and the nine places of the NIF, whether
        // printed or blank.
        EXPECT_EQ(linea.substr(0, 12), std::string("R05") + c.nifImpreso) << c.nif;
        // Printing also changes its input: the kind is written back into the declarant object and
        // read from there.
        EXPECT_EQ(rt::CStr(declarante->Item("TIPO_ENTIDAD")), c.tipoEntidad) << c.nif;
    }
}

// No format is defined for R77. The call must return false, leave the list empty and name the
// missing format in a message, so that the cause can be found.
TEST_F(Lineas036, ARecordTheEngineCannotBuildFailsAndAddsNothing) {
    rt::CollectionPtr d = Nueva("DECLARACION");
    EXPECT_EQ(Imprimir(d, "R77", false), std::vector<std::string>{});
    EXPECT_EQ(dpx::test::Boxes()->Last().prompt, "No se encuentra el formato 'R77'.");
}

}  // namespace
}  // namespace prueba
