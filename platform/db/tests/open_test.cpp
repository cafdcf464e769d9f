#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "db/db.h"
#include "db_fixture.h"

namespace fs = std::filesystem;
using dbtest::ErrorOf;

namespace {

const char* kScript = "CREATE TABLE [T] ([K] TEXT(10) NOT NULL PRIMARY KEY, [N] LONG);";

// The helper program in a process of its own, talking through pipes.
class Helper {
  public:
    Helper(const std::string& path, bool exclusive, bool readOnly, bool hold) {
        int in[2], out[2];
        // Close-on-exec, so that no other helper inherits these ends.
        EXPECT_EQ(pipe2(in, O_CLOEXEC), 0);
        EXPECT_EQ(pipe2(out, O_CLOEXEC), 0);
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            close(in[1]);
            close(out[0]);
            execl(DB_LOCK_HELPER, DB_LOCK_HELPER, path.c_str(), exclusive ? "1" : "0", readOnly ? "1" : "0",
                  hold ? "hold" : "try", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        toChild_ = in[1];
        fromChild_ = out[0];
    }
    ~Helper() { Finish(); }
    // The helper's first line: "OPEN" or "ERR <number>".
    std::string Answer() {
        std::string line;
        char c;
        while (read(fromChild_, &c, 1) == 1 && c != '\n') line.push_back(c);
        return line;
    }
    void Finish() {
        if (pid_ <= 0) return;
        close(toChild_);
        close(fromChild_);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }

  private:
    pid_t pid_ = -1;
    int toChild_ = -1, fromChild_ = -1;
};

TEST(OpenDatabase, AMissingFileIsNeverCreated) {
    dpx::test::TempDir dir;
    const std::string path = dir.file("NOESTA.MDB");
    std::string description;
    for (bool exclusive : {false, true})
        for (bool readOnly : {false, true}) {
            EXPECT_EQ(ErrorOf([&] { db::OpenDatabase(path, exclusive, readOnly); }), db::err::FileNotFound);
            EXPECT_FALSE(fs::exists(path));
        }
    EXPECT_EQ(dbtest::DescriptionOf([&] { db::OpenDatabase(path); }),
              "No se encuentra el archivo '" + path + "'.");
    EXPECT_EQ(ErrorOf([&] { db::OpenDatabase(dir.file("NOCARPETA/X.MDB")); }), db::err::InvalidPath);
    EXPECT_FALSE(fs::exists(dir.file("NOCARPETA")));
}

TEST(OpenDatabase, AFileThatIsNoDatabaseIsRefused) {
    dpx::test::TempDir dir;
    dpx::test::WriteBytes(dir.file("VACIO.MDB"), "");
    dpx::test::WriteBytes(dir.file("TEXTO.MDB"), "esto no es una base de datos, aunque sea largo\r\n");
    EXPECT_EQ(ErrorOf([&] { db::OpenDatabase(dir.file("VACIO.MDB")); }), db::err::UnrecognizedFormat);
    EXPECT_EQ(ErrorOf([&] { db::OpenDatabase(dir.file("TEXTO.MDB"), false, true); }),
              db::err::UnrecognizedFormat);
    EXPECT_EQ(dpx::test::ReadBytes(dir.file("VACIO.MDB")), "");
}

TEST(OpenDatabase, ReadOnlyRefusesEveryChange) {
    dbtest::ScratchDb s(kScript + std::string("INSERT INTO [T] VALUES ('A', 1);"));
    auto d = s.Open(false, true);
    EXPECT_EQ(ErrorOf([&] { d->Execute("INSERT INTO [T] ([K], [N]) VALUES ('B', 2)", db::dbFailOnError); }),
              db::err::ReadOnlyDatabase);
    EXPECT_EQ(ErrorOf([&] { d->Execute("DELETE FROM [T]"); }), db::err::ReadOnlyDatabase);
    EXPECT_EQ(ErrorOf([&] { d->Execute("CREATE TABLE [U] ([X] LONG)"); }), db::err::ReadOnlyDatabase);
    EXPECT_EQ(ErrorOf([&] { d->CreateQueryDef("Q", "SELECT * FROM [T]"); }), db::err::ReadOnlyDatabase);
    EXPECT_EQ(dbtest::Count(*d, "T"), 1);
}

TEST(OpenDatabase, ExclusiveAndSharedOpensInOneProcess) {
    dbtest::ScratchDb s(kScript);
    {
        auto shared = s.Open();
        EXPECT_EQ(ErrorOf([&] { s.Open(true); }), db::err::FileInUse);
        auto another = s.Open(false, true);  // shared opens go together
        another->Close();
    }
    {
        auto exclusive = s.Open(true);
        EXPECT_EQ(ErrorOf([&] { s.Open(); }), db::err::OpenedExclusively);
        EXPECT_EQ(ErrorOf([&] { s.Open(false, true); }), db::err::OpenedExclusively);
        EXPECT_EQ(ErrorOf([&] { s.Open(true, true); }), db::err::FileInUse);
        exclusive->Close();
        exclusive->Close();  // harmless
        auto again = s.Open(true);
        EXPECT_TRUE(again->Exclusive());
    }
    // Everything released: both kinds open again.
    s.Open(true)->Close();
    s.Open()->Close();
}

TEST(OpenDatabase, ExclusiveAndSharedOpensAcrossProcesses) {
    dbtest::ScratchDb s(kScript);
    {
        // Another process holds the file exclusively: a shared open is refused.
        Helper holder(s.path, true, false, true);
        ASSERT_EQ(holder.Answer(), "OPEN");
        EXPECT_EQ(ErrorOf([&] { s.Open(); }), db::err::OpenedExclusively);
        EXPECT_EQ(ErrorOf([&] { s.Open(false, true); }), db::err::OpenedExclusively);
        holder.Finish();
        s.Open()->Close();
    }
    {
        // This process holds it shared: the other's exclusive open is refused,
        // its shared open is not.
        auto shared = s.Open();
        Helper exclusive(s.path, true, false, false);
        EXPECT_EQ(exclusive.Answer(), "ERR 3045");
        Helper alsoShared(s.path, false, true, false);
        EXPECT_EQ(alsoShared.Answer(), "OPEN");
        // The helper closes the database after its answer: wait for it, or
        // the exclusive open below may still meet its shared open.
        alsoShared.Finish();
        shared->Close();
        Helper afterwards(s.path, true, false, false);
        EXPECT_EQ(afterwards.Answer(), "OPEN");
    }
}

// The lock binds the file, not the name it was opened by: another spelling,
// a symbolic link and a hard link to the file are all held off alike, in
// this process and in another.
TEST(OpenDatabase, AnExclusiveOpenHoldsAgainstEveryPathToTheFile) {
    dbtest::ScratchDb s(kScript);
    const fs::path folder = fs::path(s.path).parent_path();
    fs::create_symlink(s.path, folder / "ENLACE.MDB");
    fs::create_hard_link(s.path, folder / "DURO.MDB");
    fs::create_directory(folder / "sub");
    const std::string others[] = {(folder / "ENLACE.MDB").string(), (folder / "DURO.MDB").string(),
                                  (folder / "sub" / ".." / "TEST.MDB").string()};
    for (const std::string& other : others) {
        SCOPED_TRACE(other);
        {
            auto exclusive = s.Open(true);
            EXPECT_EQ(ErrorOf([&] { db::OpenDatabase(other); }), db::err::OpenedExclusively);
            EXPECT_EQ(ErrorOf([&] { db::OpenDatabase(other, true); }), db::err::FileInUse);
            Helper elsewhere(other, false, true, false);
            EXPECT_EQ(elsewhere.Answer(), "ERR 3051");
        }
        {
            auto shared = db::OpenDatabase(other, false, true);
            EXPECT_EQ(ErrorOf([&] { s.Open(true); }), db::err::FileInUse);
            Helper elsewhere(s.path, true, false, false);
            EXPECT_EQ(elsewhere.Answer(), "ERR 3045");
        }
        {
            Helper holder(other, true, false, true);
            ASSERT_EQ(holder.Answer(), "OPEN");
            EXPECT_EQ(ErrorOf([&] { s.Open(false, true); }), db::err::OpenedExclusively);
        }
        // Released: every path opens again.
        db::OpenDatabase(other, true)->Close();
        s.Open(true)->Close();
    }
}

TEST(OpenDatabase, AClosedDatabaseRefusesWork) {
    dbtest::ScratchDb s(kScript);
    auto d = s.Open();
    d->Close();
    EXPECT_FALSE(d->IsOpen());
    EXPECT_EQ(ErrorOf([&] { d->Execute("DELETE FROM [T]"); }), db::err::ObjectInvalid);
    EXPECT_EQ(ErrorOf([&] { d->OpenRecordset("SELECT * FROM [T]"); }), db::err::ObjectInvalid);
    EXPECT_EQ(ErrorOf([&] { d->TableDefs(); }), db::err::ObjectInvalid);
}

// A refused open tells its cause: another open holding the file, a file the
// open needs to write and may not, a path longer than the system or the
// engine takes; any other failure tells none.
TEST(OpenDatabase, ARefusedOpenTellsItsCause) {
    const auto causa = [](const std::function<void()>& abrir) -> std::string {
        try {
            abrir();
        } catch (const db::DbError& e) {
            const char* nombres[] = {"none", "held", "read-only", "path too long"};
            return std::to_string(e.number()) + " " + nombres[static_cast<int>(e.refusal())];
        }
        return "opened";
    };
    dbtest::ScratchDb s(kScript);
    {
        Helper holder(s.path, true, false, true);
        ASSERT_EQ(holder.Answer(), "OPEN");
        EXPECT_EQ(causa([&] { s.Open(true, true); }), "3045 held");
        EXPECT_EQ(causa([&] { s.Open(false, true); }), "3051 held");
    }
    {
        auto exclusive = s.Open(true);
        EXPECT_EQ(causa([&] { s.Open(true, true); }), "3045 held");
        EXPECT_EQ(causa([&] { s.Open(); }), "3051 held");
    }
    // A file that may not be written: an exclusive open needs to.
    ::chmod(s.path.c_str(), 0444);
    EXPECT_EQ(dpx::test::AsUnprivilegedUser(s.dir.path(), [&] { return causa([&] { s.Open(true, true); }); }),
              "3051 read-only");
    EXPECT_EQ(dpx::test::AsUnprivilegedUser(s.dir.path(),
                                            [&] { return causa([&] { s.Open(false, true)->Close(); }); }),
              "opened");
    ::chmod(s.path.c_str(), 0644);
    // Paths longer than the engine's limit, and than the system's.
    fs::path hondo = s.dir.path();
    while (hondo.string().size() < 520) hondo /= std::string(100, 'd');
    fs::create_directories(hondo);
    fs::copy_file(s.path, hondo / "TEST.MDB");
    const std::string demasiado = (s.dir.path() / (std::string(256, 'n') + ".MDB")).string();
    for (const std::string& ruta : {(hondo / "TEST.MDB").string(), demasiado}) {
        SCOPED_TRACE(ruta.size());
        EXPECT_EQ(causa([&] { db::OpenDatabase(ruta, true, true); }), "3044 path too long");
        EXPECT_EQ(causa([&] { db::OpenDatabase(ruta); }), "3044 path too long");
    }
    EXPECT_EQ(causa([&] { db::OpenDatabase(s.dir.file("NOESTA.MDB"), true, true); }), "3024 none");
}

TEST(CreateDatabaseFromScript, RefusesAnExistingFileAndLeavesNothingOfAFailedScript) {
    dbtest::ScratchDb s(kScript);
    EXPECT_EQ(ErrorOf([&] { db::CreateDatabaseFromScript(s.path, kScript); }), db::err::DatabaseExists);
    EXPECT_EQ(s.Open()->TableDefs().Count(), 1);

    const std::string other = s.dir.file("MALO.MDB");
    int number = ErrorOf([&] {
        db::CreateDatabaseFromScript(other, std::string(kScript) +
                                                "INSERT INTO [T] VALUES ('A', 1);"
                                                "INSERT INTO [T] VALUES ('a', 2);");
    });
    EXPECT_EQ(number, db::err::DuplicateKey);
    EXPECT_FALSE(fs::exists(other));
    EXPECT_EQ(ErrorOf([&] { db::CreateDatabaseFromScript(s.dir.file("NO/X.MDB"), kScript); }),
              db::err::InvalidPath);
}

TEST(CreateDatabaseFromScript, TheFileIsARollbackJournalDatabase) {
    dbtest::ScratchDb s(kScript);
    auto d = s.Open();
    d->Execute("INSERT INTO [T] ([K], [N]) VALUES ('X', 1)", db::dbFailOnError);
    EXPECT_FALSE(fs::exists(s.path + "-wal"));
    d->Close();
    // Bytes 18 and 19 of the header: 1 for a rollback journal, 2 for WAL.
    const std::string header = dpx::test::ReadBytes(s.path).substr(0, 20);
    EXPECT_EQ(header[18], 1);
    EXPECT_EQ(header[19], 1);
}

}  // namespace

namespace {

// A file from outside opened as untrusted: its views may not reach what has
// effects beyond their rows, and a statement that runs past its budget
// stops instead of running for ever.
TEST(OpenDatabase, AnUntrustedFileIsReadDefensivelyAndWithinABudget) {
    dpx::test::TempDir dir;
    const std::string path = dir.file("outside.mdb");
    db::CreateDatabaseFromScript(path,
                                 "CREATE TABLE [T] ([K] TEXT(10) NOT NULL PRIMARY KEY);"
                                 "INSERT INTO [T] ([K]) VALUES ('Peña');"
                                 "CREATE VIEW [ENDLESS] AS WITH RECURSIVE C(N) AS (SELECT 1 UNION ALL SELECT "
                                 "N + 1 FROM C) SELECT N FROM C;"
                                 "CREATE VIEW [SCHEMA_OF_T] AS SELECT * FROM pragma_table_info('T');"
                                 "CREATE VIEW [LIKE_T] AS SELECT [K] FROM [T] WHERE [K] LIKE 'PE*';"
                                 "CREATE VIEW [FIRST_ROWS] AS WITH RECURSIVE C(N) AS (SELECT 1 UNION ALL "
                                 "SELECT N + 1 FROM C WHERE N < 10) "
                                 "SELECT N FROM C;");
    db::OpenOptions options;
    options.untrusted = true;
    options.stepBudget = 1'000'000;
    db::DatabasePtr base = db::OpenDatabase(path, false, true, options);
    EXPECT_EQ(ErrorOf([&] { dbtest::Column(*base, "SELECT * FROM [ENDLESS]"); }), db::err::Canceled);
    EXPECT_NE(ErrorOf([&] { dbtest::Column(*base, "SELECT * FROM [SCHEMA_OF_T]"); }), 0);
    // What stays within the budget and uses only harmless functions reads as
    // ever, also after a statement that was stopped.
    EXPECT_EQ(dbtest::Column(*base, "SELECT * FROM [LIKE_T]"), (std::vector<std::string>{"Peña"}));
    EXPECT_EQ(dbtest::Column(*base, "SELECT COUNT(*) FROM [FIRST_ROWS]"), (std::vector<std::string>{"10"}));
    base->Close();

    // Opened as ever, the same file trusts its views.
    db::DatabasePtr trusted = db::OpenDatabase(path, false, true);
    EXPECT_EQ(dbtest::Column(*trusted, "SELECT COUNT(*) FROM [SCHEMA_OF_T]"),
              (std::vector<std::string>{"1"}));
    trusted->Close();
}

}  // namespace

namespace {

// A statement of an untrusted file also stops when it runs past its time,
// however few its steps, or when its rows, or any one text the engine makes
// for it, hold more bytes than allowed; within the budgets it reads as ever.
TEST(OpenDatabase, AnUntrustedFileIsReadWithinTimeAndBytes) {
    dpx::test::TempDir dir;
    const std::string path = dir.file("outside.mdb");
    db::CreateDatabaseFromScript(path,
                                 "CREATE TABLE [T] ([K] LONG NOT NULL PRIMARY KEY, [V] MEMO);"
                                 "INSERT INTO [T] ([K], [V]) VALUES (1, '" + std::string(3000, 'a') + "');"
                                 "INSERT INTO [T] ([K], [V]) VALUES (2, '" + std::string(3000, 'b') + "');"
                                 "CREATE VIEW [ENDLESS] AS WITH RECURSIVE C(N) AS (SELECT 1 UNION ALL SELECT "
                                 "N + 1 FROM C) SELECT N FROM C;"
                                 "CREATE VIEW [WIDE] AS SELECT length(replace(hex(zeroblob(10000)), '0', 'ab')) AS [L];");
    using namespace std::chrono_literals;
    const struct {
        const char* caso;
        std::chrono::microseconds timeLimit;
        int64_t byteBudget;
        const char* sql;
        int error;
    } cases[] = {
        {"endless, with a time limit only", 1000us, 0, "SELECT * FROM [ENDLESS]", db::err::Canceled},
        {"two rows over the bytes", 0us, 5000, "SELECT [V] FROM [T]", db::err::Canceled},
        {"one stored text over the bytes, the rows short", 0us, 2000, "SELECT substr([V], 1, 5) FROM [T]",
         db::err::Canceled},
        {"a text the view builds over the bytes", 0us, 20000, "SELECT * FROM [WIDE]", db::err::Canceled},
        {"two rows within the bytes", 0us, 7000, "SELECT [V] FROM [T]", 0},
        {"a text the view builds within the bytes", 60s, 60000, "SELECT * FROM [WIDE]", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caso);
        db::OpenOptions options;
        options.untrusted = true;
        options.timeLimit = c.timeLimit;
        options.byteBudget = c.byteBudget;
        db::DatabasePtr base = db::OpenDatabase(path, false, true, options);
        EXPECT_EQ(ErrorOf([&] { dbtest::Column(*base, c.sql); }), c.error);
        // A stopped statement leaves the connection as it was.
        EXPECT_EQ(dbtest::Column(*base, "SELECT COUNT(*) FROM [T]"), (std::vector<std::string>{"2"}));
        base->Close();
    }
}

}  // namespace
