// Connections: opening a file the Jet way (after the check and the lock of
// lock.cpp), the connection's settings, running statements and reading their
// rows, and the engine's errors turned into Jet's.

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>

#include "internal.h"
#include "rt/convert.h"
#include "rt/files.h"
#include "rt/text.h"

namespace db::detail {

// ---- Connection ------------------------------------------------------------

Connection::~Connection() {
    Close();
}

// May run more than once, by hand and then from the destructor: db is nulled, and clearing an
// empty list or an empty lock does nothing. The engine's handle is closed before the lock goes, so
// that others are not let in ahead of the close.
void Connection::Close() {
    if (db) {
        sqlite3_close_v2(db);
        db = nullptr;
    }
    // The files held for an open transaction are released once the
    // connection no longer has them attached, as its own file is.
    held.clear();
    lock.reset();
}

// Close leaves db null, so any later use of the connection ends here with ObjectInvalid instead of
// passing a null handle to the engine.
void Connection::CheckOpen() const {
    if (!db) Fail(err::ObjectInvalid);
}

namespace {

// The engine passes lengths in bytes and promises no terminating zero, hence the views. Indexes
// built with this collation are stored in CompareText's order, so a change of that order would
// leave existing indexes in files wrongly sorted.
int Collate(void*, int la, const void* a, int lb, const void* b) {
    return CompareText(std::string_view(static_cast<const char*>(a), static_cast<size_t>(la)),
                       std::string_view(static_cast<const char*>(b), static_cast<size_t>(lb)));
}

// NULL on either side gives NULL, as SQL's comparisons do, so such a row passes neither LIKE nor
// NOT LIKE. Only the form with two arguments is replaced; LIKE with ESCAPE calls the engine's own
// function with three.
void LikeFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    auto text = [](sqlite3_value* v) {
        // The text must be fetched before the byte count: the fetch may convert a number to UTF-8,
        // and the count then describes the converted form.
        const unsigned char* p = sqlite3_value_text(v);
        return std::string_view(reinterpret_cast<const char*>(p),
                                static_cast<size_t>(sqlite3_value_bytes(v)));
    };
    // X LIKE Y calls like(Y, X).
    sqlite3_result_int(ctx, LikeText(text(argv[1]), text(argv[0])) ? 1 : 0);
}

// The engine calls this while it compiles a statement, not while it runs. A denial makes the
// compile fail with SQLITE_AUTH; the reason left in denied is what FailFromSqlite then reports.
int Authorize(void* data, int action, const char*, const char*, const char* dbName, const char*) {
    auto* c = static_cast<Connection*>(data);
    if (action == SQLITE_ATTACH || action == SQLITE_DETACH) {
        // ATTACH and DETACH pass only while Detach or ExternalScope has raised the flag around its
        // own call, so a statement from a caller cannot attach files by itself.
        if (c->allowAttach) return SQLITE_OK;
        c->denied = err::InvalidOperation;
        return SQLITE_DENY;
    }
    // The name is that of the schema acted on: "main" is the connection's own file. Temporary
    // tables and attached files have other names, so they stay writable on a read-only connection.
    if (!c->readOnly || !dbName || std::strcmp(dbName, "main") != 0) return SQLITE_OK;
    switch (action) {
        case SQLITE_INSERT:
        case SQLITE_UPDATE:
        case SQLITE_DELETE:
        case SQLITE_CREATE_INDEX:
        case SQLITE_CREATE_TABLE:
        case SQLITE_CREATE_TRIGGER:
        case SQLITE_CREATE_VIEW:
        case SQLITE_DROP_INDEX:
        case SQLITE_DROP_TABLE:
        case SQLITE_DROP_TRIGGER:
        case SQLITE_DROP_VIEW:
        case SQLITE_ALTER_TABLE:
        case SQLITE_REINDEX:
        case SQLITE_ANALYZE:
        case SQLITE_CREATE_VTABLE:
        case SQLITE_DROP_VTABLE:
            c->denied = err::ReadOnlyDatabase;
            return SQLITE_DENY;
        default:
            return SQLITE_OK;
    }
}

// The prefix may stand anywhere in the message. "no such table: Orders" with the prefix "no such
// table: " gives "Orders"; a message without the prefix gives nullopt, which callers use as a
// test.
std::optional<std::string> After(const std::string& msg, std::string_view prefix) {
    auto at = msg.find(prefix);
    if (at == std::string::npos) return std::nullopt;
    return msg.substr(at + prefix.size());
}

// Only the opening mark is looked at, and one character is cut from each end: [Orders] gives
// Orders. The size test keeps a lone quote character from being cut.
std::string Unquoted(std::string s) {
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'' || s.front() == '[' || s.front() == '`'))
        s = s.substr(1, s.size() - 2);
    return s;
}

// "main.Orders" and "dpx_ext1.Orders" both give "Orders", since only the first seven characters of
// the alias are compared. Other dots are kept, so "a.b" stays "a.b".
std::string WithoutSchema(const std::string& name) {
    auto dot = name.find('.');
    if (dot != std::string::npos && (name.compare(0, dot, "main") == 0 || name.compare(0, 7, "dpx_ext") == 0))
        return name.substr(dot + 1);
    return name;
}

// Takes "table.column", split at the first dot. It calls the engine directly and answers false on
// any failure, so that a problem here cannot replace the error which FailFromSqlite is busy
// reporting.
bool IsKeyColumn(Connection& c, const std::string& tableDotColumn) {
    auto dot = tableDotColumn.find('.');
    if (dot == std::string::npos) return false;
    std::string table = tableDotColumn.substr(0, dot), column = tableDotColumn.substr(dot + 1);
    sqlite3_stmt* st = nullptr;
    bool key = false;
    if (sqlite3_prepare_v2(c.db, "SELECT pk FROM pragma_table_info(?1) WHERE name = ?2", -1, &st, nullptr) ==
        SQLITE_OK) {
        sqlite3_bind_text(st, 1, table.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, column.c_str(), -1, SQLITE_TRANSIENT);
        // pk is 0 for a column outside the primary key and otherwise its position in the key
        // counted from 1, so the second column of a two-column key counts as well.
        if (sqlite3_step(st) == SQLITE_ROW) key = sqlite3_column_int(st, 0) > 0;
    }
    sqlite3_finalize(st);
    return key;
}

