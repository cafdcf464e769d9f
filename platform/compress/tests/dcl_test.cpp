#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "compress/dcl.h"
#include "file_size_limit.h"
#include "pklib_oracle.h"
#include "test_support.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes FromText(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// Text with a vocabulary, line ends and numbers, like the system's record
// files.
Bytes Text(size_t size, unsigned seed) {
    static const char* words[] = {"declaracion",
                                  "censal",
                                  "modelo",
                                  "036",
                                  "NIF",
                                  "domicilio",
                                  "fiscal",
                                  "actividad",
                                  "de",
                                  "la",
                                  "el",
                                  "y",
                                  "en",
                                  "ARNELIA",
                                  "alta",
                                  "baja",
                                  "modificacion",
                                  "representante",
                                  "socio",
                                  "  ",
                                  "|",
                                  "S",
                                  "N",
                                  "0000"};
    std::mt19937 rng(seed);
    Bytes out;
    while (out.size() < size) {
        const char* w = words[rng() % (sizeof words / sizeof *words)];
        out.insert(out.end(), w, w + std::char_traits<char>::length(w));
        out.push_back(rng() % 9 == 0 ? '\r' : ' ');
        if (out.back() == '\r') out.push_back('\n');
        if (rng() % 13 == 0) {
            const std::string n = std::to_string(rng() % 100000);
            out.insert(out.end(), n.begin(), n.end());
        }
    }
    out.resize(size);
    return out;
}

// Bytes of every value: random runs mixed with repeated structures.
Bytes Binary(size_t size, unsigned seed) {
    std::mt19937 rng(seed);
    Bytes out;
    while (out.size() < size) {
        switch (rng() % 4) {
            case 0:
                for (int i = 0; i < 40; ++i) out.push_back(static_cast<uint8_t>(rng()));
                break;
            case 1: {
                const uint32_t v = rng() % 1000;
                for (int i = 0; i < 16; ++i) {
                    const uint32_t x = v + static_cast<uint32_t>(i);
                    out.insert(out.end(), reinterpret_cast<const uint8_t*>(&x),
                               reinterpret_cast<const uint8_t*>(&x) + 4);
                }
                break;
            }
            case 2:
                out.insert(out.end(), rng() % 600, static_cast<uint8_t>(rng()));
                break;
            default:
                if (out.size() > 5000) {
                    // A copy from as far back as the largest dictionary.
                    const size_t from = out.size() - 4096 + rng() % 64;
                    const size_t len = 3 + rng() % 40;
                    for (size_t i = 0; i < len; ++i) out.push_back(out[from + i]);
                }
        }
    }
    out.resize(size);
    return out;
}

struct Case {
    const char* name;
    Bytes data;
};

std::vector<Case> Cases() {
    Bytes allValues(256);
    for (int i = 0; i < 256; ++i) allValues[i] = static_cast<uint8_t>(i);
    Bytes period;  // repeats at exactly 1024, 2048 and 4096 bytes back
    for (int i = 0; i < 3; ++i) {
        Bytes block = Binary(4096, 90 + i);
        period.insert(period.end(), block.begin(), block.end());
        period.insert(period.end(), block.begin(), block.end());
    }
    return {
        {"empty", {}},
        {"one byte", {0x41}},
        {"one high byte", {0xFF}},
        {"two bytes", {7, 7}},
        {"short text", FromText("AIAIAIAIAIAIA")},
        {"all byte values", allValues},
        {"zeros", Bytes(200000, 0)},
        {"text", Text(150000, 1)},
        {"binary", Binary(150000, 2)},
        {"random", Binary(3000, 3)},
        {"period", period},
    };
}

const unsigned kDictionaries[] = {dcl::kDictionary1K, dcl::kDictionary2K, dcl::kDictionary4K};
const dcl::Mode kModes[] = {dcl::Mode::Binary, dcl::Mode::Ascii};

std::string Label(const Case& c, dcl::Mode mode, unsigned dict) {
    return std::string(c.name) + (mode == dcl::Mode::Ascii ? " ascii " : " binary ") + std::to_string(dict);
}

