/*
 * Checks the error file that ClsGestorErrores writes. The fixture loads a small record format, and
 * each test then builds an entry with booActualizarColeccionErrores, has it written, and reads the
 * file back as fixed-width records. The cutting of long descriptions is also tested on its own
 * through the static DescomponerDescripcion. Failures are told apart by the title of the last
 * recorded message box, so the boxes are cleared before each fixture test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gmi/ClsGestorErrores.h"
#include "rt/collection.h"
#include "test_support.h"

namespace {

using dpx::test::Boxes;
using gmi::ClsGestorErrores;

// Error formats with a description field of 10 characters. The record:
// CORRELATIVO (4), blank, REFERENCIA (8), blank, CODIGO (3), blank,
// TIPO_ERROR (5), blank, DESCRIPCION_ERROR (10).
const char* const kFormatos =
    "ERROR|0|CORRELATIVO|NUM|4\r\n"
    "ERROR|0|BLANCO1|TXT|1\r\n"
    "ERROR|0|REFERENCIA|TXT|8\r\n"
    "ERROR|0|BLANCO2|TXT|1\r\n"
    "ERROR|0|CODIGO|TXT|3\r\n"
    "ERROR|0|BLANCO3|TXT|1\r\n"
    "ERROR|0|TIPO_ERROR|TXT|5\r\n"
    "ERROR|0|BLANCO4|TXT|1\r\n"
    "ERROR|0|DESCRIPCION_ERROR|TXT|10\r\n";

// One line of the error file as Records reads it back: the padding is trimmed and the four blank
// separators are dropped.
struct Record {
    int correlativo;
    std::string referencia, codigo, tipo, descripcion;
};

// Removes only spaces. A field made up of blanks has no first character to find and comes back as
// "", which is how an empty description is recognised.
std::string Trimmed(const std::string& s) {
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

class Errores : public ::testing::Test {
  protected:
    // The format file must exist before booInicializar reads it. The ASSERT stops a test whose
    // object has no format, since its records would mean nothing.
    void SetUp() override {
        Boxes()->Clear();
        dpx::test::WriteBytes(dir.path() / "F_LOG.TXT", kFormatos);
        errores.strFicheroErrores = dir.file("ERRORES.TXT");
        ASSERT_TRUE(errores.booInicializar(dir.file("F_LOG.TXT")));
    }
    // Builds the entry in a new list, so the entry is at position 1 whatever was built before. It
    // checks with EXPECT because an ASSERT cannot be used in a function that returns a value.
    rt::CollectionPtr Entry(int16_t n, const std::string& code, const std::string& type,
                            const std::string& desc, const std::string& ref = "REF1") {
        rt::CollectionPtr list = rt::Collection::New();
        EXPECT_TRUE(errores.booActualizarColeccionErrores(n, code, type, desc, ref, list));
        return list->ColAt(1);
    }
    std::vector<Record> Records() {
        std::vector<Record> out;
        const std::string text = dpx::test::ReadBytes(dir.path() / "ERRORES.TXT");
        size_t at = 0;
        while (at < text.size()) {
            const size_t end = text.find("\r\n", at);
            const std::string line = text.substr(at, end - at);
            // The field widths add up to 4+1+8+1+3+1+5+1+10 = 34, without the CR LF.
            EXPECT_EQ(line.size(), 34u) << line;
            // Each offset is the sum of the widths before it: REFERENCIA starts at 5, CODIGO at
            // 14, TIPO_ERROR at 18 and DESCRIPCION_ERROR at 24. A change to kFormatos must be
            // carried over here.
            out.push_back({std::stoi(line.substr(0, 4)), Trimmed(line.substr(5, 8)),
                           Trimmed(line.substr(14, 3)), Trimmed(line.substr(18, 5)),
                           Trimmed(line.substr(24, 10))});
            at = end + 2;
        }
        return out;
    }
    dpx::test::TempDir dir;
    ClsGestorErrores errores;
};

TEST_F(Errores, LongDescriptionsContinueOnFurtherRecords) {
    // The text has 12 characters for a field of 10, so it is cut at the blank after "abcde". The
    // second piece keeps that blank, but Records trims it away and "fghijk" is compared.
    auto e = Entry(3, "098", "GRV", "abcde fghijk");
    ASSERT_TRUE(errores.booGrabarError(e));
    const auto r = Records();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].correlativo, 3);
    EXPECT_EQ(r[0].referencia, "REF1");
    EXPECT_EQ(r[0].codigo, "098");
    EXPECT_EQ(r[0].tipo, "GRV");
    EXPECT_EQ(r[0].descripcion, "abcde");
    EXPECT_EQ(r[1].correlativo, 3);
    EXPECT_EQ(r[1].referencia, "REF1");
    // A continuation record repeats the number and the reference of its entry, but carries "000"
    // and "-----" in place of the code and type, so one error is not taken for two.
    EXPECT_EQ(r[1].codigo, "000");
    EXPECT_EQ(r[1].tipo, "-----");
    EXPECT_EQ(r[1].descripcion, "fghijk");
    EXPECT_EQ(Boxes()->Count(), 0u);
}

TEST(ErroresPiezas, CutAtBlanks) {
    // With a width of 10, a piece ends at the last blank that leaves it within the width, or after
    // 10 characters when there is none. The blank at the cut opens the next piece without counting
    // towards its width: "ab cdefghijklmno" gives "ab", then " cdefghijkl" (the blank and 10
    // letters), then "mno".
    struct {
        std::string text;
        std::vector<std::string> pieces;
    } cases[] = {
        {"0123456789", {"0123456789"}},
        {"abcde fghijk", {"abcde", " fghijk"}},
        {"abcdefghij klm", {"abcdefghij", " klm"}},
        {"abcdefghijklm", {"abcdefghij", "klm"}},
        {"ab cdefghijklmno", {"ab", " cdefghijkl", "mno"}},
        {"abc   ", {"abc   "}},
        {"", {}},
        {"ñandú y más cosas", {"ñandú y", " más cosas"}},  // characters, not bytes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ClsGestorErrores::DescomponerDescripcion(c.text, 10), c.pieces);
    }
    // Without a field width every character is a piece of its own.
    EXPECT_EQ(ClsGestorErrores::DescomponerDescripcion("ab", 0), (std::vector<std::string>{"a", "b"}));
}

TEST_F(Errores, EveryEntryLeavesARecord) {
    // An empty description still writes its record.
    auto empty = Entry(1, "095", "GRV", "");
    // DescomponerDescripcion gives no pieces at all for "", so the record of such an entry cannot
    // depend on there being a piece.
    ASSERT_TRUE(errores.booGrabarError(empty));
    auto second = Entry(2, "010", "MEN", "segundo");
    // The second call has to add to the file, not replace it: both records are read back in the
    // order of writing.
    ASSERT_TRUE(errores.booGrabarError(second));
    const auto r = Records();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].tipo, "GRV");
    EXPECT_EQ(r[0].descripcion, "");
    EXPECT_EQ(r[1].correlativo, 2);
    EXPECT_EQ(r[1].descripcion, "segundo");
}

TEST_F(Errores, GraveErrorOfTheRun) {
    // The code of a run error comes from this field, not from the call, and its declaration number
    // is 0. "fallo grave" has 11 characters, one too many for the field, so it takes two records.
    errores.strCodigoErroresEjecucion = "999";
    ASSERT_TRUE(errores.booGrabarErrorEjGrave("fallo grave", "R9"));
    const auto r = Records();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].correlativo, 0);
    EXPECT_EQ(r[0].codigo, "999");
    EXPECT_EQ(r[0].tipo, "GRV");
    EXPECT_EQ(r[0].referencia, "R9");
    EXPECT_EQ(r[0].descripcion, "fallo");
    EXPECT_EQ(r[1].descripcion, "grave");
}

TEST_F(Errores, ListAndFailures) {
    rt::CollectionPtr list = rt::Collection::New();
    ASSERT_TRUE(errores.booActualizarColeccionErrores(1, "001", "MEN", "uno", "", list));
    ASSERT_TRUE(errores.booActualizarColeccionErrores(2, "002", "MEN", "dos", "", list));
    ASSERT_TRUE(errores.booGrabarListaErrores(list));
    EXPECT_EQ(Records().size(), 2u);

    // An entry without its declaration number writes nothing.
    rt::CollectionPtr broken = rt::Collection::New();
    broken->Add(rt::Variant(std::string("003")), "CODIGO");
    EXPECT_FALSE(errores.booGrabarError(broken));
    EXPECT_EQ(Boxes()->Last().title, "Escribir Fichero Errores");
    // The count is still that of the list written above, so the failed entry has not left a
    // partial record.
    EXPECT_EQ(Records().size(), 2u);

    // The folder does not exist, so the entry is sound but the file cannot be opened. This failure
    // shows a different title from that of the incomplete entry.
    errores.strFicheroErrores = dir.file("no/such/ERRORES.TXT");
    auto e = Entry(1, "001", "MEN", "x");
    EXPECT_FALSE(errores.booGrabarError(e));
    EXPECT_EQ(Boxes()->Last().title, "Grabar Error");

    ClsGestorErrores other;
    EXPECT_FALSE(other.booInicializar(dir.file("NO_EXISTE.TXT")));
}

}  // namespace
