/*
 * Checks how clsGestorMensajes loads its message table and answers from it. Each test writes a
 * file of lines with code, type, Spanish text and Basque text, loads it through Loaded, and then
 * asks strMensaje for texts or looks at the recorded message boxes. The file path has to be set
 * before booCargarTabla is called.
 */
#include <gtest/gtest.h>

#include <string>

#include "gmi/clsGestorMensajes.h"
#include "rt/error.h"
#include "rt/msgbox.h"
#include "test_support.h"

namespace {

using dpx::test::Boxes;

class Mensajes : public ::testing::Test {
  protected:
    void SetUp() override { Boxes()->Clear(); }
    // A message file with the given lines (Windows-1252, CR LF).
    std::string File(const std::string& content) {
        dpx::test::WriteBytes(dir.path() / "MENSAJES.TXT", content);
        return dir.file("MENSAJES.TXT");
    }
    // Rewrites the same MENSAJES.TXT on every call and returns the object even when the load
    // fails, so that a test can look at what a failed load left behind.
    gmi::clsGestorMensajes Loaded(const std::string& content, bool expected = true) {
        gmi::clsGestorMensajes m;
        m.strFicheroMensajes(File(content));
        EXPECT_EQ(m.booCargarTabla(), expected);
        return m;
    }
    dpx::test::TempDir dir;
};

TEST_F(Mensajes, AnswersByCodeTypeAndLanguage) {
    // \xF3 is "ó" in Windows-1252; the answer below is expected in UTF-8. The second line has
    // blanks around its texts, which must not reach the answer.
    auto m = Loaded(
        "098|MEN|Error en la declaraci\xF3n|Errorea aitorpenean\r\n"
        "12|GRV|  con blancos  |  zuriuneak  \r\n");
    EXPECT_EQ(Boxes()->Count(), 0u);
    EXPECT_EQ(m.strMensaje(" 098 ", "men", "C"), "Error en la declaración");
    for (const char* basque : {"E", "e", " E "})
        EXPECT_EQ(m.strMensaje("098", "MEN", basque), "Errorea aitorpenean");
    // Only "E", in either case and with blanks around it, selects Basque. An empty or unknown
    // language falls back to Spanish.
    for (const char* spanish : {"C", "", "X"})
        EXPECT_EQ(m.strMensaje("098", "MEN", spanish), "Error en la declaración");
    EXPECT_EQ(m.strMensaje("12", "grv", "C"), "con blancos");
    EXPECT_EQ(m.strMensaje("12", "grv", "E"), "zuriuneak");
    EXPECT_EQ(Boxes()->Count(), 0u);
}

TEST_F(Mensajes, AMissingMessageWarnsTwice) {
    auto m = Loaded("098|MEN|uno|bat\r\n");
    EXPECT_EQ(m.strMensaje("98", "MEN", "C"), "");  // codes are texts
    ASSERT_EQ(Boxes()->Count(), 2u);
    for (const auto& box : Boxes()->Boxes()) {
        EXPECT_EQ(box.title, "Mensaje");
        EXPECT_EQ(box.Icon(), rt::vbExclamation);
        EXPECT_EQ(box.prompt, "No se encuentra el mensaje Tipo: 'MEN', Código: '98'");
    }
}

TEST_F(Mensajes, LoadFailures) {
    // All these loads fail, but with different numbers of boxes. A line that is too short gives as
    // many boxes as it lacks items: one for three items, four for an empty line. A fifth item
    // fails without a box. The type is compared without regard to case, so "men" repeats "MEN".
    struct {
        const char* name;
        std::string content;
        size_t boxes;
        const char* title;
    } cases[] = {
        {"five items", "098|MEN|uno|bat\r\n099|MEN|a|b|c\r\n", 0, ""},
        {"three items", "098|MEN|uno\r\n", 1, "Cargar Tabla"},
        {"empty line", "098|MEN|uno|bat\r\n\r\n099|MEN|a|b\r\n", 4, "Cargar Tabla"},
        {"same code and type", "098|MEN|uno|bat\r\n098|men|dos|bi\r\n", 1, "Agregar Mensaje"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Boxes()->Clear();
        auto m = Loaded(c.content, false);
        ASSERT_EQ(Boxes()->Count(), c.boxes);
        for (const auto& box : Boxes()->Boxes()) {
            EXPECT_EQ(box.title, c.title);
            EXPECT_EQ(box.Icon(), rt::vbInformation);
        }
        // What was stored before the failing line stays.
        Boxes()->Clear();
        // rfind with position 0 tests whether the content starts with a complete first line. The
        // "three items" case does not, so nothing was stored and the answer is "".
        EXPECT_EQ(m.strMensaje("098", "MEN", "C"), c.content.rfind("098|MEN|uno|bat", 0) == 0 ? "uno" : "");
    }
    Boxes()->Clear();
    gmi::clsGestorMensajes missing;
    missing.strFicheroMensajes(dir.file("NO_EXISTE.TXT"));
    EXPECT_FALSE(missing.booCargarTabla());
    ASSERT_EQ(Boxes()->Count(), 1u);
    EXPECT_EQ(Boxes()->Last().title, "Cargar Tabla");
}

TEST_F(Mensajes, ASecondLoadFailsOnItsFirstLine) {
    auto m = Loaded("098|MEN|uno|bat\r\n");
    Boxes()->Clear();
    // Loading does not empty the table first, so the first line meets its own earlier copy and is
    // refused as a repeated message.
    EXPECT_FALSE(m.booCargarTabla());
    EXPECT_EQ(Boxes()->Last().title, "Agregar Mensaje");
}

}  // namespace