TEST(Dcl, RoundTripsEveryModeAndDictionary) {
    for (const Case& c : Cases()) {
        for (dcl::Mode mode : kModes) {
            for (unsigned dict : kDictionaries) {
                SCOPED_TRACE(Label(c, mode, dict));
                Bytes packed, unpacked;
                ASSERT_EQ(dcl::Implode(c.data, packed, mode, dict), dcl::Status::Ok);
                ASSERT_GE(packed.size(), 2u);
                EXPECT_EQ(packed[0], static_cast<uint8_t>(mode));
                EXPECT_EQ(64u << packed[1], dict);
                ASSERT_EQ(dcl::Explode(packed, unpacked), dcl::Status::Ok);
                EXPECT_TRUE(unpacked == c.data);
            }
        }
    }
}

TEST(Dcl, OurStreamsAreReadByStormLib) {
    for (const Case& c : Cases()) {
        for (dcl::Mode mode : kModes) {
            for (unsigned dict : kDictionaries) {
                SCOPED_TRACE(Label(c, mode, dict));
                Bytes packed, unpacked;
                ASSERT_EQ(dcl::Implode(c.data, packed, mode, dict), dcl::Status::Ok);
                ASSERT_EQ(pklib::Explode(packed, unpacked), 0u);
                EXPECT_TRUE(unpacked == c.data);
            }
        }
    }
}

TEST(Dcl, StormLibStreamsAreReadByUs) {
    for (const Case& c : Cases()) {
        for (dcl::Mode mode : kModes) {
            for (unsigned dict : kDictionaries) {
                SCOPED_TRACE(Label(c, mode, dict));
                Bytes packed, unpacked;
                ASSERT_EQ(pklib::Implode(c.data, packed, static_cast<unsigned>(mode), dict), 0u);
                ASSERT_EQ(dcl::Explode(packed, unpacked), dcl::Status::Ok);
                EXPECT_TRUE(unpacked == c.data);
            }
        }
    }
}

// A stream of the format's published example: "AIAIAIAIAIAIA" as two
// literals and one copy of length 11 from 2 bytes back.
TEST(Dcl, ReadsThePublishedExample) {
    const Bytes packed = {0x00, 0x04, 0x82, 0x24, 0x25, 0x8f, 0x80, 0x7f};
    Bytes out;
    ASSERT_EQ(dcl::Explode(packed, out), dcl::Status::Ok);
    EXPECT_EQ(std::string(out.begin(), out.end()), "AIAIAIAIAIAIA");
}

TEST(Dcl, StreamingInSmallPiecesGivesTheSameBytes) {
    const Bytes data = Text(70000, 7);
    for (dcl::Mode mode : kModes) {
        Bytes whole;
        ASSERT_EQ(dcl::Implode(data, whole, mode, dcl::kDictionary4K), dcl::Status::Ok);

        // Implode from a source that gives 1 to 700 bytes at a time.
        size_t at = 0;
        std::mt19937 rng(5);
        Bytes streamed;
        const dcl::Source source = [&](uint8_t* buf, size_t cap) -> size_t {
            const size_t n = std::min({cap, data.size() - at, static_cast<size_t>(1 + rng() % 700)});
            std::copy_n(data.begin() + static_cast<long>(at), n, buf);
            at += n;
            return n;
        };
        const dcl::Sink sink = [&](const uint8_t* d, size_t n) {
            streamed.insert(streamed.end(), d, d + n);
            return true;
        };
        ASSERT_EQ(dcl::Implode(source, sink, mode, dcl::kDictionary4K), dcl::Status::Ok);
        EXPECT_TRUE(streamed == whole);

        // Explode one byte at a time.
        at = 0;
        Bytes unpacked;
        const dcl::Source bytewise = [&](uint8_t* buf, size_t) -> size_t {
            if (at == whole.size()) return 0;
            *buf = whole[at++];
            return 1;
        };
        const dcl::Sink collect = [&](const uint8_t* d, size_t n) {
            unpacked.insert(unpacked.end(), d, d + n);
            return true;
        };
        ASSERT_EQ(dcl::Explode(bytewise, collect), dcl::Status::Ok);
        EXPECT_TRUE(unpacked == data);
    }
}

