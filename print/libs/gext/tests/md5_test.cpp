#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "gext/clsMD5.h"
#include "rt/error.h"
#include "test_support.h"

namespace {

using gext::clsMD5;

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

std::string Digest(std::string text) {
    clsMD5 md5;
    return md5.DigestStrToHexStr(text);
}

TEST(clsMD5, StandardVectors) {
    struct {
        std::string text;
        const char* digest;
    } cases[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "D174AB98D277D9F5A5611C2C9F419D9F"},
        {Repeat("1234567890", 8), "57EDF4A22BE3C955AC49DA2E2107B67A"},
        // Lengths that leave 55, 56, 57 and 63 bytes in the last block, with
        // and without complete blocks before it.
        {std::string(55, 'a'), "EF1772B6DFF9A122358552954AD0DF65"},
        {std::string(56, 'a'), "3B0C8AC703F828B04C6C197006D17218"},
        {std::string(57, 'a'), "652B906D60AF96844EBD21B674F35E93"},
        {std::string(63, 'a'), "B06521F39153D618550606BE297466D5"},
        {std::string(64, 'a'), "014842D480B571495A4A0363793F7367"},
        {std::string(65, 'a'), "C743A45E0D2E6A95CB859ADAE0248435"},
        {std::string(119, 'a'), "8A7BD0732ED6A28CE75F6DABC90E1613"},
        {std::string(120, 'a'), "5F61C0CCAD4CAC44C75FF505E1F1E537"},
        // Characters are taken as their Windows-1252 bytes.
        {"año €", "B623A0C0A44E30E8AB6FB23B242DC96B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Digest(c.text), c.digest);
    }
}

TEST(clsMD5, MillionA) {
    clsMD5 md5;
    md5.MD5Init();
    std::vector<uint8_t> block(1000, 'a');
    int32_t len = 1000;
    for (int i = 0; i < 1000; ++i) md5.MD5Update(len, block);
    md5.MD5Final();
    EXPECT_EQ(md5.GetValues(), "7707D6AE4E027C70EEA2A935C2296F21");
}

TEST(clsMD5, IncrementalEqualsWhole) {
    std::vector<uint8_t> all(115);
    for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<uint8_t>(i * 7);
    clsMD5 whole, parts;
    whole.MD5Init();
    int32_t n = 115;
    whole.MD5Update(n, all);
    whole.MD5Final();
    parts.MD5Init();
    size_t at = 0;
    for (int32_t size : {10, 100, 5}) {
        std::vector<uint8_t> piece(all.begin() + static_cast<long>(at),
                                   all.begin() + static_cast<long>(at + size));
        parts.MD5Update(size, piece);
        at += static_cast<size_t>(size);
    }
    parts.MD5Final();
    EXPECT_EQ(parts.GetValues(), whole.GetValues());

    std::vector<uint8_t> shortArray(4);
    int32_t tooLong = 5;
    try {
        parts.MD5Update(tooLong, shortArray);
        FAIL() << "expected error 9";
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), rt::err::SubscriptOutOfRange);
    }
}

TEST(clsMD5, RegistersAndRotation) {
    clsMD5 md5;
    md5.MD5Init();
    EXPECT_EQ(md5.RegisterA(), "1732584193");
    EXPECT_EQ(md5.RegisterB(), "-271733879");
    EXPECT_EQ(md5.RegisterC(), "-1732584194");
    EXPECT_EQ(md5.RegisterD(), "271733878");

    struct {
        int32_t value, bits, rotated, reduced;
    } cases[] = {
        {1, 1, 2, 1},
        {1, 33, 2, 1},
        {static_cast<int32_t>(0x80000000u), 1, 1, 1},
        {0x12345678, 32, 0x12345678, 0},
        {0x12345678, -3, 0x12345678, -3},
    };
    for (const auto& c : cases) {
        int32_t v = c.value, b = c.bits;
        EXPECT_EQ(md5.LongLeftRotate(v, b), c.rotated);
        EXPECT_EQ(v, c.rotated);
        EXPECT_EQ(b, c.reduced);
    }
}

