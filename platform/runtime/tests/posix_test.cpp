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

}  // namespace
