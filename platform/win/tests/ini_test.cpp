#include "win/ini.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "rt/files.h"
#include "rt/text.h"
#include "test_support.h"

using dpx::test::ReadBytes;
using dpx::test::TempDir;
using dpx::test::WriteBytes;
using namespace std::string_literals;

namespace {

// An INI file as Windows writes and users edit it: Windows-1252 bytes, CR LF,
// comments, blank lines, quoted values, odd case, blanks around "=" and
// around a section name.
const std::string kWindowsIni =
    "; Configuraci\xF3n del programa\r\n"
    "\r\n"
    "[Instalacion]\r\n"
    "TipoInstalacion=RED\r\n"
    "CarpetaRed = \"\\\\SERVIDOR\\DPX 036\" \r\n"
    "PrimeraVez=S\r\n"
    "\r\n"
    "  [ OPCIONES IMPRESION ]  \r\n"
    "Localidad='SAN SEBASTI\xC1N'\r\n"
    "Interesado = 1\r\n"
    ";Administracion=2\r\n"
    "Impresora=\r\n"
    "SinIgual\r\n"
    "\r\n"
    "\r\n"
    "[A\xD1O]\r\n"
    "Clave=\xD1"
    "and\xFA\r\n";

// kWindowsIni with one piece replaced.
std::string With(const std::string& from, const std::string& to) {
    std::string s = kWindowsIni;
    const size_t at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return s.replace(at, from.size(), to);
}

class IniTest : public ::testing::Test {
  protected:
    TempDir dir;
    std::string file = dir.file("HQ036.INI");
    void SetUp() override { WriteBytes(file, kWindowsIni); }
};

TEST_F(IniTest, ReadsAFileWrittenByWindows) {
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"Instalacion", "TipoInstalacion", "RED"},
        {"INSTALACION", "tipoinstalacion", "RED"},
        {"Instalacion", "CarpetaRed", "\\\\SERVIDOR\\DPX 036"},  // quotes removed, inner blank kept
        {" Instalacion ", " PrimeraVez ", "S"},
        {"opciones impresion", "LOCALIDAD", "SAN SEBASTIÁN"},  // single quotes removed
        {"Opciones Impresion", "Interesado", "1"},
        {"OPCIONES IMPRESION", "Administracion", "(def)"},  // commented out
        {"OPCIONES IMPRESION", "Impresora", ""},            // present and empty: not the default
        {"OPCIONES IMPRESION", "SinIgual", "(def)"},        // a line without "=" is no key
        {"AÑO", "clave", "Ñandú"},
        {"año", "CLAVE", "Ñandú"},  // Latin-1 case folding
        {"Falta", "Clave", "(def)"},
        {"Instalacion", "Falta", "(def)"},
    };
    for (const Case& c : cases) {
        std::string out = "old";
        const uint32_t n = win::GetPrivateProfileString(c.section, c.key, "(def)", out, 1024, file);
        EXPECT_EQ(out, c.expected) << c.section << "/" << c.key;
        EXPECT_EQ(n, rt::CharCount(out)) << c.section << "/" << c.key;
    }
}

TEST_F(IniTest, DefaultWhenFileSectionOrKeyIsMissing) {
    struct Case {
        std::string file;
        const char* section;
        const char* key;
        win::OptText def;
        const char* expected;
    };
    const Case cases[] = {
        {dir.file("NOHAY.INI"), "Instalacion", "TipoInstalacion", "x", "x"},
        {dir.file("falta/NOHAY.INI"), "Instalacion", "TipoInstalacion", "x", "x"},
        {file, "Instalacion", "Falta", "abc   ", "abc"},   // trailing blanks of the default go
        {file, "Instalacion", "Falta", "  abc", "  abc"},  // leading ones stay
        {file, "Instalacion", "Falta", std::nullopt, ""},
        {file, "Instalacion", "", "x", "x"},
        {dir.str(), "Instalacion", "TipoInstalacion", "x", "x"},  // a folder is no INI file
        {"", "Instalacion", "TipoInstalacion", "x", "x"},
    };
    for (const Case& c : cases) {
        std::string out;
        const uint32_t n = win::GetPrivateProfileString(c.section, c.key, c.def, out, 256, c.file);
        EXPECT_EQ(out, c.expected) << c.file << " " << c.key;
        EXPECT_EQ(n, out.size());
    }
}

