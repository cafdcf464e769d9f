#include <gtest/gtest.h>

#include <filesystem>

#include "db/db.h"
#include "installer.h"
#include "rt/error.h"
#include "test_support.h"

namespace fs = std::filesystem;
using dpx::test::ReadBytes;
using dpx::test::TempDir;
using dpx::test::WriteBytes;

namespace {

void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    WriteBytes(p, text);
}

// A data folder with a two-object OBJETOS table, a view and an installed file.
void MakeData(const fs::path& data) {
    std::string cols =
        "OBJETO\tORDEN\tCAMPO\tDES_CAS\tDES_EUS\tTIPO\tOBLIGATORIO\tVAL_DEF\tNUM\tTAG\tCONTADOR\tPARTIDA\t"
        "SUBPARTIDA\tTIPO_DATO\tDECIMALES\tTIPO_EXT\tLON_EXT\tTIPO_SAL\tLON_SAL\tADMITE_NEG\t"
        "CONTADOR_ALTERNATIVO\tMODALIDAD\n";
    std::string schema = "CREATE TABLE [OBJETOS] (";
    bool first = true;
    for (const auto& c :
         {"OBJETO",    "ORDEN",    "CAMPO",   "DES_CAS",  "DES_EUS", "TIPO",       "OBLIGATORIO",
          "VAL_DEF",   "NUM",      "TAG",     "CONTADOR", "PARTIDA", "SUBPARTIDA", "TIPO_DATO",
          "DECIMALES", "TIPO_EXT", "LON_EXT", "TIPO_SAL", "LON_SAL", "ADMITE_NEG", "CONTADOR_ALTERNATIVO",
          "MODALIDAD"}) {
        schema += std::string(first ? "" : ", ") + "[" + c + "] " +
                  (std::string(c) == "ORDEN" ? "LONG" : "TEXT(100)");
        first = false;
    }
    schema += ", PRIMARY KEY ([OBJETO], [CAMPO]))\n";
    Write(data / "reference/schema/OBJETOS.sql", schema);
    Write(data / "reference/schema/V_OBJ.sql",
          "CREATE VIEW [V_OBJ] AS SELECT DISTINCT [OBJETO] FROM [OBJETOS];\n");
    auto row = [](const std::string& obj, int orden, const std::string& campo, const std::string& des) {
        return obj + "\t" + std::to_string(orden) + "\t" + campo + "\t" + des +
               "\t\\N\tSTR\tS\t\t9\t\t1\t101\t\tTEXTO\t0\t\t\t\t\tN\t0\t\n";
    };
    Write(data / "reference/OBJETOS.tsv",
          cols + row("SOCIO", 2, "NOMBRE", "Nombre") + row("DECLARANTE", 10, "APELLIDOS", "Peña") +
              row("DECLARANTE", 9, "NIF", "N.I.F.") + row("SOCIO", 1, "NIF", "O'Brien"));
    Write(data / "lock/schema/BLOQUEOS.sql",
          "CREATE TABLE [BLOQUEOS] ([OBJETO] TEXT(50), [VALOR] TEXT(50), [USUARIO] TEXT(50))");
    Write(data / "files/_TAB/INC_036.TAB", "línea ñ\núltima €\n");
    Write(data / "files/_WMF/P1.svg", "<svg>ñ</svg>\n");
}

}  // namespace

TEST(Installer, ReadsRowFilesWithEscapesAndNulls) {
    TempDir dir;
    Write(dir.path() / "T.tsv", "A\tB\tC\nx\\ty\t\\N\t\nz\\\\\t\\n\tq\n");
    const auto t = install::ReadTsv((dir.path() / "T.tsv").string());
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(*t.rows[0][0], "x\ty");
    EXPECT_FALSE(t.rows[0][1].has_value());
    EXPECT_EQ(*t.rows[0][2], "");
    EXPECT_EQ(*t.rows[1][0], "z\\");
    EXPECT_EQ(*t.rows[1][1], "\n");

    Write(dir.path() / "Bad.tsv", "A\tB\nonly-one\n");
    try {
        install::ReadTsv((dir.path() / "Bad.tsv").string());
        FAIL();
    } catch (const rt::RuntimeError& e) {
        EXPECT_NE(e.description().find("Bad.tsv:2"), std::string::npos) << e.description();
    }
}

TEST(Installer, BuildsDatabasesFilesAndObjectListsTheSameWayTwice) {
    TempDir dir;
    MakeData(dir.path() / "data");
    const fs::path target = dir.path() / "inst";
    install::Install((dir.path() / "data").string(), target.string());
    EXPECT_FALSE(fs::exists(target / "HQ036R04.ldb"));

    auto ref = db::OpenDatabase((target / "HQ036R04.MDB").string(), false, true);
    auto rs = ref->OpenRecordset("SELECT [DES_CAS] FROM [OBJETOS] WHERE [CAMPO] = 'apellidos'");
    ASSERT_FALSE(rs->Eof());
    EXPECT_EQ(rs->Fields()[0].Text(), "Peña");
    EXPECT_TRUE(ref->QueryDefs().Contains("V_OBJ"));
    ref->Close();
    EXPECT_TRUE(fs::exists(target / "HQ036W04.MDB"));
    EXPECT_TRUE(fs::exists(target / "QJ04RED.MDB"));

    // Installed text files are Windows-1252 with CR LF; pictures are copied.
    EXPECT_EQ(ReadBytes(target / "_TAB/INC_036.TAB"), "l\xEDnea \xF1\r\n\xFAltima \x80\r\n");
    EXPECT_EQ(ReadBytes(target / "_WMF/P1.svg"), "<svg>ñ</svg>\n");

    // The print module's object lists follow the database's order: objects by
    // name, properties by object and then their numeric ORDEN.
    EXPECT_EQ(ReadBytes(target / "MODIMP/_OBJ/OBJ_OBJ.TXT"), "DECLARANTE\r\nSOCIO\r\n");
    const std::string pro = ReadBytes(target / "MODIMP/_OBJ/OBJ_PRO.TXT");
    EXPECT_EQ(pro.substr(0, pro.find('\r')), "DECLARANTE|9|NIF|N.I.F.||STR|S||9||1|101||TEXTO|0|||||N|0|");
    EXPECT_NE(pro.find("SOCIO|1|NIF|O'Brien|"), std::string::npos);
    EXPECT_LT(pro.find("SOCIO|1|"), pro.find("SOCIO|2|"));

    const std::string firstRef = ReadBytes(target / "HQ036R04.MDB");
    install::Install((dir.path() / "data").string(), target.string());
    EXPECT_EQ(ReadBytes(target / "HQ036R04.MDB"), firstRef);
    EXPECT_EQ(ReadBytes(target / "MODIMP/_OBJ/OBJ_PRO.TXT"), pro);
}

