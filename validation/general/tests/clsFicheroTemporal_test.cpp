// Temporary file names made through the system's temporary-file service.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include "test_support.h"
#include "uqgen/clsFicheroTemporal.h"

namespace {

namespace fs = std::filesystem;
using uqgen::clsFicheroTemporal;

class FicheroTemporal : public ::testing::Test {
  protected:
    // The name without its folder.
    static std::string Nombre(const std::string& completo) {
        return completo.substr(completo.find_last_of("/\\") + 1);
    }
    dpx::test::TempDir dir;
    dpx::test::ScopedEnv temp{"DPX_TEMP", dir.str()};
};

TEST_F(FicheroTemporal, CreatesAnEmptyFileInTheTemporaryFolder) {
    clsFicheroTemporal t;
    const std::string nombre = t.strCrear("", "DPX", 0);
    ASSERT_FALSE(nombre.empty());
    EXPECT_TRUE(std::regex_match(Nombre(nombre), std::regex("DPX[0-9A-F]{1,4}\\.TMP"))) << nombre;
    EXPECT_EQ(fs::path(nombre).parent_path(), dir.path());
    EXPECT_TRUE(fs::is_regular_file(nombre));
    EXPECT_EQ(fs::file_size(nombre), 0u);
    EXPECT_TRUE(t.booCreado());
    EXPECT_EQ(t.strNF_Temporal(), nombre);
    EXPECT_EQ(fs::path(t.strPath()), fs::path(dir.str() + "/"));
}

TEST_F(FicheroTemporal, PrefixIsCutToThreeCharactersAndDefaults) {
    clsFicheroTemporal t;
    EXPECT_EQ(Nombre(t.strCrear("", "ABCDEF", 0)).substr(0, 4).substr(0, 3), "ABC");
    EXPECT_TRUE(std::regex_match(Nombre(t.strCrear()), std::regex("_\\$\\$[0-9A-F]{1,4}\\.TMP")));
}

TEST_F(FicheroTemporal, AGivenNumberCreatesNothing) {
    clsFicheroTemporal t;
    const std::string nombre = t.strCrear(dir.str(), rt::Variant(), 1);
    ASSERT_FALSE(nombre.empty());
    EXPECT_EQ(Nombre(nombre), "1.TMP");
    EXPECT_TRUE(t.booCreado());
    EXPECT_FALSE(fs::exists(nombre));
    EXPECT_TRUE(t.booReCrear());
    EXPECT_TRUE(fs::exists(nombre));
    EXPECT_EQ(Nombre(t.strCrear(dir.str(), "DPX", 255)), "DPXFF.TMP");
}

TEST_F(FicheroTemporal, ReCrearEmptiesTheFile) {
    clsFicheroTemporal t;
    EXPECT_FALSE(t.booReCrear());
    const std::string nombre = t.strCrear("", "DPX", 0);
    dpx::test::WriteBytes(nombre, "datos");
    EXPECT_TRUE(t.booReCrear());
    EXPECT_EQ(fs::file_size(nombre), 0u);
}

TEST_F(FicheroTemporal, TwoNamesAndBorrar) {
    clsFicheroTemporal t;
    const std::string primero = t.strCrear("", "DPX", 0);
    const std::string segundo = t.strCrear("", "DPX", 0);
    EXPECT_NE(primero, segundo);
    EXPECT_TRUE(fs::exists(primero));
    EXPECT_TRUE(fs::exists(segundo));
    t.Borrar();
    EXPECT_TRUE(fs::exists(primero));
    EXPECT_FALSE(fs::exists(segundo));
    EXPECT_EQ(t.strNF_Temporal(), "");
    EXPECT_FALSE(t.booCreado());
    t.Borrar();  // nothing held: nothing happens
}

TEST_F(FicheroTemporal, TheFolderOfTheFirstCallStays) {
    dpx::test::TempDir otra;
    clsFicheroTemporal t;
    const std::string primero = t.strCrear(otra.str(), "DPX", 0);
    EXPECT_EQ(fs::path(primero).parent_path(), otra.path());
    const std::string segundo = t.strCrear(dir.str(), "DPX", 0);
    EXPECT_EQ(fs::path(segundo).parent_path(), otra.path());
}

TEST_F(FicheroTemporal, MissingFolderFails) {
    clsFicheroTemporal t;
    EXPECT_EQ(t.strCrear(dir.file("falta"), "DPX", 0), "");
    EXPECT_FALSE(t.booCreado());
    EXPECT_EQ(t.strNF_Temporal(), "");
}

TEST_F(FicheroTemporal, ReleasingKeepsTheFile) {
    std::string nombre;
    {
        clsFicheroTemporal t;
        nombre = t.strCrear("", "DPX", 0);
    }
    EXPECT_TRUE(fs::exists(nombre));
}

}  // namespace
