#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "gext/clsDpxMD5.h"
#include "gext/clsMD5.h"
#include "rt/error.h"
#include "test_support.h"

namespace {

using dpx::test::ReadBytes;
using dpx::test::WriteBytes;
using gext::clsDpxMD5;

bool IsUpperHex(const std::string& s) {
    return s.find_first_not_of("0123456789ABCDEF") == std::string::npos;
}

class clsDpxMD5Test : public ::testing::Test {
  protected:
    void SetUp() override {
        WriteBytes(dir.path() / "datos.txt", "linea 1\r\nlinea 2\r\n");
        file = dir.file("datos.txt");
        dpx::test::Boxes()->Clear();
    }
    dpx::test::TempDir dir;
    std::optional<dpx::test::ScopedEnv> temp{std::in_place, "DPX_TEMP", dir.str()};
    std::string file;
};

TEST_F(clsDpxMD5Test, SealsATemporaryCopyThatChecks) {
    clsDpxMD5 mark;
    ASSERT_TRUE(mark.booCodificarFichero(file));
    EXPECT_EQ(ReadBytes(file), "linea 1\r\nlinea 2\r\n");  // the file itself is unchanged
    const std::string sealed = ReadBytes(mark.strFicheroCodificado());
    ASSERT_EQ(sealed.size(), 18u + 35u);
    EXPECT_EQ(sealed.substr(0, 18), "linea 1\r\nlinea 2\r\n");
    EXPECT_EQ(sealed[18], 'Z');
    EXPECT_TRUE(IsUpperHex(sealed.substr(19, 32)));
    EXPECT_EQ(sealed.substr(51), "\r\n");
    EXPECT_EQ(sealed.substr(19, 32), mark.strMD5());
    EXPECT_EQ(mark.strFicheroCodificado().rfind(dir.str() + "/DPX", 0), 0u);

    clsDpxMD5 check;
    EXPECT_TRUE(check.booDeCodificarFichero(mark.strFicheroCodificado()));
    EXPECT_EQ(check.intError(), 0);
    EXPECT_EQ(check.strMarcaFichero(), mark.strMD5());
    EXPECT_EQ(check.strError(), "");
}

TEST_F(clsDpxMD5Test, DetectsAChangedByteAndAnotherKey) {
    clsDpxMD5 mark;
    mark.booUtilizarTemporal = false;
    ASSERT_TRUE(mark.booCodificarFichero(file));
    EXPECT_EQ(mark.strFicheroCodificado(), file);
    std::string sealed = ReadBytes(file);
    ASSERT_EQ(sealed.size(), 18u + 35u);

    clsDpxMD5 check;
    EXPECT_TRUE(check.booDeCodificarFichero(file));

    sealed[3] = 'X';
    WriteBytes(dir.path() / "changed.txt", sealed);
    EXPECT_FALSE(check.booDeCodificarFichero(dir.file("changed.txt")));
    EXPECT_EQ(check.intError(), -2);
    EXPECT_TRUE(check.booClaveIncorrecta());
    EXPECT_EQ(check.strError(), "La clave del fichero no coincide con su contenido.");
    check.MsgBoxError();
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "MD5");
    EXPECT_EQ(dpx::test::Boxes()->Last().prompt, "La clave del fichero no coincide con su contenido.");

    clsDpxMD5 otherKey;
    otherKey.strClave("OTRA CLAVE");
    EXPECT_FALSE(otherKey.booDeCodificarFichero(file));
    EXPECT_EQ(otherKey.intError(), -2);
    clsDpxMD5 noKey;
    noKey.strClave("");
    EXPECT_FALSE(noKey.booDeCodificarFichero(file));
    EXPECT_EQ(noKey.intError(), -2);
}