// The message from sqlite3_exec is freed unread because FailFromSqlite takes the same text from
// the handle.
void ExecSimple(Connection& c, const char* sql) {
    char* msg = nullptr;
    int rc = sqlite3_exec(c.db, sql, nullptr, nullptr, &msg);
    sqlite3_free(msg);
    if (rc != SQLITE_OK) FailFromSqlite(c, rc, sql, Kind::Other);
}

}  // namespace

// Does not return: every path ends in Fail, which throws, so the cases need no break. Extended
// codes are tried first, then the primary code in the low byte. SQLITE_CONSTRAINT_UNIQUE, for one,
// is 2067, and 2067 & 0xFF is 19, SQLITE_CONSTRAINT.
void FailFromSqlite(Connection& c, int rc, std::string_view sql, Kind kind) {
    // The message is copied before anything else because IsKeyColumn runs a statement on the same
    // handle, which would replace it.
    std::string msg = c.db ? sqlite3_errmsg(c.db) : sqlite3_errstr(rc);
    std::string detail = msg;
    if (!sql.empty()) detail += " [" + std::string(sql) + "]";
    switch (rc) {
        case SQLITE_CONSTRAINT_UNIQUE:
        case SQLITE_CONSTRAINT_PRIMARYKEY:
            Fail(err::DuplicateKey, {}, detail);
        case SQLITE_CONSTRAINT_NOTNULL: {
            std::string column = After(msg, "NOT NULL constraint failed: ").value_or("");
            // The engine has one code for both cases, while Jet tells a NULL in the primary key
            // from a NULL in a required field. Only the second error names the column.
            if (IsKeyColumn(c, column)) Fail(err::NullInKey, {}, detail);
            Fail(err::NullNotAllowed, column, detail);
        }
        case SQLITE_CONSTRAINT_CHECK: {
            std::string name = After(msg, "CHECK constraint failed: ").value_or("");
            // For a failed CHECK the engine reports the constraint's name, and the prefix in that
            // name selects the Jet error. "dpx_size:City" becomes FieldTooSmall for City; a name
            // with none of the three prefixes is reported whole as a validation rule.
            auto column = [&](std::string_view prefix) -> std::optional<std::string> {
                if (name.rfind(prefix, 0) == 0) return name.substr(prefix.size());
                return std::nullopt;
            };
            if (auto col = column("dpx_size:")) Fail(err::FieldTooSmall, *col, detail);
            if (auto col = column("dpx_type:")) Fail(err::ConversionError, *col, detail);
            if (auto col = column("dpx_range:")) Fail(err::NumericOverflow, *col, detail);
            Fail(err::ValidationRule, name, detail);
        }
        case SQLITE_CONSTRAINT_FOREIGNKEY:
            Fail(err::RelatedRecordRequired, {}, detail);
        default:
            break;
    }
    // Codes without a case of their own above are judged by their primary code, so that all
    // variants of an I/O error, for example, end as DiskOrNetwork.
    switch (rc & 0xFF) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            Fail(err::Locked, {}, detail);
        case SQLITE_READONLY:
            Fail(err::ReadOnlyDatabase, {}, detail);
        case SQLITE_AUTH:
            // denied was set by Authorize during the failed compile and is cleared by each new
            // Statement; 0 means that the refusal did not come with a reason from there.
            Fail(c.denied ? c.denied : err::InvalidOperation, {}, detail);
        case SQLITE_NOTADB:
            Fail(err::UnrecognizedFormat, c.name, detail);
        case SQLITE_CORRUPT:
            Fail(err::Damaged, c.name, detail);
        case SQLITE_INTERRUPT:
            // A non-zero answer from Progress surfaces as this code. overBudget tells a spent
            // budget from an interrupt with another cause.
            Fail(c.overBudget ? err::Canceled : err::Reserved, {}, detail);
        case SQLITE_TOOBIG:
            // With a byte budget set, OpenConnection has lowered the engine's length limit to it,
            // so an oversized value counts as a spent budget.
            Fail(c.byteBudget > 0 ? err::Canceled : err::Reserved, {}, detail);
        case SQLITE_FULL:
            Fail(err::DiskFull, {}, detail);
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
        case SQLITE_PROTOCOL:
            Fail(err::DiskOrNetwork, {}, detail);
        case SQLITE_CONSTRAINT:
            Fail(err::ValidationRule, {}, detail);
        case SQLITE_MISMATCH:
            Fail(err::ConversionError, {}, detail);
        case SQLITE_RANGE:
            Fail(err::InvalidArgument, {}, detail);
        case SQLITE_NOMEM:
            Fail(rt::err::OutOfMemory, {}, detail);
        case SQLITE_ERROR: {
            if (auto name = After(msg, "no such table: "))
                Fail(err::NoSuchTable, WithoutSchema(*name), detail);
            // Jet takes an unknown name in a statement for a parameter without a value. The engine
            // stops at the first such name, so the count reported is 1.
            if (After(msg, "no such column: ")) Fail(err::TooFewParameters, "1", detail);
            if (auto name = After(msg, "no such function: ")) Fail(err::UndefinedFunction, *name, detail);
            auto exists = msg.find(" already exists");
            if (exists != std::string::npos) {
                // In "table Orders already exists" the first blank is at 5 and " already" starts
                // at 12, so 12 - 5 - 1 = 6 characters from position 6 give "Orders".
                auto blank = msg.find(' ');
                std::string name = Unquoted(msg.substr(blank + 1, exists - blank - 1));
                Fail(msg.rfind("table ", 0) == 0 ? err::TableExists : err::ObjectExists, WithoutSchema(name),
                     detail);
            }
            // Whatever general error is left is reported as a syntax error, in the form Jet has
            // for that kind of statement.
            switch (kind) {
                case Kind::Insert:
                    Fail(err::InsertSyntax, {}, detail);
                case Kind::Update:
                    Fail(err::UpdateSyntax, {}, detail);
                case Kind::Select:
                    Fail(err::SelectSyntax, {}, detail);
                case Kind::CreateTable:
                    Fail(err::CreateTableSyntax, {}, detail);
                case Kind::Empty:
                    Fail(err::InvalidStatement, {}, detail);
                default: {
                    std::string text(sql);
                    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
                        text.pop_back();
                    Fail(err::QuerySyntax, text, detail);
                }
            }
        }
        default:
            Fail(err::Reserved, {}, detail);
    }
}