TEST(Dcl, RejectsWhatIsNotAStream) {
    Bytes packed;
    ASSERT_EQ(dcl::Implode(FromText("abcabcabcabc"), packed, dcl::Mode::Binary, 1024), dcl::Status::Ok);
    Bytes cut(packed.begin(), packed.end() - 1);
    Bytes badMode = packed;
    badMode[0] = 2;
    Bytes badDict = packed;
    badDict[1] = 7;
    // A copy from before the start: flag 1, length 3 ("11"), distance 1.
    const Bytes before = {0x00, 0x04, 0x07 | 0x18, 0x00};
    struct {
        const char* name;
        Bytes input;
        dcl::Status expected;
    } cases[] = {
        {"empty", {}, dcl::Status::BadData},
        {"header only", {0x00, 0x04}, dcl::Status::BadData},
        {"no end mark", cut, dcl::Status::BadData},
        {"mode 2", badMode, dcl::Status::InvalidMode},
        {"dictionary 7", badDict, dcl::Status::InvalidDictionary},
        {"copy before the start", before, dcl::Status::BadData},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes out;
        EXPECT_EQ(dcl::Explode(c.input, out), c.expected);
    }
    Bytes out;
    EXPECT_EQ(dcl::Implode(FromText("x"), out, dcl::Mode::Binary, 8192), dcl::Status::InvalidDictionary);
    EXPECT_EQ(dcl::Implode(FromText("x"), out, static_cast<dcl::Mode>(3), 1024), dcl::Status::InvalidMode);
}

// Damaged streams end with some status, never with a read or write outside
// the buffers (the sanitizer build checks that).
TEST(Dcl, DamagedStreamsAreHandled) {
    const Bytes data = Text(20000, 4);
    std::mt19937 rng(8);
    for (dcl::Mode mode : kModes) {
        Bytes packed;
        ASSERT_EQ(dcl::Implode(data, packed, mode, dcl::kDictionary2K), dcl::Status::Ok);
        for (int round = 0; round < 300; ++round) {
            Bytes damaged = packed;
            for (int k = 0; k < 1 + round % 5; ++k)
                damaged[2 + rng() % (damaged.size() - 2)] ^= 1u << (rng() % 8);
            damaged.resize(2 + rng() % (damaged.size() - 1));
            Bytes out;
            const dcl::Status s = dcl::Explode(damaged, out);
            EXPECT_TRUE(s == dcl::Status::Ok || s == dcl::Status::BadData);
        }
    }
}

TEST(Dcl, SinkRefusalAborts) {
    const Bytes data = Text(300000, 9);
    Bytes packed;
    ASSERT_EQ(dcl::Implode(data, packed, dcl::Mode::Ascii, 4096), dcl::Status::Ok);
    size_t at = 0;
    const dcl::Source source = [&](uint8_t* buf, size_t cap) -> size_t {
        const size_t n = std::min(cap, packed.size() - at);
        std::copy_n(packed.begin() + static_cast<long>(at), n, buf);
        at += n;
        return n;
    };
    EXPECT_EQ(dcl::Explode(source, [](const uint8_t*, size_t) { return false; }), dcl::Status::Aborted);
}

class DclFile : public ::testing::Test {
  protected:
    dpx::test::TempDir dir;
};

TEST_F(DclFile, CompressesAndExpandsFiles) {
    const Bytes data = Binary(100000, 11);
    const std::string plain(data.begin(), data.end());
    dpx::test::WriteBytes(dir.path() / "plain.bin", plain);
    ASSERT_EQ(dcl::ImplodeFile(dir.path() / "plain.bin", dir.path() / "packed.dcl", dcl::Mode::Ascii, 4096),
              dcl::Status::Ok);
    ASSERT_EQ(dcl::ExplodeFile(dir.path() / "packed.dcl", dir.path() / "back.bin"), dcl::Status::Ok);
    EXPECT_EQ(dpx::test::ReadBytes(dir.path() / "back.bin"), plain);
    // Nothing but the three files is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 3);
}

TEST_F(DclFile, FailuresLeaveTheDestinationAsItWas) {
    dpx::test::WriteBytes(dir.path() / "target", "precious");
    dpx::test::WriteBytes(dir.path() / "garbage", "this is not a compressed stream");
    EXPECT_EQ(dcl::ExplodeFile(dir.path() / "garbage", dir.path() / "target"), dcl::Status::InvalidMode);
    EXPECT_EQ(dcl::ExplodeFile(dir.path() / "missing", dir.path() / "target"), dcl::Status::ReadError);
    EXPECT_EQ(dpx::test::ReadBytes(dir.path() / "target"), "precious");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);

    EXPECT_EQ(
        dcl::ImplodeFile(dir.path() / "garbage", dir.path() / "no" / "such" / "x", dcl::Mode::Ascii, 4096),
        dcl::Status::WriteError);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "no"));
}