TEST_F(IniTest, ResultIsCutToTheAreaSize) {
    const std::string v300(300, 'x');
    const std::string v2000(2000, 'y');
    std::string enye;
    for (int i = 0; i < 300; ++i) enye += "ñ";
    ASSERT_TRUE(win::WritePrivateProfileString("S", "V300", v300, file));
    ASSERT_TRUE(win::WritePrivateProfileString("S", "V2000", v2000, file));
    ASSERT_TRUE(win::WritePrivateProfileString("S", "Enye", enye, file));
    ASSERT_TRUE(win::WritePrivateProfileString("S", "Quoted", "\"abcdef\"", file));

    struct Case {
        const char* key;
        uint32_t size;
        std::string expected;
    };
    const Case cases[] = {
        {"V300", 255, std::string(254, 'x')},     // the general library's 255-character area
        {"V2000", 1024, std::string(1023, 'y')},  // the main program's 1024-character area
        {"V300", 301, v300},
        {"V300", 300, std::string(299, 'x')},
        {"Enye", 255, rt::CharSubstr(enye, 0, 254)},  // characters, not UTF-8 bytes
        {"Quoted", 4, "abc"},
        {"Quoted", 7, "abcdef"},
        {"V300", 1, ""},
        {"V300", 0, ""},
        {"Falta", 3, "de"},  // the default is cut too
    };
    for (const Case& c : cases) {
        std::string out;
        const uint32_t n = win::GetPrivateProfileString("S", c.key, "def", out, c.size, file);
        EXPECT_EQ(out, c.expected) << c.key << " " << c.size;
        EXPECT_EQ(n, rt::CharCount(c.expected)) << c.key << " " << c.size;
    }
    EXPECT_EQ(win::ProfileString(file, "S", "V300", "", 255).size(), 254u);
}

TEST_F(IniTest, ListsKeysAndSectionNames) {
    std::string out;
    // Keys: comments and lines without "=" are not listed.
    EXPECT_EQ(win::GetPrivateProfileString("opciones impresion", std::nullopt, "", out, 4096, file), 31u);
    EXPECT_EQ(out, "Localidad\0Interesado\0Impresora\0"s);
    // A list that does not fit is cut to size - 2 characters.
    EXPECT_EQ(win::GetPrivateProfileString("OPCIONES IMPRESION", std::nullopt, "", out, 16, file), 14u);
    EXPECT_EQ(out, "Localidad\0Inte"s);
    EXPECT_EQ(win::GetPrivateProfileString("OPCIONES IMPRESION", std::nullopt, "", out, 32, file), 30u);
    EXPECT_EQ(out, "Localidad\0Interesado\0Impresora"s);
    EXPECT_EQ(win::GetPrivateProfileString("OPCIONES IMPRESION", std::nullopt, "", out, 33, file), 31u);
    // No such section: the default.
    EXPECT_EQ(win::GetPrivateProfileString("Falta", std::nullopt, "", out, 4096, file), 0u);
    EXPECT_EQ(out, "");
    EXPECT_EQ(win::GetPrivateProfileString("Falta", std::nullopt, "d", out, 4096, file), 1u);
    EXPECT_EQ(out, "d");

    EXPECT_EQ(win::GetPrivateProfileString(std::nullopt, "x", "d", out, 4096, file), 35u);
    EXPECT_EQ(out, "Instalacion\0OPCIONES IMPRESION\0AÑO\0"s);
    EXPECT_EQ(win::GetPrivateProfileSectionNames(out, 4096, file), 35u);

    EXPECT_EQ(win::GetPrivateProfileSection("opciones impresion", out, 4096, file),
              rt::CharCount("Localidad='SAN SEBASTIÁN'\0Interesado=1\0Impresora=\0SinIgual\0"s));
    EXPECT_EQ(out, "Localidad='SAN SEBASTIÁN'\0Interesado=1\0Impresora=\0SinIgual\0"s);
    EXPECT_EQ(win::GetPrivateProfileSection("Falta", out, 4096, file), 0u);

    EXPECT_EQ(win::ProfileKeys(file, "Instalacion"),
              (std::vector<std::string>{"TipoInstalacion", "CarpetaRed", "PrimeraVez"}));
    EXPECT_EQ(win::ProfileSectionNames(file),
              (std::vector<std::string>{"Instalacion", "OPCIONES IMPRESION", "AÑO"}));
    EXPECT_EQ(win::ProfileEntries(file, "OPCIONES IMPRESION"),
              (std::vector<std::pair<std::string, std::string>>{
                  {"Localidad", "SAN SEBASTIÁN"}, {"Interesado", "1"}, {"Impresora", ""}}));
    EXPECT_TRUE(win::ProfileKeys(dir.file("NOHAY.INI"), "Instalacion").empty());
}

