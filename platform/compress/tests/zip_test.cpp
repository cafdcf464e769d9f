#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <string>
#include <vector>

#include "compress/zip.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using dpx::test::ReadBytes;
using dpx::test::WriteBytes;

class Zip : public ::testing::Test {
  protected:
    void SetUp() override {
        WriteBytes(dir.path() / "a.txt", "first file\r\n");
        WriteBytes(dir.path() / "b.bin", std::string(5000, '\x07') + "end");
        fs::create_directory(dir.path() / "out");
    }
    std::vector<compress::ZipItem> Items() const {
        return {{dir.path() / "a.txt", "A.TXT"}, {dir.path() / "b.bin", "B.BIN"}};
    }
    // An archive written straight with libzip, holding one item of any name.
    fs::path Crafted(const std::string& name) const {
        const fs::path path = dir.path() / "crafted.zip";
        int code = 0;
        zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        static const char kData[] = "payload";
        zip_source_t* src = zip_source_buffer(z, kData, sizeof kData - 1, 0);
        zip_file_add(z, "ok.txt", zip_source_buffer(z, kData, sizeof kData - 1, 0), 0);
        zip_file_add(z, name.c_str(), src, 0);
        zip_close(z);
        return path;
    }
    dpx::test::TempDir dir;
};

TEST_F(Zip, ArchivesListsAndExtracts) {
    const fs::path archive = dir.path() / "x.zip";
    ASSERT_TRUE(compress::ZipCreate(archive, Items()).ok());
    std::vector<std::string> names;
    ASSERT_TRUE(compress::ZipList(archive, names).ok());
    EXPECT_EQ(names, (std::vector<std::string>{"A.TXT", "B.BIN"}));
    ASSERT_TRUE(compress::ZipExtractAll(archive, dir.path() / "out").ok());
    EXPECT_EQ(ReadBytes(dir.path() / "out" / "A.TXT"), "first file\r\n");
    EXPECT_EQ(ReadBytes(dir.path() / "out" / "B.BIN"), std::string(5000, '\x07') + "end");
}

TEST_F(Zip, AnExistingFileIsReplaced) {
    const fs::path archive = dir.path() / "x.zip";
    WriteBytes(archive, "not an archive at all");
    ASSERT_TRUE(compress::ZipCreate(archive, {Items()[0]}).ok());
    std::vector<std::string> names;
    ASSERT_TRUE(compress::ZipList(archive, names).ok());
    EXPECT_EQ(names, std::vector<std::string>{"A.TXT"});
}

TEST_F(Zip, PasswordProtectsTheItems) {
    const fs::path archive = dir.path() / "x.zip";
    ASSERT_TRUE(compress::ZipCreate(archive, Items(), "secreto").ok());
    EXPECT_FALSE(compress::ZipExtractAll(archive, dir.path() / "out").ok());
    EXPECT_FALSE(compress::ZipExtractAll(archive, dir.path() / "out", "otra").ok());
    ASSERT_TRUE(compress::ZipExtractAll(archive, dir.path() / "out", "secreto").ok());
    EXPECT_EQ(ReadBytes(dir.path() / "out" / "A.TXT"), "first file\r\n");
}

TEST_F(Zip, EmptyArchive) {
    const fs::path archive = dir.path() / "empty.zip";
    ASSERT_TRUE(compress::ZipCreate(archive, {}).ok());
    std::vector<std::string> names{"stale"};
    ASSERT_TRUE(compress::ZipList(archive, names).ok());
    EXPECT_TRUE(names.empty());
    EXPECT_TRUE(compress::ZipExtractAll(archive, dir.path() / "out").ok());
}

TEST_F(Zip, Failures) {
    EXPECT_EQ(compress::ZipCreate(dir.path() / "x.zip", {{dir.path() / "missing", "M"}}).code,
              compress::kZipSourceMissing);
    EXPECT_FALSE(
        compress::ZipCreate(dir.path() / "x.zip", {Items()[0], {dir.path() / "b.bin", "A.TXT"}}).ok());
    std::vector<std::string> names;
    EXPECT_FALSE(compress::ZipList(dir.path() / "missing.zip", names).ok());
    EXPECT_FALSE(compress::ZipList(dir.path() / "a.txt", names).ok());
    EXPECT_FALSE(compress::ZipExtractAll(dir.path() / "a.txt", dir.path() / "out").ok());
}