class clsMD5File : public ::testing::Test {
  protected:
    std::string Write(const std::string& name, const std::string& bytes) {
        dpx::test::WriteBytes(dir.path() / name, bytes);
        return dir.file(name);
    }
    dpx::test::TempDir dir;
    clsMD5 md5;
};

TEST_F(clsMD5File, FileEqualsTextAndLeavesTheMarkOut) {
    std::string bytes;
    for (int i = 0; i < 128; ++i) bytes += static_cast<char>('A' + i % 26);
    std::string path = Write("f128", bytes);
    EXPECT_EQ(md5.DigestFileToHexStr(path, 0), Digest(bytes));
    EXPECT_TRUE(md5.booProcesoOK());
    EXPECT_EQ(md5.strMarcaFichero(), "");

    const std::string mark = "Z" + std::string(32, '7') + "\r\n";
    path = Write("marked", bytes + mark);
    EXPECT_EQ(md5.DigestFileToHexStr(path, 35), Digest(bytes));
    EXPECT_EQ(md5.strMarcaFichero(), std::string(32, '7'));
    EXPECT_EQ(md5.intError(), 0);
}

TEST_F(clsMD5File, KeyBlockComesFirst) {
    std::string path = Write("f", "contenido del fichero\r\n");
    EXPECT_EQ(md5.DigestFileToHexStr(path, 0, rt::Variant("CLAVE")), "DFA927FF677DEBD82E2E76F5489A4F20");
    const std::string longKey(70, 'K');
    EXPECT_EQ(md5.DigestFileToHexStr(path, 0, rt::Variant(longKey)),
              md5.DigestFileToHexStr(path, 0, rt::Variant(longKey.substr(0, 64))));
    // A file of exactly the mark: the digest of the key block alone.
    path = Write("only", std::string(35, 'x'));
    EXPECT_EQ(md5.DigestFileToHexStr(path, 35, rt::Variant("CLAVE")), Digest("CLAVE" + std::string(59, ' ')));
}

TEST_F(clsMD5File, FailuresAreKept) {
    std::string missing = dir.file("missing");
    md5.DigestFileToHexStr(missing, 0);
    EXPECT_FALSE(md5.booProcesoOK());
    // The open fails, then the reads on the file that is not open.
    EXPECT_EQ(md5.intError(), rt::err::BadFileNameOrNumber);
    EXPECT_EQ(md5.strError(), rt::ErrorDescription(md5.intError()));

    struct {
        int32_t mark;
        int error;
        const char* kept;
    } cases[] = {
        {20, rt::err::BadRecordNumber, ""},  // longer than the file
        {1, rt::err::InvalidCall, "9"},
        {2, rt::err::InvalidCall, "89"},
        {65, rt::err::SubscriptOutOfRange, ""},
    };
    std::string path = Write("short", "0123456789");
    std::string longer = Write("long", std::string(100, 'x'));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mark);
        md5.DigestFileToHexStr(c.mark == 65 ? longer : path, c.mark);
        EXPECT_EQ(md5.intError(), c.error);
        EXPECT_EQ(md5.strMarcaFichero(), c.kept);
    }
    // The next digest starts clean.
    md5.DigestFileToHexStr(path, 0);
    EXPECT_TRUE(md5.booProcesoOK());
}

// Files over 2^28 bytes (where a 32-bit bit count overflows) hash correctly.
TEST_F(clsMD5File, LargeFile) {
    std::string path = Write("big", "");
    ASSERT_EQ(::truncate(path.c_str(), (1 << 28) + 8), 0);  // sparse zeros
    EXPECT_EQ(md5.DigestFileToHexStr(path, 0), "20B4FC6431CEC20AF8612195722AFF1A");
    EXPECT_TRUE(md5.booProcesoOK());
}

}  // namespace
