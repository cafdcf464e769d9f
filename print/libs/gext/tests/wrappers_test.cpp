/*
 * Runs the temporary-file, PKWARE and ZIP wrappers against real files, and checks the library's
 * class registration. Each fixture test gets its own folder, to which DPX_TEMP points, and starts
 * with the recorded message boxes cleared, so a later count of 0 shows that the calls reported
 * failure by their results alone. The compression tests pack a source, unpack it under another
 * name or folder and compare the bytes, then try inputs that must fail.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <optional>
#include <string>

#include "class_table.h"
#include "compress/dcl.h"
#include "gext/clsCompresorPkware.h"
#include "gext/clsCompresorZip.h"
#include "gext/clsFicTemporal.h"
#include "rt/object.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using dpx::test::ReadBytes;
using dpx::test::WriteBytes;

class Wrappers : public ::testing::Test {
  protected:
    void SetUp() override { dpx::test::Boxes()->Clear(); }
    // Declared before temp_, which needs its path when built and, as members are destroyed in
    // reverse order, goes before the folder object does.
    dpx::test::TempDir dir;
    std::optional<dpx::test::ScopedEnv> temp_{std::in_place, "DPX_TEMP", dir.str()};
};

TEST_F(Wrappers, TemporaryFiles) {
    gext::clsFicTemporal temp;
    EXPECT_EQ(temp.strGetTempPath(), dir.str() + "/");
    const std::string a = temp.strCrear();
    const std::string b = temp.strCrear();
    EXPECT_NE(a, b);
    for (const std::string& p : {a, b}) {
        EXPECT_EQ(fs::path(p).filename().string().substr(0, 3), "DPX");
        EXPECT_TRUE(fs::exists(p));
        EXPECT_EQ(fs::file_size(p), 0u);
    }
    // A temporary folder that cannot be made.
    WriteBytes(dir.path() / "plain-file", "x");
    // plain-file is a regular file, so no folder can exist below it. emplace destroys the earlier
    // ScopedEnv before it builds this one, and the existing temp object must notice the new value,
    // so the folder cannot be fixed at construction.
    temp_.emplace("DPX_TEMP", dir.file("plain-file/sub"));
    EXPECT_EQ(temp.strCrear(), "");
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

TEST_F(Wrappers, PkwareRoundTripInTheLibraryFormat) {
    std::string text;
    // The text repeats every 37 lines, or 656 bytes (10 lines of 17 and 27 of 18), well inside a
    // 4096-byte dictionary, so it can shrink far below the quarter asked for later.
    for (int i = 0; i < 2000; ++i) text += "<T0361>" + std::to_string(i % 37) + "ARNELIA\r\n";
    WriteBytes(dir.path() / "datos.txt", text);
    gext::clsCompresorPkware pk;
    ASSERT_TRUE(pk.bPKWCompress(dir.file("datos.txt"), dir.file("datos.dcl")));
    const std::string packed = ReadBytes(dir.path() / "datos.dcl");
    ASSERT_GT(packed.size(), 2u);
    EXPECT_EQ(packed[0], 1);  // ASCII literals (the library's mode 1)
    EXPECT_EQ(packed[1], 6);  // 4096-byte dictionary
    EXPECT_LT(packed.size(), text.size() / 4);
    ASSERT_TRUE(pk.bPKWExtract(dir.file("datos.dcl"), dir.file("vuelta.txt")));
    EXPECT_EQ(ReadBytes(dir.path() / "vuelta.txt"), text);
    // Paths in the system's form, letter case aside, name the same files.
    ASSERT_TRUE(pk.bPKWExtract(dir.str() + "\\DATOS.DCL", dir.str() + "\\vuelta2.txt"));
    EXPECT_EQ(ReadBytes(dir.path() / "vuelta2.txt"), text);

    // Not in the format, a missing source, a missing destination folder.
    EXPECT_FALSE(pk.bPKWExtract(dir.file("datos.txt"), dir.file("x.txt")));
    EXPECT_FALSE(pk.bPKWCompress(dir.file("missing.txt"), dir.file("x.dcl")));
    EXPECT_FALSE(pk.bPKWCompress(dir.file("datos.txt"), dir.file("no/such/x.dcl")));
    // A refused source must leave no destination file behind.
    EXPECT_FALSE(fs::exists(dir.path() / "x.txt"));
    EXPECT_FALSE(fs::exists(dir.path() / "x.dcl"));
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

TEST_F(Wrappers, ZipArchiveOfAList) {
    WriteBytes(dir.path() / "uno.txt", "uno");
    WriteBytes(dir.path() / "dos.txt", "dos");
    fs::create_directory(dir.path() / "out");
    gext::clsCompresorZip zip;
    zip.strPassword = "clave";
    zip.AddFile(dir.file("uno.txt"));
    zip.AddFile("   ");
    zip.AddFile(" " + dir.file("dos.txt") + " ");
    // The blank entry is counted here but skipped when packing: 3 entries give the 2 files found
    // after extraction.
    EXPECT_EQ(zip.colFiles->Count(), 3);
    WriteBytes(dir.path() / "a.zip", "an older file of the same name");
    ASSERT_TRUE(zip.booComprimir(dir.file("a.zip")));
    EXPECT_EQ(zip.colFiles->Count(), 0);

    gext::clsCompresorZip unzip;
    unzip.strPassword = "clave";
    ASSERT_TRUE(unzip.booDescomprimir(dir.file("a.zip"), dir.file("out")));
    ASSERT_EQ(unzip.colFiles->Count(), 2);
    EXPECT_EQ(unzip.colFiles->Item(1).ToStr(), "UNO.TXT");
    EXPECT_EQ(unzip.strArchivo(1), dir.file("out") + "\\UNO.TXT");
    // The entry names are upper case, and so are the files written from them, which matters where
    // the file system tells case apart.
    EXPECT_EQ(ReadBytes(dir.path() / "out" / "DOS.TXT"), "dos");
    // Valid positions here are 1 and 2; one outside them gives an empty text, not an error.
    for (int32_t n : {0, -1, 3}) EXPECT_EQ(unzip.strArchivo(n), "");
    // The folder is joined as every path of the system: trimmed, one
    // backslash before the name.
    ASSERT_TRUE(unzip.booDescomprimir(dir.file("a.zip"), dir.file("out") + "  "));
    EXPECT_EQ(unzip.strArchivo(2), dir.file("out") + "\\DOS.TXT");

    gext::clsCompresorZip wrong;
    wrong.strPassword = "otra";
    // With another password the extraction fails and the list stays empty, so no position names a
    // file.
    EXPECT_FALSE(wrong.booDescomprimir(dir.file("a.zip"), dir.file("out")));
    EXPECT_EQ(wrong.colFiles->Count(), 0);
    EXPECT_EQ(wrong.strArchivo(1), "");

    // A failed archive still leaves the list empty.
    gext::clsCompresorZip failing;
    failing.AddFile(dir.file("missing.txt"));
    EXPECT_FALSE(failing.booComprimir(dir.file("b.zip")));
    EXPECT_EQ(failing.colFiles->Count(), 0);
}

TEST_F(Wrappers, EmptyArchive) {
    gext::clsCompresorZip zip;
    // An empty list is not an error: it makes an archive that opens again and yields no entries.
    ASSERT_TRUE(zip.booComprimir(dir.file("empty.zip")));
    ASSERT_TRUE(zip.booDescomprimir(dir.file("empty.zip"), dir.str()));
    EXPECT_EQ(zip.colFiles->Count(), 0);
    EXPECT_EQ(zip.strArchivo(1), "");
}

TEST(GextClassTable, RegistersItsProgIds) {
    dpx::test::ExpectClassTable("QJM03604_GEXT", {{"clsCompresorPkware"},
                                                  {"clsFicTemporal"},
                                                  {"clsCompresorZip"},
                                                  {"clsMD5"},
                                                  {"clsDpxMD5"},
                                                  {"clsPDF"}});
}

}  // namespace