TEST_F(Zip, ItemsNeverLeaveTheTargetFolder) {
    for (const std::string name : {"../evil.txt", "sub/../../evil.txt", "/tmp/evil.txt", "..\\evil.txt",
                                   "C:\\evil.txt", "\\evil.txt"}) {
        SCOPED_TRACE(name);
        const fs::path archive = Crafted(name);
        const compress::ZipResult r = compress::ZipExtractAll(archive, dir.path() / "out");
        EXPECT_EQ(r.code, compress::kZipUnsafeName);
        // Refused as a whole: not even the harmless item was written.
        EXPECT_TRUE(fs::is_empty(dir.path() / "out"));
        EXPECT_FALSE(fs::exists(dir.path() / "evil.txt"));
    }
    const fs::path archive = Crafted("sub/dir/fine..txt");
    ASSERT_TRUE(compress::ZipExtractAll(archive, dir.path() / "out").ok());
    EXPECT_EQ(ReadBytes(dir.path() / "out" / "sub" / "dir" / "fine..txt"), "payload");
}

TEST_F(Zip, ADamagedItemLeavesTheFileOfItsNameAsItWas) {
    // One stored item whose bytes no longer match their CRC, and a wrong
    // password over an existing file.
    const fs::path archive = dir.path() / "damaged.zip";
    {
        int code = 0;
        zip_t* z = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        ASSERT_TRUE(z);
        static const char kData[] = "CONTENIDO DE LA COPIA NUEVA";
        const zip_int64_t index =
            zip_file_add(z, "A.TXT", zip_source_buffer(z, kData, sizeof kData - 1, 0), 0);
        ASSERT_GE(index, 0);
        zip_set_file_compression(z, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
        ASSERT_EQ(zip_close(z), 0);
    }
    std::string bytes = ReadBytes(archive);
    const size_t at = bytes.find("COPIA NUEVA");
    ASSERT_NE(at, std::string::npos);
    bytes[at] = 'X';
    WriteBytes(archive, bytes);

    WriteBytes(dir.path() / "out" / "A.TXT", "precious");
    EXPECT_FALSE(compress::ZipExtractAll(archive, dir.path() / "out").ok());
    const fs::path locked = dir.path() / "locked.zip";
    ASSERT_TRUE(compress::ZipCreate(locked, {Items()[0]}, "secreto").ok());
    EXPECT_FALSE(compress::ZipExtractAll(locked, dir.path() / "out", "otra").ok());

    EXPECT_EQ(ReadBytes(dir.path() / "out" / "A.TXT"), "precious");
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.path() / "out"))
        names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"A.TXT"});
}

// Found by fuzzing: an item whose directory entry claims an unknown
// compression method and encryption is refused before libzip opens it (libzip
// leaks what it set up for such an item).
TEST_F(Zip, AnItemOfAnUnknownMethodIsRefusedUnopened) {
    const fs::path archive = dpx::test::DataPath("unknown_method_encrypted.zip");
    for (const char* password : {"", "secreto"}) {
        SCOPED_TRACE(password);
        const compress::ZipResult r = compress::ZipExtractAll(archive, dir.path() / "out", password);
        EXPECT_EQ(r.code, ZIP_ER_COMPNOTSUPP);
        EXPECT_TRUE(fs::is_empty(dir.path() / "out"));
    }
}

TEST(ZipNames, SafeNames) {
    EXPECT_TRUE(compress::IsSafeItemName("a.txt"));
    EXPECT_TRUE(compress::IsSafeItemName("a/b/c.txt"));
    EXPECT_TRUE(compress::IsSafeItemName("..a/b.."));
    EXPECT_FALSE(compress::IsSafeItemName(""));
    EXPECT_FALSE(compress::IsSafeItemName(".."));
    EXPECT_FALSE(compress::IsSafeItemName("a/.."));
    EXPECT_FALSE(compress::IsSafeItemName("d:x"));
}

}  // namespace