TEST_F(clsDpxMD5Test, MarksThatDoNotCheck) {
    clsDpxMD5 mark;
    mark.booUtilizarTemporal = false;
    ASSERT_TRUE(mark.booCodificarFichero(file));
    std::string sealed = ReadBytes(file);
    std::string lower = sealed;
    for (size_t i = 19; i < 51; ++i)
        lower[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(lower[i])));
    WriteBytes(dir.path() / "lower.txt", lower);
    WriteBytes(dir.path() / "plain.txt", std::string(60, 'p'));
    for (const char* name : {"lower.txt", "plain.txt"}) {
        SCOPED_TRACE(name);
        clsDpxMD5 check;
        EXPECT_FALSE(check.booDeCodificarFichero(dir.file(name)));
        EXPECT_EQ(check.intError(), -2);
    }
    // Too short to hold a mark: the digest's own error stays.
    WriteBytes(dir.path() / "tiny.txt", "abc");
    clsDpxMD5 check;
    EXPECT_FALSE(check.booDeCodificarFichero(dir.file("tiny.txt")));
    EXPECT_EQ(check.intError(), rt::err::BadRecordNumber);
    // A missing file fails before any digest.
    EXPECT_FALSE(check.booDeCodificarFichero(dir.file("missing.txt")));
    EXPECT_GT(check.intError(), 0);
    EXPECT_EQ(check.strError(), rt::ErrorDescription(check.intError()));
    EXPECT_FALSE(check.booCodificarFichero(dir.file("missing.txt")));
    EXPECT_GT(check.intError(), 0);
}

TEST_F(clsDpxMD5Test, EachStepOfTheMarkRunsAfterAFailedOne) {
    // No temporary file can be made (the temporary folder is a file), so
    // there is nothing to copy onto; the mark still goes for its target,
    // which there is none of, and that failure is the one kept. The file
    // itself is never marked.
    temp.emplace("DPX_TEMP", file);
    clsDpxMD5 mark;
    EXPECT_FALSE(mark.booCodificarFichero(file));
    EXPECT_EQ(mark.intError(), rt::err::BadFileNameOrNumber);
    EXPECT_EQ(mark.strFicheroCodificado(), "");
    EXPECT_EQ(ReadBytes(file), "linea 1\r\nlinea 2\r\n");
    EXPECT_TRUE(dpx::test::Boxes()->Boxes().empty());
}

TEST_F(clsDpxMD5Test, KeyLength) {
    clsDpxMD5 mark;
    mark.booUtilizarTemporal = false;
    mark.strClave(std::string(64, 'K'));
    ASSERT_TRUE(mark.booCodificarFichero(file));
    gext::clsMD5 md5;
    std::string path = file;
    EXPECT_EQ(md5.DigestFileToHexStr(path, 35, rt::Variant(std::string(64, 'K'))), mark.strMD5());

    mark.strClave(std::string(65, 'K'));  // refused: the key stays
    EXPECT_EQ(dpx::test::Boxes()->Last().prompt,
              "La longitud de la clave no puede ser superior a 64 caracteres.");
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "DPX");
    clsDpxMD5 check;
    check.strClave(std::string(64, 'K'));
    EXPECT_TRUE(check.booDeCodificarFichero(file));
}

TEST_F(clsDpxMD5Test, TheKeyIsASetting) {
    // The default key is the installation's; the setting replaces it.
    clsDpxMD5 byDefault;
    byDefault.booUtilizarTemporal = false;
    WriteBytes(dir.path() / "a.txt", "abc");
    ASSERT_TRUE(byDefault.booCodificarFichero(dir.file("a.txt")));
    gext::clsMD5 md5;
    std::string path = dir.file("a.txt");
    EXPECT_EQ(md5.DigestFileToHexStr(path, 35, rt::Variant(std::string(clsDpxMD5::kClavePorDefecto))),
              byDefault.strMD5());

    std::optional<dpx::test::ScopedEnv> clave{std::in_place, "DPX_MD5_CLAVE", "CLAVE DE OTRA INSTALACION"};
    clsDpxMD5 other;
    clave.reset();
    EXPECT_FALSE(other.booDeCodificarFichero(path));
    other.strClave(clsDpxMD5::kClavePorDefecto);
    EXPECT_TRUE(other.booDeCodificarFichero(path));
}

}  // namespace