namespace {

// The progress handler runs every this many engine steps.
constexpr int kStepsPerCall = 1000;

// stepsTaken counts calls of this handler, not engine steps, and stepBudget is in the same unit. A
// budget of 3 lets three calls pass and stops at the fourth. A limit of 0 means none, and
// overBudget stays set until the next Statement clears it.
int Progress(void* data) {
    auto* c = static_cast<Connection*>(data);
    ++c->stepsTaken;
    if ((c->stepBudget > 0 && c->stepsTaken > c->stepBudget) ||
        (c->timeLimit.count() > 0 && std::chrono::steady_clock::now() > c->deadline))
        c->overBudget = true;
    return c->overBudget ? 1 : 0;
}

// True when the engine cannot take the file's full path: the path of its
// journal ("-journal" added) must fit the engine's limit of a path name.
bool PathTooLongForEngine(const std::string& hostPath) {
    const sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    if (!vfs) return false;
    std::error_code ec;
    // Both the absolute path and the path with links resolved are measured, and the longer one
    // counts. With a limit of 512, a path of 504 bytes fits with the 8 of "-journal", and one of
    // 505 does not.
    size_t longest = std::filesystem::absolute(hostPath, ec).string().size();
    const std::filesystem::path real = std::filesystem::weakly_canonical(hostPath, ec);
    if (!ec) longest = std::max(longest, real.string().size());
    return longest + std::strlen("-journal") > static_cast<size_t>(vfs->mxPathname);
}

}  // namespace