TEST(Installer, RefusesTextTheProgramsCannotStore) {
    TempDir dir;
    MakeData(dir.path() / "data");
    Write(dir.path() / "data/files/_PRN/MENSAJES.TXT", "emoji 😀\n");
    EXPECT_THROW(install::Install((dir.path() / "data").string(), (dir.path() / "inst").string()),
                 rt::RuntimeError);

    // A value the print module's "|"-separated object lists cannot carry.
    TempDir other;
    MakeData(other.path() / "data");
    Write(other.path() / "data/reference/OBJETOS.tsv",
          ReadBytes(other.path() / "data/reference/OBJETOS.tsv") +
              "OTROS\t1\tX\ta|b\t\\N\tSTR\tN\t\t1\t\t0\t\t\tTEXTO\t0\t\t\t\t\tN\t0\t\n");
    EXPECT_THROW(install::Install((other.path() / "data").string(), (other.path() / "inst").string()),
                 rt::RuntimeError);
}

TEST(Installer, ReadsATablesRowsFromItsFileAndThenFromEveryFileOfItsFolderInNameOrder) {
    TempDir dir;
    MakeData(dir.path() / "data");
    const fs::path reference = dir.path() / "data/reference";
    Write(reference / "schema/PANTALLAS.sql",
          "CREATE TABLE [PANTALLAS] ([PANTALLA] TEXT(40), [CONTROL] TEXT(40))");
    Write(reference / "PANTALLAS.tsv", "PANTALLA\tCONTROL\nF_A\tcmd\n");
    Write(reference / "PANTALLAS/F_LISTA.tsv", "CONTROL\tPANTALLA\ngrd\tF_LISTA\n");
    Write(reference / "PANTALLAS/F_INICIO.tsv", "PANTALLA\tCONTROL\nF_INICIO\tlbl\nF_INICIO\tfra\n");
    Write(reference / "PANTALLAS/LEEME.txt", "not rows\n");
    install::Install((dir.path() / "data").string(), (dir.path() / "inst").string());

    auto ref = db::OpenDatabase((dir.path() / "inst/HQ036R04.MDB").string(), false, true);
    auto rs = ref->OpenRecordset("SELECT [PANTALLA], [CONTROL] FROM [PANTALLAS] ORDER BY rowid");
    std::vector<std::string> rows;
    while (!rs->Eof()) {
        rows.push_back(rs->Fields()[0].Text() + "." + rs->Fields()[1].Text());
        rs->MoveNext();
    }
    ref->Close();
    EXPECT_EQ(rows, (std::vector<std::string>{"F_A.cmd", "F_INICIO.lbl", "F_INICIO.fra", "F_LISTA.grd"}));
}

TEST(Installer, ProgramsGoWhereTheirPathsAreBuiltFrom) {
    TempDir bin, target;
    // The print module built, the main program not yet; two libraries and a
    // file that is neither.
    Write(bin.path() / "QJM03604", "#!/bin/sh\n");
    fs::permissions(bin.path() / "QJM03604", fs::perms::owner_all);
    Write(bin.path() / "libQJM03604_GMI.so", "gmi");
    Write(bin.path() / "libdpx_runtime.so.1", "rt");
    Write(bin.path() / "notas.txt", "no");
    install::InstallPrograms(bin.str(), target.str());
    EXPECT_EQ(ReadBytes(target.path() / "MODIMP/QJM03604"), "#!/bin/sh\n");
    EXPECT_NE(fs::status(target.path() / "MODIMP/QJM03604").permissions() & fs::perms::owner_exec, fs::perms::none);
    EXPECT_EQ(ReadBytes(target.path() / "MODIMP/libQJM03604_GMI.so"), "gmi");
    EXPECT_EQ(ReadBytes(target.path() / "MODIMP/libdpx_runtime.so.1"), "rt");
    EXPECT_FALSE(fs::exists(target.path() / "MODIMP/notas.txt"));
    EXPECT_FALSE(fs::exists(target.path() / "HQ03604"));
    // Installing again replaces the programs.
    Write(bin.path() / "QJM03604", "#!/bin/sh\nexit 0\n");
    install::InstallPrograms(bin.str(), target.str());
    EXPECT_EQ(ReadBytes(target.path() / "MODIMP/QJM03604"), "#!/bin/sh\nexit 0\n");

    TempDir empty;
    EXPECT_THROW(install::InstallPrograms(empty.str(), target.str()), rt::RuntimeError);
}