TEST_F(IniTest, WritesInPlaceKeepingEveryOtherLine) {
    struct Case {
        const char* what;
        win::OptText section;
        win::OptText key;
        win::OptText value;
        std::string expected;
    };
    const Case cases[] = {
        {"change a value, keeping the spacing", "opciones impresion", "INTERESADO", "2",
         With("Interesado = 1\r\n", "Interesado = 2\r\n")},
        {"change a quoted value", "Instalacion", "CarpetaRed", "C:\\DPX",
         With("CarpetaRed = \"\\\\SERVIDOR\\DPX 036\" \r\n", "CarpetaRed = C:\\DPX\r\n")},
        {"empty a value", "Instalacion", "PrimeraVez", "", With("PrimeraVez=S\r\n", "PrimeraVez=\r\n")},
        {"the same value changes nothing", "Instalacion", "TipoInstalacion", "RED", kWindowsIni},
        {"a new key goes before the section's trailing blank lines", "Opciones Impresion", "Copias", "3",
         With("SinIgual\r\n\r\n", "SinIgual\r\nCopias=3\r\n\r\n")},
        {"a line without = becomes the key", "OPCIONES IMPRESION", "sinigual", "1",
         With("SinIgual\r\n", "SinIgual=1\r\n")},
        {"a new key in a section of the last line", "año", "Otra", "Ñ", kWindowsIni + "Otra=\xD1\r\n"},
        {"a new section goes at the end", "Nueva", "Clave", "Valor",
         kWindowsIni + "[Nueva]\r\nClave=Valor\r\n"},
        {"delete a key", "Instalacion", "primeravez", std::nullopt, With("PrimeraVez=S\r\n", "")},
        {"delete a missing key", "Instalacion", "Falta", std::nullopt, kWindowsIni},
        {"delete a section with its lines", "OPCIONES IMPRESION", std::nullopt, std::nullopt,
         With("  [ OPCIONES IMPRESION ]  \r\nLocalidad='SAN SEBASTI\xC1N'\r\nInteresado = 1\r\n"
              ";Administracion=2\r\nImpresora=\r\nSinIgual\r\n\r\n\r\n",
              "")},
        {"delete a missing section", "Falta", std::nullopt, "x", kWindowsIni},
    };
    for (const Case& c : cases) {
        WriteBytes(file, kWindowsIni);
        EXPECT_TRUE(win::WritePrivateProfileString(c.section, c.key, c.value, file)) << c.what;
        EXPECT_EQ(ReadBytes(file), c.expected) << c.what;
    }
    // What was written reads back.
    WriteBytes(file, kWindowsIni);
    ASSERT_TRUE(win::WriteProfileString(file, "Opciones Impresion", "Localidad", "IRÚN"));
    EXPECT_EQ(win::ProfileString(file, "OPCIONES IMPRESION", "localidad"), "IRÚN");
    EXPECT_EQ(ReadBytes(file), With("Localidad='SAN SEBASTI\xC1N'", "Localidad=IR\xDAN"));
}