// The order matters: lock, open, limits, collation and LIKE, authorizer, then the first
// statements. If a step throws, the shared pointer destroys the connection, and Close gives back
// the handle and the lock. The engine keeps the raw pointer for Progress and Authorize, so the
// object must stay at its address while the handle is open.
std::shared_ptr<Connection> OpenConnection(std::string_view name, bool exclusive, bool readOnly, int busyMs,
                                           bool creating, const OpenOptions& options) {
    auto c = std::make_shared<Connection>();
    c->name = std::string(name);
    c->hostPath = rt::HostPathString(name);
    c->exclusive = exclusive;
    c->readOnly = readOnly;
    // Taken before the engine touches the file, so an opening that is refused here never reaches
    // it.
    c->lock = FileLock::Acquire(c->hostPath, exclusive, readOnly, name, !creating);
    // Opened for writing also when read-only is asked (read-only is kept by
    // the authorizer), so that a statement may write into another file
    // named with IN 'path'; SQLite falls back to reading when the file is
    // write-protected. Never SQLITE_OPEN_CREATE: a missing file stays missing.
    int rc = sqlite3_open_v2(c->hostPath.c_str(), &c->db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open can still return a handle, which holds the message and must be closed. The
        // text is copied first, and db is nulled so that Close does not close it again.
        std::string msg = c->db ? sqlite3_errmsg(c->db) : sqlite3_errstr(rc);
        sqlite3_close_v2(c->db);
        c->db = nullptr;
        // The engine gives the same code for a path it cannot hold and for a file it cannot open,
        // so the length is checked before the failure is blamed on another user.
        if ((rc & 0xFF) == SQLITE_CANTOPEN && PathTooLongForEngine(c->hostPath))
            Refuse(DbError::Refusal::PathTooLong, err::InvalidPath, name, std::strerror(ENAMETOOLONG));
        Fail((rc & 0xFF) == SQLITE_CANTOPEN ? err::OpenedExclusively : err::DiskOrNetwork, name, msg);
    }
    // FailFromSqlite depends on this: without extended codes a duplicate key and a missing value
    // would both arrive as plain SQLITE_CONSTRAINT.
    sqlite3_extended_result_codes(c->db, 1);
    sqlite3_busy_timeout(c->db, busyMs);
    // Defensive mode refuses SQL that can damage the file directly, such as writes to the schema
    // table. The second setting lets views and triggers of the file call only functions marked
    // innocuous.
    if (options.untrusted) {
        sqlite3_db_config(c->db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_db_config(c->db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    }
    // Steps are turned into handler calls, rounded up: 2500 steps give (2500 + 999) / 1000 = 3
    // calls. Rounding down would turn a budget below 1000 into 0, which means no limit.
    if (options.stepBudget > 0) c->stepBudget = (options.stepBudget + kStepsPerCall - 1) / kStepsPerCall;
    if (options.timeLimit.count() > 0) c->timeLimit = options.timeLimit;
    if (c->stepBudget > 0 || c->timeLimit.count() > 0)
        sqlite3_progress_handler(c->db, kStepsPerCall, Progress, c.get());
    if (options.byteBudget > 0) {
        // Kept for the running total in RunQuery, while the engine's limit covers a single value.
        // That limit is an int, so the clamp turns a budget of 3000000000 into 2147483647 instead
        // of a negative number, which the engine would ignore.
        c->byteBudget = options.byteBudget;
        // The engine refuses to make any text or blob longer than this.
        sqlite3_limit(c->db, SQLITE_LIMIT_LENGTH,
                      static_cast<int>(std::min<int64_t>(options.byteBudget, std::numeric_limits<int>::max())));
    }
    // Collations and functions belong to the connection, not to the file, so they are registered
    // at each opening and before a statement can touch an index or view that needs them.
    sqlite3_create_collation_v2(c->db, kTextCollation, SQLITE_UTF8, nullptr, Collate, nullptr);
    // Jet's LIKE has no side effects: views of an untrusted schema may use it.
    sqlite3_create_function_v2(c->db, "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                               nullptr, LikeFunction, nullptr, nullptr, nullptr);
    sqlite3_set_authorizer(c->db, Authorize, c.get());
    // Also a setting of the connection that the file does not store. Failure is an error here,
    // because relations would otherwise go unchecked.
    ExecSimple(*c, "PRAGMA foreign_keys = ON");
    // The result is ignored on purpose: a file whose mode cannot be changed now, because it is
    // busy for example, keeps its mode and the opening goes on.
    if (!readOnly) sqlite3_exec(c->db, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
    // Reading the schema tells a database from any other file.
    {
        // sqlite3_open_v2 reads nothing from the file yet, so a file of another format is found
        // out only here, as SQLITE_NOTADB and then UnrecognizedFormat. An empty file passes as an
        // empty database. The block finalizes the statement before the connection is handed out.
        Statement check(*c, "SELECT count(*) FROM sqlite_master", Kind::Select, {});
        check.Step();
    }
    return c;
}

// ---- Statements ------------------------------------------------------------

Statement::Statement(Connection& c, std::string_view text, Kind kind, std::string_view original)
    : c_(c), kind_(kind), original_(original.empty() ? text : original) {
    // Each new Statement clears the refusal reason and restarts the step count and the deadline
    // for the whole connection. The budgets therefore run from the statement compiled last, and
    // time spent between two calls of Step counts too.
    c.CheckOpen();
    c.denied = 0;
    c.stepsTaken = 0;
    c.overBudget = false;
    if (c.timeLimit.count() > 0) c.deadline = std::chrono::steady_clock::now() + c.timeLimit;
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(c.db, text.data(), static_cast<int>(text.size()), &st_, &tail);
    if (rc != SQLITE_OK) {
        // A constructor that throws gets no destructor call, so the statement has to be finalized
        // by hand before each Fail. Finalizing null does nothing.
        sqlite3_finalize(st_);
        st_ = nullptr;
        FailFromSqlite(c, rc, original_, kind);
    }
    // Text with only blanks or comments compiles without an error and without a statement.
    if (!st_) Fail(err::InvalidStatement, {}, "empty statement");
    // The engine compiles the first statement and points tail behind it. "SELECT 1; SELECT 2"
    // leaves " SELECT 2", which is refused rather than silently dropped; a closing semicolon with
    // blanks after it is accepted.
    std::string_view rest(tail, static_cast<size_t>(text.data() + text.size() - tail));
    if (!OnlyBlanks(rest)) {
        sqlite3_finalize(st_);
        st_ = nullptr;
        Fail(err::TextAfterStatement, {}, original_);
    }
}

Statement::~Statement() {
    sqlite3_finalize(st_);
}

// index counts from 1, as the engine does. The type chosen here decides how the value is stored,
// and ReadValue has to be able to read each of these forms back.
void Statement::BindValue(int index, const rt::Variant& v) {
    int rc = SQLITE_OK;
    switch (v.Type()) {
        case rt::VarType::Empty:
        case rt::VarType::Null:
            rc = sqlite3_bind_null(st_, index);
            break;
        case rt::VarType::String:
            // SQLITE_TRANSIENT makes the engine copy the bytes, so the variant, or the local text
            // of the Date case below, may go away before the statement runs.
            rc = sqlite3_bind_text(st_, index, v.Str().data(), static_cast<int>(v.Str().size()),
                                   SQLITE_TRANSIENT);
            break;
        case rt::VarType::Integer:
        case rt::VarType::Long:
        case rt::VarType::Byte:
            rc = sqlite3_bind_int64(st_, index, v.ToLng());
            break;
        case rt::VarType::Boolean:
            // True is stored as 1, not as Basic's -1; on the way back ReadValue takes any number
            // other than 0 for True.
            rc = sqlite3_bind_int(st_, index, v.Bool() ? 1 : 0);
            break;
        case rt::VarType::Single:
        case rt::VarType::Double:
            rc = sqlite3_bind_double(st_, index, v.ToDbl());
            break;
        case rt::VarType::Currency: {
            rt::Currency cur = v.Cur();
            // An amount without a fraction is bound as an integer and so stays exact: 12.00 goes
            // in as 12, while 12.50 goes in as the real 12.5.
            if (cur.raw() % rt::Currency::kScale == 0)
                rc = sqlite3_bind_int64(st_, index, cur.Units());
            else
                rc = sqlite3_bind_double(st_, index, cur.ToDouble());
            break;
        }
        case rt::VarType::Date: {
            std::string text = DateText(v.Dt());
            rc = sqlite3_bind_text(st_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            break;
        }
        default:
            rt::Raise(rt::err::TypeMismatch);
    }
    if (rc != SQLITE_OK) FailFromSqlite(c_, rc, original_, kind_);
}

// The counts must match exactly. With three parameters and one value the error says "2", the
// number still missing. A numbered parameter used twice, such as ?1, needs a single value.
void Statement::Bind(const Params& params) {
    int wanted = sqlite3_bind_parameter_count(st_);
    int given = static_cast<int>(params.size());
    if (given < wanted) Fail(err::TooFewParameters, std::to_string(wanted - given), original_);
    if (given > wanted) Fail(err::InvalidArgument, {}, "more values than parameters: " + original_);
    for (int i = 0; i < given; ++i) BindValue(i + 1, params[static_cast<size_t>(i)]);
}

// True means that a row is ready, and its columns can be read until the next Step. Broken
// constraints and spent budgets show up here rather than at the compile, and FailFromSqlite
// throws, so no return follows.
bool Statement::Step() {
    int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    FailFromSqlite(c_, rc, original_, kind_);
}

namespace {

// Whether the engine detached the file (it refuses while a transaction
// has used it).
bool Detach(Connection& c, const std::string& alias) {
    // The flag is up only for this one call, since Authorize would refuse the DETACH otherwise.
    // Failure is returned and not thrown because the destructor of ExternalScope comes through
    // here.
    c.allowAttach = true;
    const int rc = sqlite3_exec(c.db, ("DETACH DATABASE " + alias).c_str(), nullptr, nullptr, nullptr);
    c.allowAttach = false;
    return rc == SQLITE_OK;
}

// Other database files named by a statement, attached for its run. Inside
// a transaction they stay attached until it ends (Connection::held), and a
// statement naming a held file under the same alias finds it there.
class ExternalScope {
  public:
    ExternalScope(Connection& c, const std::vector<External>& externals) : c_(c) {
        // If one file fails, those attached before it must be let go by hand, as the destructor
        // does not run for an object whose constructor threw.
        try {
            for (const External& e : externals) {
                std::string host = rt::HostPathString(e.path);
                if (Held(e.alias, host)) continue;
                // The lock is taken before the attach and kept next to the alias, so both end
                // together. The file is locked for shared writing whatever the connection's own
                // mode is.
                auto lock = FileLock::Acquire(host, false, false, e.path);
                c_.allowAttach = true;
                {
                    // The path is bound as a value, so quotes in it need no care; the alias goes
                    // into the text as it stands and must be a plain name. The inner block
                    // finalizes the statement before the flag is lowered.
                    Statement st(c_, "ATTACH DATABASE ?1 AS " + e.alias, Kind::Other, {});
                    st.Bind({rt::Variant(host)});
                    st.Step();
                }
                c_.allowAttach = false;
                attached_.push_back({e.alias, std::move(host), std::move(lock)});
            }
        } catch (...) {
            c_.allowAttach = false;
            Release();
            throw;
        }
    }
    ~ExternalScope() { Release(); }

  private:
    // Whether the alias is held for the open transaction on that file. An
    // alias held for another file is given up first when the engine allows
    // it (else the attach that follows fails).
    bool Held(const std::string& alias, const std::string& host) {
        for (auto it = c_.held.begin(); it != c_.held.end(); ++it) {
            if (it->alias != alias) continue;
            if (it->hostPath == host) return true;
            // A file the engine keeps attached keeps its lock too.
            if (Detach(c_, alias)) c_.held.erase(it);
            return false;
        }
        return false;
    }
    void Release() {
        // Autocommit is off inside a transaction, where the engine will not detach a file in use.
        // The entries then move to held with their locks and wait for DetachHeld.
        const bool enTransaccion = c_.db && !sqlite3_get_autocommit(c_.db);
        for (Connection::HeldExternal& a : attached_) {
            if (enTransaccion)
                c_.held.push_back(std::move(a));
            else
                Detach(c_, a.alias);
        }
        attached_.clear();
    }
    Connection& c_;
    std::vector<Connection::HeldExternal> attached_;
};

bool ChangesRows(Kind k) {
    return k == Kind::Insert || k == Kind::Update || k == Kind::Delete;
}

std::optional<rt::Date> ParseStoredDate(const std::string& s) {
    int y = 0, m = 0, d = 0, h = 0, mi = 0, sec = 0, n = 0;
    // %n gives the number of characters read, and 10 means the full form with two-digit month and
    // day. "2024-1-5" stops at 8 and goes to the general parser below, while a full but impossible
    // date such as 2024-02-30 is refused at once.
    if (std::sscanf(s.c_str(), "%4d-%2d-%2d%n", &y, &m, &d, &n) == 3 && n == 10) {
        if (!rt::IsValidCivilDate(y, m, d)) return std::nullopt;
        if (s.size() > 10) {
            int n2 = 0;
            if ((s[10] != ' ' && s[10] != 'T') || std::sscanf(s.c_str() + 11, "%2d:%2d%n", &h, &mi, &n2) != 2)
                return std::nullopt;
            // Seconds are optional and stay 0 when absent: in "2024-03-05 14:30" the rest is empty
            // after n2 = 5. Only two digits are read, so a fraction of a second is dropped.
            const char* rest = s.c_str() + 11 + n2;
            if (*rest == ':') std::sscanf(rest + 1, "%2d", &sec);
            if (h > 23 || mi > 59 || sec > 59) return std::nullopt;
        }
        return rt::Date::FromCivil({y, m, d, h, mi, sec});
    }
    return rt::ParseDate(s);
}

rt::Currency CurrencyOf(double d) {
    char buf[40];
    // to_chars writes the shortest decimal that reads back as the same double, so a stored 0.1 is
    // parsed as exactly 0.1 and not as its binary neighbour. Such text takes at most 24
    // characters; FromDouble serves when Parse refuses it.
    auto r = std::to_chars(buf, buf + sizeof buf, d);
    if (auto c = rt::Currency::Parse(std::string_view(buf, static_cast<size_t>(r.ptr - buf)), '.')) return *c;
    return rt::Currency::FromDouble(d);
}

// Jet's Long has 32 bits. A larger whole number, such as 3000000000, becomes a Double, which is
// exact up to 2^53.
rt::Variant WholeNumber(int64_t v) {
    if (v >= INT32_MIN && v <= INT32_MAX) return rt::Variant(static_cast<int32_t>(v));
    return rt::Variant(static_cast<double>(v));
}

}  // namespace

void DetachHeld(Connection& c) {
    // Meant for the time after the transaction has ended, as the engine refuses to detach before
    // that. The files are detached first and their locks dropped after.
    if (c.db)
        for (const Connection::HeldExternal& a : c.held) Detach(c, a.alias);
    c.held.clear();
}

// A column may hold a value of another storage class than its declared type. The declared type is
// used when the value fits it; otherwise the value comes back in a type that can hold it instead
// of being cut. Type 0, an expression, is read by storage alone.
rt::Variant ReadValue(sqlite3_stmt* st, int col, int type) {
    // Asked before any value is fetched, since fetching text may convert the value and make the
    // storage class unreliable.
    int storage = sqlite3_column_type(st, col);
    if (storage == SQLITE_NULL) return rt::Null;
    // A value that is not NULL but gives no bytes could not be converted:
    // the engine ran out of memory.
    auto text = [&] {
        const unsigned char* p = sqlite3_column_text(st, col);
        if (!p) Fail(rt::err::OutOfMemory);
        return std::string(reinterpret_cast<const char*>(p),
                           static_cast<size_t>(sqlite3_column_bytes(st, col)));
    };
    auto blob = [&] {
        const void* p = sqlite3_column_blob(st, col);
        // The engine gives a null pointer for a blob of length zero, so null is an error only when
        // there are bytes to read.
        const int n = sqlite3_column_bytes(st, col);
        if (!p && n > 0) Fail(rt::err::OutOfMemory);
        return n > 0 ? std::string(static_cast<const char*>(p), static_cast<size_t>(n)) : std::string();
    };
    int64_t i = storage == SQLITE_INTEGER ? sqlite3_column_int64(st, col) : 0;
    double d = storage == SQLITE_FLOAT ? sqlite3_column_double(st, col) : 0.0;
    if (storage == SQLITE_BLOB) return rt::Variant(blob());
    switch (type) {
        case dbText:
        case dbMemo:
        case dbGUID:
            if (storage == SQLITE_FLOAT) return rt::Variant(RealText(d));
            return rt::Variant(text());
        case dbLong:
            if (storage == SQLITE_INTEGER) return WholeNumber(i);
            break;
        case dbInteger:
            // A value outside the declared range is widened: 40000 in an Integer column comes back
            // as a Long, and 300 in a Byte column likewise.
            if (storage == SQLITE_INTEGER && i >= INT16_MIN && i <= INT16_MAX)
                return rt::Variant(static_cast<int16_t>(i));
            if (storage == SQLITE_INTEGER) return WholeNumber(i);
            break;
        case dbByte:
            if (storage == SQLITE_INTEGER && i >= 0 && i <= 255) return rt::Variant(static_cast<uint8_t>(i));
            if (storage == SQLITE_INTEGER) return WholeNumber(i);
            break;
        case dbBoolean:
            if (storage == SQLITE_INTEGER) return rt::Variant(i != 0);
            if (storage == SQLITE_FLOAT) return rt::Variant(d != 0);
            break;
        case dbDouble:
            if (storage == SQLITE_INTEGER) return rt::Variant(static_cast<double>(i));
            break;
        case dbSingle:
            if (storage == SQLITE_INTEGER) return rt::Variant(static_cast<float>(i));
            if (storage == SQLITE_FLOAT) return rt::Variant(static_cast<float>(d));
            break;
        case dbCurrency:
            if (storage == SQLITE_INTEGER) return rt::Variant(rt::Currency::FromUnits(i));
            if (storage == SQLITE_FLOAT) return rt::Variant(CurrencyOf(d));
            // Text that is no amount is not an error: it falls through to the end and is returned
            // as text, and so is a date that cannot be parsed.
            if (auto c = rt::Currency::Parse(text(), '.')) return rt::Variant(*c);
            break;
        case dbDate:
            if (storage == SQLITE_TEXT) {
                if (auto date = ParseStoredDate(text())) return rt::Variant(*date);
            } else if (storage == SQLITE_INTEGER) {
                return rt::Variant(rt::Date(static_cast<double>(i)));
            } else {
                return rt::Variant(rt::Date(d));
            }
            break;
        default:
            break;
    }
    if (storage == SQLITE_INTEGER) return WholeNumber(i);
    if (storage == SQLITE_FLOAT) return rt::Variant(d);
    return rt::Variant(text());
}

void RunAction(Connection& c, std::string_view sql, const Params& params) {
    c.CheckOpen();
    Translation tr = Translate(sql);
    // Procedures are rows of the catalogue and not objects of the engine, so both forms are
    // handled here and never compiled as they stand. They report 0 records.
    if (tr.special == Translation::CreateProcedure) {
        CreateCatalogued(c, tr.procName, tr.procText);
        c.recordsAffected = 0;
        return;
    }
    if (tr.special == Translation::DropProcedure) {
        DropCatalogued(c, tr.procName);
        c.recordsAffected = 0;
        return;
    }
    // Must be declared before the statement: destruction runs in reverse, and the engine refuses
    // to detach a file while a statement on it is still open.
    ExternalScope scope(c, tr.externals);
    Statement st(c, tr.sql, tr.kind, sql);
    // Checked before binding and stepping, so a refused SELECT has not run at all.
    if (sqlite3_column_count(st.get()) > 0 && sqlite3_stmt_readonly(st.get()) && tr.kind == Kind::Select)
        Fail(err::CannotExecuteSelect, {}, std::string(sql));
    st.Bind(params);
    // Rows that a statement may return are thrown away; stepping to the end is what completes the
    // work.
    while (st.Step()) {
    }
    // The engine keeps the count of the last insert, update or delete, so without the test a
    // CREATE TABLE would report the rows of an earlier statement.
    c.recordsAffected = ChangesRows(tr.kind) ? sqlite3_changes(c.db) : 0;
}

const rt::Variant& RecordsetState::Value(int col) const {
    if (closed) Fail(err::ObjectInvalid);
    // An empty result has pos 0 and no rows, so it fails here as well. The column is not checked
    // and must be a valid index.
    if (pos < 0 || pos >= static_cast<long>(rows.size())) Fail(err::NoCurrentRecord);
    return rows[static_cast<size_t>(pos)][static_cast<size_t>(col)];
}

namespace {

int32_t DefaultSize(int type) {
    switch (type) {
        case dbText:
            return 255;
        case dbLong:
        case dbSingle:
            return 4;
        case dbInteger:
            return 2;
        case dbByte:
        case dbBoolean:
            return 1;
        case dbDouble:
        case dbCurrency:
        case dbDate:
            return 8;
        default:
            return 0;
    }
}

// Used for columns without a declared type. ReadValue gives those as Long, Double or String, so
// the default is only a fallback.
int TypeOfValue(const rt::Variant& v) {
    switch (v.Type()) {
        case rt::VarType::Long:
            return dbLong;
        case rt::VarType::Double:
            return dbDouble;
        case rt::VarType::String:
            return dbText;
        default:
            return dbText;
    }
}

}  // namespace

// All rows are read into memory before it returns, so the statement and the external files can be
// released while the recordset lives on.
std::unique_ptr<RecordsetState> RunQuery(Connection& c, std::string_view text, Kind kind,
                                         std::string_view original, const Params& params, bool forwardOnly,
                                         const std::vector<External>& externals) {
    c.CheckOpen();
    ExternalScope scope(c, externals);
    Statement st(c, text, kind, original);
    int n = sqlite3_column_count(st.get());
    // Statements that write or give no columns are refused before the first step, so nothing has
    // been changed.
    if (n == 0 || !sqlite3_stmt_readonly(st.get())) Fail(err::InvalidOperation, {}, std::string(original));
    st.Bind(params);
    auto state = std::make_unique<RecordsetState>();
    state->forwardOnly = forwardOnly;
    std::vector<ColumnType> types(static_cast<size_t>(n));
    std::vector<std::string> names(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const char* decl = sqlite3_column_decltype(st.get(), i);
        types[static_cast<size_t>(i)] = TypeFromDecl(decl ? decl : "");
        const char* name = sqlite3_column_name(st.get(), i);
        names[static_cast<size_t>(i)] = name ? name : "";
    }
    int64_t bytes = 0;
    while (st.Step()) {
        // The row is measured before it is converted, so one that breaks the budget is not copied.
        // Numbers and NULLs count as 8 bytes: a five-letter text and a Long make 13. The sum runs
        // over the whole result.
        if (c.byteBudget > 0) {
            for (int i = 0; i < n; ++i) {
                const int storage = sqlite3_column_type(st.get(), i);
                bytes += storage == SQLITE_TEXT || storage == SQLITE_BLOB ? sqlite3_column_bytes(st.get(), i) : 8;
            }
            if (bytes > c.byteBudget)
                Fail(err::Canceled, {}, "the rows of [" + std::string(original) + "] hold more bytes than allowed");
        }
        std::vector<rt::Variant> row;
        row.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) row.push_back(ReadValue(st.get(), i, types[static_cast<size_t>(i)].type));
        state->rows.push_back(std::move(row));
    }
    for (int i = 0; i < n; ++i) {
        ColumnType ct = types[static_cast<size_t>(i)];
        // Expressions have no declared type, so the first value that is not NULL decides, which is
        // why this waits until the rows are in. A column with only NULLs, or a result without
        // rows, becomes Text of size 255.
        if (ct.type == 0) {
            ct.type = dbText;
            for (const auto& row : state->rows)
                if (!row[static_cast<size_t>(i)].IsNull()) {
                    ct.type = TypeOfValue(row[static_cast<size_t>(i)]);
                    break;
                }
            ct.size = DefaultSize(ct.type);
        }
        // The field keeps a pointer to the state, which lies on the heap and so keeps its address
        // when the unique_ptr is handed to the caller.
        state->fields.Add(Field(names[static_cast<size_t>(i)], ct.type, ct.size, false, state.get(), i));
    }
    state->pos = 0;
    state->visited = state->rows.empty() ? 0 : 1;
    return state;
}

// Compiles without running, so parameters need no values. With no rows to look at, a column of
// undeclared type is given as Text, and the fields have no recordset behind them.
FieldCollection ColumnsOf(Connection& c, std::string_view text, std::string_view original) {
    Statement st(c, text, Kind::Select, original);
    FieldCollection fields;
    int n = sqlite3_column_count(st.get());
    for (int i = 0; i < n; ++i) {
        const char* decl = sqlite3_column_decltype(st.get(), i);
        ColumnType ct = TypeFromDecl(decl ? decl : "");
        if (ct.type == 0) {
            ct.type = dbText;
            ct.size = DefaultSize(dbText);
        }
        const char* name = sqlite3_column_name(st.get(), i);
        fields.Add(Field(name ? name : "", ct.type, ct.size, false, nullptr, i));
    }
    return fields;
}

// ---- Definitions -------------------------------------------------------------

namespace {

std::vector<std::string> Names(Connection& c, const std::string& sql, const std::string& arg = {}) {
    Statement st(c, sql, Kind::Select, {});
    // An empty argument counts as none and is left unbound, which suits the statements without a
    // parameter.
    if (!arg.empty()) st.Bind({rt::Variant(arg)});
    std::vector<std::string> out;
    while (st.Step()) out.push_back(RequiredText(c, st.get(), 0));
    return out;
}

}  // namespace

std::string RequiredText(Connection& c, sqlite3_stmt* st, int col) {
    const unsigned char* p = sqlite3_column_text(st, col);
    if (!p) {
        // Null text has two causes: a column that is really NULL, which the catalogue must not
        // contain, or a conversion that found no memory. The storage class tells them apart.
        if (sqlite3_column_type(st, col) != SQLITE_NULL) Fail(rt::err::OutOfMemory);
        const char* column = sqlite3_column_name(st, col);
        Fail(err::Damaged, c.name,
             std::string("NULL in ") + (column ? column : "a column") + " of the catalogue");
    }
    return std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(sqlite3_column_bytes(st, col)));
}

bool CatalogueExists(Connection& c) {
    return !Names(c, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE",
                  kQueryCatalogue)
                .empty();
}

std::vector<std::string> TableNames(Connection& c) {
    // Leaves out the engine's own tables and the query catalogue. The prefix is compared with
    // substr because LIKE would go through LikeFunction and its pattern rules.
    return Names(c,
                 std::string("SELECT name FROM sqlite_master WHERE type = 'table' AND substr(name, 1, 7) <> "
                             "'sqlite_' AND name <> '") +
                     kQueryCatalogue + "' COLLATE NOCASE ORDER BY name COLLATE " + kTextCollation);
}

std::vector<std::string> QueryNames(Connection& c) {
    std::vector<std::string> names = Names(c, "SELECT name FROM sqlite_master WHERE type = 'view'");
    if (CatalogueExists(c)) {
        auto more = Names(c, std::string("SELECT NAME FROM ") + kQueryCatalogue);
        names.insert(names.end(), more.begin(), more.end());
    }
    // The names come from two sources, so they are sorted together here, with the comparison that
    // also serves as the engine's text collation.
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; });
    return names;
}

// Views are searched first, so a view wins over a catalogued query of the same name. In the
// result, sql is the definition and body is the text to run.
std::unique_ptr<QueryInfo> LoadQuery(Connection& c, std::string_view name) {
    auto info = std::make_unique<QueryInfo>();
    {
        Statement st(c, "SELECT name, sql FROM sqlite_master WHERE type = 'view'", Kind::Select, {});
        while (st.Step()) {
            std::string n = RequiredText(c, st.get(), 0);
            if (!rt::EqualsNoCase(n, name)) continue;
            info->name = n;
            info->sql = ViewBody(RequiredText(c, st.get(), 1));
            info->isView = true;
            // A view is run by selecting from it under its stored spelling, not by running its
            // definition again.
            info->body = "SELECT * FROM " + QuoteName(n);
            return info;
        }
    }
    if (CatalogueExists(c)) {
        Statement st(c, std::string("SELECT NAME, SQL FROM ") + kQueryCatalogue, Kind::Select, {});
        while (st.Step()) {
            std::string n = RequiredText(c, st.get(), 0);
            if (!rt::EqualsNoCase(n, name)) continue;
            info->name = n;
            info->sql = RequiredText(c, st.get(), 1);
            info->isView = false;
            std::string body;
            // The stored text still has its PARAMETERS clause. The split fills params, and the
            // rest becomes the body with the parameters substituted; text without the clause runs
            // as it is.
            if (SplitParameters(info->sql, info->params, body))
                info->body = SubstituteParameters(body, info->params);
            else
                info->body = info->sql;
            return info;
        }
    }
    Fail(err::ItemNotFound, {}, "no query " + std::string(name));
}

void CreateCatalogued(Connection& c, std::string_view name, std::string_view jetText) {
    // Tables and queries share one set of names, compared without case. These checks and the trial
    // compile come before the first write, so a refused query leaves the file as it was.
    for (const std::string& n : TableNames(c))
        if (rt::EqualsNoCase(n, name)) Fail(err::ObjectExists, name);
    for (const std::string& n : QueryNames(c))
        if (rt::EqualsNoCase(n, name)) Fail(err::ObjectExists, name);
    std::vector<ParamDecl> params;
    std::string body;
    if (!SplitParameters(jetText, params, body)) Fail(err::InvalidArgument, {}, "no PARAMETERS clause");
    // The text must compile now, not when it is first opened.
    { Statement check(c, SubstituteParameters(body, params), KindOf(body), body); }
    // The catalogue table is made when the first such query is saved; until then CatalogueExists
    // is false and the other functions skip it.
    if (!CatalogueExists(c)) {
        Translation tr = Translate(std::string("CREATE TABLE ") + kQueryCatalogue +
                                   " ([NAME] TEXT(64) NOT NULL PRIMARY KEY, [SQL] MEMO NOT NULL)");
        Statement st(c, tr.sql, Kind::CreateTable, {});
        st.Step();
    }
    Statement st(c, std::string("INSERT INTO ") + kQueryCatalogue + " (NAME, SQL) VALUES (?1, ?2)",
                 Kind::Insert, {});
    // The full text is stored, clause included, because LoadQuery has to find the parameters
    // again.
    st.Bind({rt::Variant(std::string(name)), rt::Variant(std::string(jetText))});
    st.Step();
}

void DropCatalogued(Connection& c, std::string_view name) {
    // Without this test the DELETE would fail with a missing table instead of a missing query.
    if (!CatalogueExists(c)) Fail(err::ItemNotFound, {}, "no query " + std::string(name));
    Statement st(c, std::string("DELETE FROM ") + kQueryCatalogue + " WHERE NAME = ?1", Kind::Delete, {});
    st.Bind({rt::Variant(std::string(name))});
    st.Step();
    // A DELETE that matches nothing is a success for the engine, so the count of changed rows is
    // what shows that the name was unknown.
    if (sqlite3_changes(c.db) == 0) Fail(err::ItemNotFound, {}, "no query " + std::string(name));
}

}  // namespace db::detail