// An expansion with a limit keeps what fits it and refuses what does not,
// and stops writing at the limit: under a file size limit of 4 MB, a stream
// of 50 MB claiming 163,840 bytes is refused as too large, never as a write
// that failed past the file size limit.
TEST_F(DclFile, AnExpansionStopsAtItsLimit) {
    const Bytes data = Binary(5000, 3);
    const std::string plain(data.begin(), data.end());
    dpx::test::WriteBytes(dir.path() / "plain.bin", plain);
    ASSERT_EQ(dcl::ImplodeFile(dir.path() / "plain.bin", dir.path() / "packed.dcl", dcl::Mode::Binary, 1024),
              dcl::Status::Ok);
    dpx::test::WriteBytes(dir.path() / "target", "precious");
    EXPECT_EQ(dcl::ExplodeFile(dir.path() / "packed.dcl", dir.path() / "target", plain.size() - 1),
              dcl::Status::TooLarge);
    EXPECT_EQ(dpx::test::ReadBytes(dir.path() / "target"), "precious");
    ASSERT_EQ(dcl::ExplodeFile(dir.path() / "packed.dcl", dir.path() / "target", plain.size()),
              dcl::Status::Ok);
    EXPECT_EQ(dpx::test::ReadBytes(dir.path() / "target"), plain);

    Bytes zeros(50'000'000, 0), packed;
    ASSERT_EQ(dcl::Implode(zeros, packed, dcl::Mode::Binary, 4096), dcl::Status::Ok);
    dpx::test::WriteBytes(dir.path() / "bomb.dcl", std::string(packed.begin(), packed.end()));
    zeros = {};
    dcl::Status status;
    {
        dpx::test::FileSizeLimit limit(4 << 20);
        ASSERT_TRUE(limit.ok());
        status = dcl::ExplodeFile(dir.path() / "bomb.dcl", dir.path() / "bomb.out", 163'840);
    }
    EXPECT_EQ(status, dcl::Status::TooLarge);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "bomb.out"));
}

// The result shows no more than its source: owner only, or the source's own
// permissions where those are stricter.
TEST_F(DclFile, ResultsAreNoMoreOpenThanTheirSource) {
    namespace fs = std::filesystem;
    struct Case {
        fs::perms source;
        fs::perms result;
    };
    const auto rw = fs::perms::owner_read | fs::perms::owner_write;
    const Case cases[] = {
        {rw, rw},
        {rw | fs::perms::group_read | fs::perms::others_read, rw},
        {fs::perms::owner_read, fs::perms::owner_read},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.source));
        const fs::path plain = dir.path() / "plain.txt";
        const fs::path packed = dir.path() / "packed.dcl";
        const fs::path back = dir.path() / "back.txt";
        for (const fs::path& p : {plain, packed, back}) fs::remove(p);
        dpx::test::WriteBytes(plain, "R01 declaracion censal\r\n");
        fs::permissions(plain, c.source);
        ASSERT_EQ(dcl::ImplodeFile(plain, packed, dcl::Mode::Ascii, 1024), dcl::Status::Ok);
        EXPECT_EQ(static_cast<int>(fs::status(packed).permissions()), static_cast<int>(c.result));
        fs::permissions(packed, c.source);
        ASSERT_EQ(dcl::ExplodeFile(packed, back), dcl::Status::Ok);
        EXPECT_EQ(static_cast<int>(fs::status(back).permissions()), static_cast<int>(c.result));
    }
}

// A compress killed half way leaves neither a result nor a staging file.
TEST_F(DclFile, AKilledCompressLeavesNothingBehind) {
    const std::string fifo = dir.file("entrada");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        (void)dcl::ImplodeFile(fifo, dir.path() / "packed.dcl", dcl::Mode::Binary, 4096);
        ::_exit(0);
    }
    // Once more than a pipe's worth is written the child is reading, so its
    // staging file exists; then it is killed. (A child that failed early
    // makes the write fail instead of ending this program.)
    ::signal(SIGPIPE, SIG_IGN);
    const int out = ::open(fifo.c_str(), O_WRONLY);
    ASSERT_GE(out, 0);
    const Bytes data = Binary(1 << 20, 3);
    ASSERT_EQ(::write(out, data.data(), data.size()), static_cast<ssize_t>(data.size()));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(out);
    EXPECT_TRUE(WIFSIGNALED(status));
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"entrada"});
}

}  // namespace
