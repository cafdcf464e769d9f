#include "win/folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "test_support.h"

using dpx::test::ScopedEnv;
using dpx::test::TempDir;
namespace fs = std::filesystem;

namespace {

TEST(FoldersTest, FoldersComeFromTheirSettingsAndAreCreatedOnDemand) {
    TempDir base;
    const std::string windows = base.file("win/dir");
    const std::string system = base.file("sys");
    const std::string temp = base.file("tmp");
    {
        ScopedEnv w("DPX_WINDIR", windows + "/");
        ScopedEnv s("DPX_SYSDIR", system);
        ScopedEnv t("DPX_TEMP", temp);
        EXPECT_EQ(win::WindowsDirectory(), windows);  // no trailing separator
        EXPECT_EQ(win::SystemDirectory(), system);
        EXPECT_EQ(win::TempPath(), temp + "/");  // with one
        EXPECT_TRUE(fs::is_directory(windows));
        EXPECT_TRUE(fs::is_directory(system));
        EXPECT_TRUE(fs::is_directory(temp));
    }
    {
        ScopedEnv home("HOME", base.str());
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv w("DPX_WINDIR", nullptr);
        ScopedEnv s("DPX_SYSDIR", nullptr);
        ScopedEnv t("DPX_TEMP", nullptr);
        ScopedEnv tmpdir("TMPDIR", base.str());
        EXPECT_EQ(win::WindowsDirectory(), base.str() + "/.local/share/dpx036/windows");
        EXPECT_EQ(win::SystemDirectory(), base.str() + "/.local/share/dpx036/windows/system32");
        EXPECT_TRUE(fs::is_directory(win::SystemDirectory()));
        EXPECT_EQ(win::TempPath(), base.str() + "/");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", base.file("data"));
        ScopedEnv w("DPX_WINDIR", nullptr);
        ScopedEnv t("DPX_TEMP", nullptr);
        ScopedEnv tmpdir("TMPDIR", nullptr);
        EXPECT_EQ(win::WindowsDirectory(), base.file("data") + "/dpx036/windows");
        EXPECT_EQ(win::TempPath(), "/tmp/");
    }
}

TEST(FoldersTest, SizedFormsFollowTheWindowsContract) {
    TempDir base;
    ScopedEnv w("DPX_WINDIR", base.str());
    const uint32_t n = static_cast<uint32_t>(base.str().size());
    std::string buffer = "untouched";
    EXPECT_EQ(win::GetWindowsDirectory(buffer, n), n + 1);  // too small: the size needed
    EXPECT_EQ(buffer, "untouched");
    EXPECT_EQ(win::GetWindowsDirectory(buffer, n + 1), n);
    EXPECT_EQ(buffer, base.str());

    ScopedEnv t("DPX_TEMP", base.str());
    EXPECT_EQ(win::GetTempPath(1024, buffer), n + 1);
    EXPECT_EQ(buffer, base.str() + "/");
}

TEST(FoldersTest, TempFileNamesHaveTheWindowsForm) {
    TempDir dir;
    const std::string folder = dir.str();
    std::string name;

    // Number 0: a free number, the file created empty and private.
    const uint32_t number = win::GetTempFileName(folder, "DPXLONG", 0, name);
    ASSERT_NE(number, 0u);
    EXPECT_LE(number, 0xFFFFu);
    char hex[8];
    std::snprintf(hex, sizeof hex, "%X", number);
    EXPECT_EQ(name, folder + "/DPX" + hex + ".TMP");
    struct stat st {};
    ASSERT_EQ(::stat(name.c_str(), &st), 0);
    EXPECT_EQ(st.st_size, 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // Another call answers another name.
    std::string second;
    ASSERT_NE(win::GetTempFileName(folder + "/", "DPX", 0, second), 0u);
    EXPECT_NE(second, name);

    // A given number: its 16 lowest bits, nothing created.
    EXPECT_EQ(win::GetTempFileName(folder, "_$$", 0x12345, name), 0x12345u);
    EXPECT_EQ(name, folder + "/_$$2345.TMP");
    EXPECT_FALSE(fs::exists(name));
    EXPECT_EQ(win::GetTempFileName(folder, "", 1, name), 1u);
    EXPECT_EQ(name, folder + "/1.TMP");
    // A Windows folder keeps its spelling and its separator.
    EXPECT_EQ(win::GetTempFileName("C:\\TEMP", "ab", 0xA, name), 10u);
    EXPECT_EQ(name, "C:\\TEMP\\abA.TMP");
    // Three characters, not bytes.
    EXPECT_EQ(win::GetTempFileName(folder, "ñañu", 2, name), 2u);
    EXPECT_EQ(name, folder + "/ñañ2.TMP");
}

TEST(FoldersTest, TempFileNameFailures) {
    TempDir dir;
    std::string name = "before";
    EXPECT_EQ(win::GetTempFileName(dir.file("missing"), "DPX", 0, name), 0u);
    EXPECT_EQ(win::GetTempFileName(dir.str(), "../", 0, name), 0u);  // a prefix may not leave the folder
    EXPECT_EQ(win::GetTempFileName(dir.str(), "a\\b", 0, name), 0u);
    EXPECT_EQ(name, "before");
    EXPECT_TRUE(fs::is_empty(dir.path()));

    ScopedEnv t("DPX_TEMP", dir.str());
    const std::string created = win::CreateTempFile("DPX");
    EXPECT_EQ(created.rfind(dir.str() + "/DPX", 0), 0u);
    EXPECT_TRUE(fs::exists(created));
}

// Several processes asking at the same moment for names with the same prefix
// in the same folder never get the same one.
TEST(FoldersTest, TempFileNamesAreUniqueAcrossProcesses) {
    TempDir dir;
    const int kProcesses = 4;
    const int kNames = 300;
    int pipes[kProcesses][2];
    pid_t pids[kProcesses];
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    for (int p = 0; p < kProcesses; ++p) {
        ASSERT_EQ(::pipe(pipes[p]), 0);
        pids[p] = ::fork();
        ASSERT_GE(pids[p], 0);
        if (pids[p] == 0) {
            ::close(go[1]);
            char c;
            if (::read(go[0], &c, 1) < 0) ::_exit(2);  // all start together
            std::string out;
            for (int i = 0; i < kNames; ++i) {
                std::string name;
                if (win::GetTempFileName(dir.str(), "DPX", 0, name) == 0) ::_exit(1);
                out += name + "\n";
            }
            if (::write(pipes[p][1], out.data(), out.size()) != static_cast<ssize_t>(out.size())) ::_exit(3);
            ::_exit(0);
        }
        ::close(pipes[p][1]);
    }
    ::close(go[0]);
    ::close(go[1]);  // the children read end of file: go

    std::vector<std::string> names;
    for (int p = 0; p < kProcesses; ++p) {
        std::string text;
        char buf[4096];
        ssize_t n;
        while ((n = ::read(pipes[p][0], buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
        ::close(pipes[p][0]);
        int status = 0;
        ASSERT_EQ(::waitpid(pids[p], &status, 0), pids[p]);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) names.push_back(line);
    }
    EXPECT_EQ(names.size(), static_cast<size_t>(kProcesses * kNames));
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    EXPECT_EQ(
        static_cast<size_t>(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator())),
        names.size());
}

TEST(FoldersTest, ComputerNameIsTheUpperCaseHostName) {
    char host[256] = {};
    ASSERT_EQ(::gethostname(host, sizeof host - 1), 0);
    std::string expected(host);
    expected = expected.substr(0, expected.find('.'));
    for (char& c : expected) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(win::ComputerName(), expected);

    std::string buffer;
    uint32_t size = static_cast<uint32_t>(expected.size());
    EXPECT_FALSE(win::GetComputerName(buffer, size));  // no room for the terminating NUL
    EXPECT_EQ(size, expected.size() + 1);
    size = 256;
    EXPECT_TRUE(win::GetComputerName(buffer, size));
    EXPECT_EQ(buffer, expected);
    EXPECT_EQ(size, expected.size());
}

TEST(FoldersTest, ShortPathNameIsThePathItselfWhenItExists) {
    TempDir dir;
    dpx::test::WriteBytes(dir.path() / "Largo Nombre.txt", "x");
    std::string out;
    const std::string path = dir.file("Largo Nombre.txt");
    EXPECT_EQ(win::GetShortPathName(path, out, 512), path.size());
    EXPECT_EQ(out, path);
    EXPECT_EQ(win::ShortPathName(dir.str()), dir.str());
    EXPECT_EQ(win::GetShortPathName(dir.file("falta.txt"), out, 512), 0u);
    EXPECT_EQ(win::ShortPathName(dir.file("falta.txt")), "");
    EXPECT_EQ(win::ShortPathName(""), "");
}

}  // namespace
