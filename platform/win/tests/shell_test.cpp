#include "win/shell.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "test_support.h"

using dpx::test::ReadBytes;
using dpx::test::ScopedEnv;
using dpx::test::TempDir;
using dpx::test::WriteBytes;
namespace fs = std::filesystem;

namespace {

std::string Script(const fs::path& p, const std::string& body) {
    fs::create_directories(p.parent_path());
    WriteBytes(p, "#!/bin/sh\n" + body + "\n");
    fs::permissions(p, fs::perms::owner_all);
    return p.string();
}

// What a program started without waiting wrote, once it has written it.
std::string WaitForFile(const fs::path& p) {
    for (int i = 0; i < 2000; ++i) {
        if (fs::exists(p) && fs::exists(p.string() + ".done")) return ReadBytes(p);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return "(nothing written)";
}

class ShellTest : public ::testing::Test {
  protected:
    TempDir dir;
    fs::path opened = dir.path() / "opened.txt";
    std::string opener = Script(dir.path() / "bin" / "opener", "printf '%s\\n' \"$@\" > '" + opened.string() +
                                                                   "'; touch '" + opened.string() + ".done'");
    std::string page = dir.file("Normativa_C.HTML");
    void SetUp() override { WriteBytes(page, "<html></html>"); }
};

TEST_F(ShellTest, OpensADocumentWithTheOpener) {
    ScopedEnv env("DPX_OPENER", opener);
    EXPECT_EQ(win::ShellExecute("Open", page, "", "C:\\", win::SW_SHOWMAXIMIZED), win::kShellSuccess);
    EXPECT_EQ(WaitForFile(opened), page + "\n");

    // A relative name is taken from the directory; a Windows path is mapped.
    fs::remove(opened.string() + ".done");
    EXPECT_EQ(win::ShellExecute("", "normativa_c.html", "", dir.str()), win::kShellSuccess);
    EXPECT_EQ(WaitForFile(opened), page + "\n");
}

TEST_F(ShellTest, FailureCodes) {
    ScopedEnv env("DPX_OPENER", opener);
    struct Case {
        std::string verb;
        std::string file;
        int code;
    };
    const Case cases[] = {
        {"open", dir.file("Falta_C.HTML"), win::SE_ERR_FNF},
        {"open", dir.file("falta/Normativa_C.HTML"), win::SE_ERR_PNF},
        {"open", "", win::SE_ERR_FNF},
        {"print", page, win::SE_ERR_NOASSOC},
    };
    for (const Case& c : cases) EXPECT_EQ(win::ShellExecute(c.verb, c.file, "", ""), c.code) << c.file;

    {
        ScopedEnv none("DPX_OPENER", dir.file("bin/no-opener"));
        EXPECT_EQ(win::ShellExecute("open", page, "", ""), win::SE_ERR_NOASSOC);
    }
    {
        // No setting and no xdg-open in PATH: nothing can open documents.
        ScopedEnv unset("DPX_OPENER", nullptr);
        ScopedEnv path("PATH", dir.file("empty-bin"));
        EXPECT_EQ(win::ShellExecute("open", page, "", ""), win::SE_ERR_NOASSOC);
        std::string found = "x";
        EXPECT_EQ(win::FindExecutable(page, "", found), win::SE_ERR_NOASSOC);
        EXPECT_EQ(found, "");
    }
    EXPECT_FALSE(fs::exists(opened));
}

// Without DPX_OPENER the desktop's xdg-open opens documents, and a type
// without a default application has no association.
TEST_F(ShellTest, TheDesktopsOpenerAndItsAssociations) {
    const fs::path bin = dir.path() / "xdg-bin";
    fs::create_directories(bin);
    fs::copy_file(opener, bin / "xdg-open");
    const fs::path answer = dir.path() / "default-app.txt";
    Script(bin / "xdg-mime",
           "case \"$2\" in filetype) echo text/html ;; default) cat '" + answer.string() + "' ;; esac");
    ScopedEnv unset("DPX_OPENER", nullptr);
    ScopedEnv path("PATH", bin.string() + ":/usr/bin:/bin");

    WriteBytes(answer, "");
    EXPECT_EQ(win::ShellExecute("open", page, "", ""), win::SE_ERR_NOASSOC);
    std::string found;
    EXPECT_EQ(win::FindExecutable(page, "", found), win::SE_ERR_NOASSOC);

    WriteBytes(answer, "browser.desktop\n");
    EXPECT_EQ(win::FindExecutable(page, "", found), win::kShellSuccess);
    EXPECT_EQ(found, (bin / "xdg-open").string());
    EXPECT_EQ(win::ShellExecute("open", page, "", ""), win::kShellSuccess);
    EXPECT_EQ(WaitForFile(opened), page + "\n");
}

TEST_F(ShellTest, StartsAProgramWithItsParameters) {
    const fs::path out = dir.path() / "work" / "args.txt";
    fs::create_directories(out.parent_path());
    const std::string program =
        Script(dir.path() / "bin" / "browser", "printf '%s\\n' \"$@\" > args.txt; touch args.txt.done");
    EXPECT_EQ(win::ShellExecute("open", program, dir.str() + "/Normativa_C.HTML#marca \"dos partes\"",
                                (dir.path() / "work").string()),
              win::kShellSuccess);
    EXPECT_EQ(WaitForFile(out), dir.str() + "/Normativa_C.HTML#marca\ndos partes\n");
}

TEST_F(ShellTest, FindsTheProgramThatOpensAFile) {
    ScopedEnv env("DPX_OPENER", opener);
    std::string found;
    EXPECT_EQ(win::FindExecutable(page, "", found), win::kShellSuccess);
    EXPECT_EQ(found, opener);
    EXPECT_EQ(win::FindExecutable("Normativa_C.HTML", dir.str(), found), win::kShellSuccess);
    EXPECT_EQ(found, opener);
    EXPECT_EQ(win::FindExecutable(opener, "", found), win::kShellSuccess);  // a program opens itself
    EXPECT_EQ(found, opener);
    EXPECT_EQ(win::FindExecutable(dir.file("Falta.HTML"), "", found), win::SE_ERR_FNF);
    EXPECT_EQ(found, "");
    EXPECT_EQ(win::FindExecutable(dir.file("falta/Falta.HTML"), "", found), win::SE_ERR_PNF);
}

}  // namespace