TEST_F(IniTest, CreatesFilesAndFollowsTheFileLineEnds) {
    struct Case {
        const char* what;
        std::string before;  // "-" : no file
        std::string expected;
    };
    const Case cases[] = {
        {"a missing file is created", "-", "[S]\r\nK=V\r\n"},
        {"an empty file", "", "[S]\r\nK=V\r\n"},
        {"a last line without its end", "[S]\r\nA=1", "[S]\r\nA=1\r\nK=V\r\n"},
        {"a file of LF lines keeps LF", "[S]\nA=1\n\n[T]\n", "[S]\nA=1\nK=V\n\n[T]\n"},
        {"keys before any section belong to none", "K=X\r\n", "K=X\r\n[S]\r\nK=V\r\n"},
    };
    for (const Case& c : cases) {
        const std::string f = dir.file("NUEVO.INI");
        std::filesystem::remove(f);
        if (c.before != "-") WriteBytes(f, c.before);
        EXPECT_TRUE(win::WritePrivateProfileString("S", "K", "V", f)) << c.what;
        EXPECT_EQ(ReadBytes(f), c.expected) << c.what;
    }
    // Deleting from a missing file creates nothing.
    const std::string none = dir.file("NINGUNO.INI");
    EXPECT_TRUE(win::DeleteProfileKey(none, "S", "K"));
    EXPECT_TRUE(win::DeleteProfileSection(none, "S"));
    EXPECT_FALSE(std::filesystem::exists(none));
    // A missing folder cannot receive a file.
    EXPECT_FALSE(win::WritePrivateProfileString("S", "K", "V", dir.file("falta/X.INI")));
}

