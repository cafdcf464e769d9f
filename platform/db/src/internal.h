#pragma once
// Pieces of the database layer shared by its sources.

#include <sqlite3.h>

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "db/db.h"

namespace db::detail {

// ---- Errors ----------------------------------------------------------------

// The description of a number with its name filled in ("" leaves it out).
std::string Describe(int number, std::string_view arg = {});
[[noreturn]] void Fail(int number, std::string_view arg = {}, std::string detail = {});
// An open refused for the cause given.
[[noreturn]] void Refuse(DbError::Refusal refusal, int number, std::string_view arg, std::string detail);

// ---- Types -----------------------------------------------------------------

struct ColumnType {
    int type = 0;  // 0: no declared type
    int32_t size = 0;
    bool sized = false;  // the size was written, TEXT(n)
};
// The DAO type of a declared type ("TEXT(10)", "LONG", "MEMO TEXT", ...).
ColumnType TypeFromDecl(std::string_view decl);
bool IsTextType(int type);

// ---- SQL text --------------------------------------------------------------

enum class Kind { Empty, Other, Select, Insert, Update, Delete, CreateTable, Create, Drop };

struct External {
    std::string alias;
    std::string path;  // as written in the statement
};

struct Translation {
    std::string sql;
    Kind kind = Kind::Other;
    std::vector<External> externals;
    enum Special { None, CreateProcedure, DropProcedure } special = None;
    std::string procName;
    std::string procText;  // "PARAMETERS ...;\nSELECT ..."
};

// Turns the Jet SQL of one statement into SQLite's (see db.h).
Translation Translate(std::string_view sql);
Kind KindOf(std::string_view sql);

struct ParamDecl {
    std::string name;
    int type = dbText;
    int32_t size = 0;
};
// Splits "PARAMETERS a Text, b Long; SELECT ..." into its declarations and
// the rest; false when the text does not start with PARAMETERS.
bool SplitParameters(std::string_view jetText, std::vector<ParamDecl>& params, std::string& body);
// The body with every parameter name replaced by ?1, ?2 ... (its position).
std::string SubstituteParameters(std::string_view body, const std::vector<ParamDecl>& params);
// The statements of a script.
std::vector<std::string> SplitScript(std::string_view text);
// True when only blanks, comments and ";" remain.
bool OnlyBlanks(std::string_view tail);
// "name" for SQLite, with inner quotes doubled.
std::string QuoteName(std::string_view name);
// The SELECT of a "CREATE VIEW name AS SELECT ..." text.
std::string ViewBody(std::string_view createSql);

// ---- Connection ------------------------------------------------------------

// The lock of a database file (see db.h and lock.cpp), held on the file
// itself so that every path to it is bound.
class FileLock {
  public:
    // Checks that the file is there (3024, or 3044 when its folder is
    // missing) and, with `checkFormat`, that it is a database (3343); then
    // takes the lock: 3045 for an exclusive open while another holds the
    // file, 3051 for any open while another holds it exclusively (or when
    // it cannot be locked, or, for an exclusive open, written), 3044 for a
    // path too long. A read-only shared open of a file that cannot be locked
    // goes ahead unlocked.
    static std::unique_ptr<FileLock> Acquire(const std::string& hostPath, bool exclusive, bool readOnly,
                                             std::string_view displayName, bool checkFormat = true);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    struct File;

  private:
    FileLock(std::shared_ptr<File> file, bool exclusive);
    std::shared_ptr<File> file_;
    bool exclusive_;
};

struct Connection {
    sqlite3* db = nullptr;
    std::string name;
    std::string hostPath;
    bool exclusive = false;
    bool readOnly = false;
    std::unique_ptr<FileLock> lock;
    int32_t recordsAffected = 0;
    // Set while the layer attaches another file itself.
    bool allowAttach = false;
    // What the authorizer refused last: 3027 or 3219.
    int denied = 0;
    // A transaction begun with Database::BeginTrans is open.
    bool transaction = false;
    // The step budget of one statement, in calls of the progress handler
    // (0 none), and the calls the running statement has taken.
    int64_t stepBudget = 0;
    int64_t stepsTaken = 0;
    // The wall time one statement may take (0 none) and the moment the
    // running one must end by.
    std::chrono::microseconds timeLimit{0};
    std::chrono::steady_clock::time_point deadline;
    // The bytes the rows of one statement may hold (0 none).
    int64_t byteBudget = 0;
    // The running statement was stopped for running past a budget.
    bool overBudget = false;
    // Other files a statement attached while a transaction was open: the
    // engine cannot detach them before the transaction ends, so they stay
    // attached (and locked) until then and later statements of the same
    // transaction use them again (DetachHeld).
    struct HeldExternal {
        std::string alias;
        std::string hostPath;
        std::unique_ptr<FileLock> lock;
    };
    std::vector<HeldExternal> held;

    ~Connection();
    void Close();
    void CheckOpen() const;
};

// Detaches the files held for a transaction that has ended and releases
// their locks.
void DetachHeld(Connection& c);

std::shared_ptr<Connection> OpenConnection(std::string_view name, bool exclusive, bool readOnly, int busyMs,
                                           bool creating = false, const OpenOptions& options = {});

// Raises the Jet error of a failed SQLite call.
[[noreturn]] void FailFromSqlite(Connection& c, int rc, std::string_view sql, Kind kind);

// A prepared statement, finalized with the object.
class Statement {
  public:
    Statement(Connection& c, std::string_view sqliteText, Kind kind, std::string_view original);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return st_; }
    void Bind(const Params& params);
    void BindValue(int index, const rt::Variant& v);
    // sqlite3_step, raising on failure; true when a row is there.
    bool Step();

  private:
    Connection& c_;
    sqlite3_stmt* st_ = nullptr;
    Kind kind_;
    std::string original_;
};

// Runs an action statement, or a select into a snapshot.
void RunAction(Connection& c, std::string_view sql, const Params& params);
std::unique_ptr<RecordsetState> RunQuery(Connection& c, std::string_view sqliteText, Kind kind,
                                         std::string_view original, const Params& params, bool forwardOnly,
                                         const std::vector<External>& externals = {});

// The value of a column by its DAO type (0: by the stored value).
rt::Variant ReadValue(sqlite3_stmt* st, int col, int type);
// The text of a column that the layer itself needs (a name or a statement of
// the schema or of the query catalogue). A NULL there is a damaged file
// (3049 with the database's name), never an exception of another kind.
std::string RequiredText(Connection& c, sqlite3_stmt* st, int col);

struct RecordsetState {
    FieldCollection fields;
    std::vector<std::vector<rt::Variant>> rows;
    long pos = 0;
    long visited = 0;  // records visited so far
    bool forwardOnly = true;
    bool closed = false;
    const rt::Variant& Value(int col) const;
};

struct QueryInfo {
    std::string name;
    std::string sql;  // the Jet text
    bool isView = true;
    std::vector<ParamDecl> params;
    std::string body;  // the SQLite text, parameters as ?1, ?2 ...
};

std::unique_ptr<QueryInfo> LoadQuery(Connection& c, std::string_view name);
std::vector<std::string> TableNames(Connection& c);
std::vector<std::string> QueryNames(Connection& c);
bool CatalogueExists(Connection& c);
void CreateCatalogued(Connection& c, std::string_view name, std::string_view jetText);
void DropCatalogued(Connection& c, std::string_view name);
// The columns a statement would give (names and declared types), unrun.
FieldCollection ColumnsOf(Connection& c, std::string_view sqliteText, std::string_view original);

// Date <-> the stored text.
std::string DateText(rt::Date d);

}  // namespace db::detail
