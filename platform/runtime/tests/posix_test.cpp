// The platform layer's write-beside-then-rename file: nothing of it shows
// until it is committed, and nothing is left when it is not.
#include "rt/internal/posix.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using dpx::posix::StagedFile;
using dpx::test::ReadBytes;
using dpx::test::WriteBytes;

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class Staged : public ::testing::Test {
  protected:
    dpx::test::TempDir dir;
    fs::path target = dir.path() / "DESTINO.DAT";
    void SetUp() override { WriteBytes(target, "antes"); }
};

TEST_F(Staged, CommitReplacesTheDestinationWithTheNewBytesOnly) {
    StagedFile f;
    ASSERT_TRUE(f.Open(target, 0600));
    ASSERT_TRUE(dpx::posix::WriteAll(f.fd(), "después"));
    EXPECT_EQ(ReadBytes(target), "antes");
    ASSERT_TRUE(f.Commit());
    EXPECT_EQ(ReadBytes(target), "después");
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"DESTINO.DAT"});
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(Staged, WithoutCommitTheDestinationStaysAndNothingIsLeft) {
    {
        StagedFile f;
        ASSERT_TRUE(f.Open(target, 0600));
        ASSERT_TRUE(dpx::posix::WriteAll(f.fd(), "a medias"));
    }
    EXPECT_EQ(ReadBytes(target), "antes");
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"DESTINO.DAT"});
}

TEST_F(Staged, ACommitThatMayNotReplaceRefusesAnExistingFile) {
    StagedFile f;
    ASSERT_TRUE(f.Open(target, 0600));
    ASSERT_TRUE(dpx::posix::WriteAll(f.fd(), "otro"));
    EXPECT_FALSE(f.Commit(false));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(ReadBytes(target), "antes");
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"DESTINO.DAT"});

    StagedFile g;
    ASSERT_TRUE(g.Open(dir.path() / "NUEVO.DAT", 0600));
    ASSERT_TRUE(dpx::posix::WriteAll(g.fd(), "nuevo"));
    ASSERT_TRUE(g.Commit(false));
    EXPECT_EQ(ReadBytes(dir.path() / "NUEVO.DAT"), "nuevo");
}

// A process killed while it writes leaves no staging file behind.
TEST_F(Staged, AKillBeforeTheCommitLeavesNothingBehind) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        StagedFile f;
        if (!f.Open(target, 0600) || !dpx::posix::WriteAll(f.fd(), std::string(100000, 'x'))) ::_exit(1);
        ::kill(::getpid(), SIGKILL);
        ::_exit(2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(ReadBytes(target), "antes");
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"DESTINO.DAT"});
}

// A work file's name stays within the system's limit of a name whatever
// the length of the target's, never cuts a character in two, and names its
// process on this computer only.
TEST(WorkFiles, NamesWithinTheLimitThatTellTheirProcess) {
    const std::string tag = dpx::posix::ComputerTag();
    ASSERT_EQ(tag.size(), 8u);
    const std::string other = tag == "0000ABCD" ? "0000ABCE" : "0000ABCD";
    const std::string me = std::to_string(::getpid());
    std::string enes;
    for (int i = 0; i < 127; ++i) enes += "\xC3\xB1";
    const struct {
        const char* what;
        std::string name;
    } targets[] = {
        {"short", "HQ036W04.MDB"},
        {"at the limit", std::string(255, 'a')},
        {"two-byte characters across the cut", "x" + enes},
    };
    for (const auto& t : targets) {
        SCOPED_TRACE(t.what);
        const std::string work = dpx::posix::WorkFileName(t.name, 12, "", "");
        const std::string staged = dpx::posix::BesideName(fs::path("/x") / t.name).filename().string();
        for (const auto& [name, prefix] :
             {std::pair{work, std::string()}, std::pair{staged, std::string(".")}}) {
            SCOPED_TRACE(name.substr(name.size() > 60 ? name.size() - 60 : 0));
            EXPECT_LE(name.size(), 255u);
            EXPECT_EQ(dpx::posix::WorkFileOwner(name), ::getpid());
            // The prefix, then the start of the target's name in whole
            // characters, then the mark.
            const size_t mark = name.rfind(".~DPX");
            ASSERT_NE(mark, std::string::npos);
            ASSERT_EQ(name.compare(0, prefix.size(), prefix), 0);
            const std::string kept = name.substr(prefix.size(), mark - prefix.size());
            if (t.name.size() < 200)
                EXPECT_EQ(kept, t.name);
            else
                EXPECT_GT(kept.size(), 200u);
            EXPECT_EQ(t.name.compare(0, kept.size(), kept), 0);
            EXPECT_TRUE(kept.size() == t.name.size() ||
                        (static_cast<unsigned char>(t.name[kept.size()]) & 0xC0) != 0x80);
        }
        EXPECT_EQ(work.substr(work.rfind(".~DPX")), ".~DPX" + me + "_12_" + tag);
        EXPECT_EQ(staged.front(), '.');
        EXPECT_EQ(staged.substr(staged.size() - 4), ".tmp");
        // A staging file tells the file it stands for, as far as it kept
        // its name; a work file is no staging file.
        const std::optional<std::string> target = dpx::posix::StagedTarget(staged);
        ASSERT_TRUE(target.has_value());
        EXPECT_EQ(t.name.compare(0, target->size(), *target), 0);
        if (t.name.size() < 200) {
            EXPECT_EQ(*target, t.name);
        }
        EXPECT_FALSE(dpx::posix::StagedTarget(work).has_value());
    }
    const struct {
        std::string name;
        bool mine;
    } names[] = {
        {"HQ036W04.~DPX" + me + "_3_" + tag, true},
        {".HQ036W04.MDB.~DPX" + me + "_3000123_" + tag + ".tmp", true},
        {"HQ036W04.~DPX" + me + "_3_" + other, false},
        {"HQ036W04.~DPX" + me + "_3", false},
        {"HQ036W04.~DPX" + me + "_3_" + tag + ".txt", false},
        {".~DPX" + me + "_3_" + tag, false},
        {"HQ036W04.~DPXx_3_" + tag, false},
        {"HQ036W04.MDB", false},
    };
    for (const auto& n : names) EXPECT_EQ(dpx::posix::WorkFileOwner(n.name).has_value(), n.mine) << n.name;
}

// A target whose name is at the system's limit is still replaced: its
// staging file's name is cut to fit.
TEST_F(Staged, ATargetOfTheLongestNameIsReplaced) {
    const fs::path longest = dir.path() / std::string(255, 'L');
    WriteBytes(longest, "antes");
    StagedFile f;
    ASSERT_TRUE(f.Open(longest, 0600));
    ASSERT_TRUE(dpx::posix::WriteAll(f.fd(), "después"));
    ASSERT_TRUE(f.Commit()) << std::strerror(errno);
    EXPECT_EQ(ReadBytes(longest), "después");
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"DESTINO.DAT", std::string(255, 'L')}));
}

}  // namespace