TEST_F(IniTest, RefusesWritesThatWouldBreakLines) {
    static const std::string withNul = "a\0b"s;
    struct Case {
        win::OptText section;
        win::OptText key;
        win::OptText value;
    };
    const Case cases[] = {
        {"S", "K", "a\r\n[Otra]\r\nB=1"},
        {"S", "K", "a\nb"},
        {"S", "K", withNul},
        {"S\r\nX=1", "K", "V"},
        {"S", "K\nX", "V"},
        {"S", "A=B", "V"},
        {"S", ";K", "V"},
        {"S", "[K]", "V"},
        {"S", "", "V"},
        {std::nullopt, "K", "V"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(win::WritePrivateProfileString(c.section, c.key, c.value, file));
        EXPECT_EQ(ReadBytes(file), kWindowsIni);
    }
    EXPECT_FALSE(win::WritePrivateProfileString("S", "K", "V", ""));
}

TEST_F(IniTest, ReadsIntegers) {
    struct Case {
        const char* value;  // nullptr: key missing
        int32_t def;
        uint32_t expected;
    };
    const Case cases[] = {
        {"12", 7, 12},
        {" 12 ", 7, 12},
        {"-1", 7, 4294967295u},
        {"+5", 7, 5},
        {"42A9", 7, 42},
        {"B42", 7, 0},
        {"0x1F", 7, 31},
        {"4294967297", 7, 1},
        {"", 7, 7},
        {nullptr, 7, 7},
        {nullptr, -1, 4294967295u},
    };
    for (const Case& c : cases) {
        win::DeleteProfileKey(file, "N", "K");
        if (c.value) {
            ASSERT_TRUE(win::WriteProfileString(file, "N", "K", c.value));
        }
        EXPECT_EQ(win::GetPrivateProfileInt("N", "K", c.def, file), c.expected)
            << (c.value ? c.value : "(none)");
    }
}

TEST_F(IniTest, NamesWithoutFolderAreInTheWindowsFolderAndWindowsPathsAreMapped) {
    TempDir windows;
    dpx::test::ScopedEnv env("DPX_WINDIR", windows.str());
    ASSERT_TRUE(win::WritePrivateProfileString("OPCIONES IMPRESION", "Impresora", "PDF", "DPX.INI"));
    EXPECT_EQ(ReadBytes(windows.path() / "DPX.INI"), "[OPCIONES IMPRESION]\r\nImpresora=PDF\r\n");
    EXPECT_EQ(win::ProfileString("dpx.ini", "opciones impresion", "IMPRESORA"), "PDF");

    // A Windows path as the system writes it finds the folder and the file
    // whatever their case.
    std::filesystem::create_directory(dir.path() / "Datos");
    WriteBytes(dir.path() / "Datos" / "Prog.ini", "[A]\r\nB=1\r\n");
    const std::string windowsPath = dir.str() + "\\DATOS\\PROG.INI";
    EXPECT_EQ(win::ProfileString(windowsPath, "A", "B"), "1");
    ASSERT_TRUE(win::WriteProfileString(windowsPath, "A", "C", "2"));
    EXPECT_EQ(ReadBytes(dir.path() / "Datos" / "Prog.ini"), "[A]\r\nB=1\r\nC=2\r\n");
}

TEST_F(IniTest, FirstOfTwoSectionsOfTheSameNameCounts) {
    WriteBytes(file, "[S]\r\nA=1\r\n[T]\r\nX=0\r\n[s]\r\nA=2\r\nB=3\r\n");
    EXPECT_EQ(win::ProfileString(file, "S", "A"), "1");
    EXPECT_EQ(win::ProfileString(file, "S", "B", "-"), "-");
    ASSERT_TRUE(win::WriteProfileString(file, "S", "B", "4"));
    EXPECT_EQ(ReadBytes(file), "[S]\r\nA=1\r\nB=4\r\n[T]\r\nX=0\r\n[s]\r\nA=2\r\nB=3\r\n");
    ASSERT_TRUE(win::DeleteProfileSection(file, "S"));
    EXPECT_EQ(ReadBytes(file), "[T]\r\nX=0\r\n");
}

TEST_F(IniTest, AFileHeldByAnotherOpenerIsNotTouched) {
    {
        rt::BinaryFile held = rt::BinaryFile::Open(file, rt::Access::ReadWrite, rt::Share::LockReadWrite);
        EXPECT_EQ(win::ProfileString(file, "Instalacion", "TipoInstalacion", "(def)"), "(def)");
        EXPECT_FALSE(win::WriteProfileString(file, "Instalacion", "TipoInstalacion", "LOCAL"));
    }
    EXPECT_EQ(ReadBytes(file), kWindowsIni);
    EXPECT_TRUE(win::WriteProfileString(file, "Instalacion", "TipoInstalacion", "LOCAL"));
}

// Two processes writing the same file at the same time lose nothing.
TEST_F(IniTest, ConcurrentWritersLoseNoUpdate) {
    const int kKeys = 40;
    pid_t pids[2];
    for (int p = 0; p < 2; ++p) {
        pids[p] = ::fork();
        ASSERT_GE(pids[p], 0);
        if (pids[p] == 0) {
            bool ok = true;
            for (int k = 0; k < kKeys; ++k)
                ok = win::WriteProfileString(file, "P" + std::to_string(p), "K" + std::to_string(k), "v") &&
                     ok;
            ::_exit(ok ? 0 : 1);
        }
    }
    for (pid_t pid : pids) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(win::ProfileKeys(file, "P0").size(), static_cast<size_t>(kKeys));
    EXPECT_EQ(win::ProfileKeys(file, "P1").size(), static_cast<size_t>(kKeys));
    // The lines of the file written by Windows are all still there.
    EXPECT_EQ(ReadBytes(file).substr(0, kWindowsIni.size()), kWindowsIni);
}

}  // namespace
