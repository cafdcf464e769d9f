#pragma once
// The database object model the system is written against (engine, database,
// recordset, table and query definitions, fields, parameters), with the
// behaviour of the Jet engine, over SQLite.
//
// Opening. One engine per process (Engine()). OpenDatabase never creates a
// missing file (3024, or 3044 when its folder is missing); a file that is no
// database, or is empty, fails with 3343. Shared, exclusive and read-only
// opens are enforced across processes, and between two opens in one process,
// with an advisory lock (open-file-description lock) held on the database
// file itself, so that every path to the file is bound alike (another
// spelling, a symbolic or a hard link). A shared open holds a read lock and an
// exclusive open a write lock, so an exclusive open is refused while any
// other open holds the file (3045), and a shared open while another holds it
// exclusively (3051). An exclusive open needs write access to the file
// (3051). A path longer than the system or the engine takes fails with 3044.
// DbError::refusal() tells these causes apart. A read-only shared open of a
// file that cannot be locked (a file system that keeps no locks) goes ahead
// unlocked. Paths
// may be Windows paths ("C:\DPX\X.MDB", App path + "\HQ036W04.MDB"): they are
// mapped with rt::HostPath, also a path written into a statement.
//
// Every connection: rollback journal (journal_mode DELETE, never WAL, since a
// database may sit in a shared network folder), a busy timeout (5 s unless
// set), foreign keys enforced, and the text collation below registered.
// Writes to a read-only database fail with 3027.
//
// Text. The collation JETNOCASE compares texts the way Jet's general sort
// order does: without regard to case over Latin-1 ("peña" = "PEÑA"), accents
// sorted next to their letter and "ñ" between "n" and "o"; two texts are equal
// exactly when rt::FoldKey gives the same key. Text columns created through
// this layer declare it, so comparison, ORDER BY, DISTINCT, GROUP BY and
// unique keys all ignore case. LIKE is Jet's: "*" any run, "?" one character,
// "#" one digit, "[abc]" / "[!abc]" a character class, case ignored.
//
// SQL. The Jet SQL the system writes runs as it is: bracketed names [T],
// apostrophe-quoted texts with doubled apostrophes, NULL, DISTINCT, ORDER BY
// ... ASC/DESC, views as stored queries, and a table in another database file
// written `[T] IN 'path'` (in INSERT INTO ... IN 'path' SELECT ..., in FROM
// and in subqueries; the other file is opened shared for the statement,
// with the same checks as OpenDatabase). Text after the end of a statement
// fails with 3142, so one call runs one statement. Statements the program
// writes by hand take their outside values as `?` parameters (the overloads
// with Params), so a value never changes what a statement does; a statement
// with more placeholders than values fails with 3061.
//
// Definitions (CREATE TABLE through Execute, ExecuteScript or
// CreateDatabaseFromScript) take Jet's type names: TEXT(n)/CHAR(n)/VARCHAR(n)
// (text of at most n characters, 255 without a size), MEMO/LONGTEXT, LONG/
// INTEGER/INT, SHORT/SMALLINT, BYTE, DOUBLE/FLOAT/NUMBER, SINGLE/REAL,
// CURRENCY/MONEY, DATETIME/DATE, BIT/YESNO/LOGICAL/BOOLEAN. They are kept as
// declared types (Field::Type() reads them back) and enforced as Jet does: a
// text column gets the JETNOCASE collation and its size limit (3163), a
// number column refuses a text that is no number (3421), primary-key columns
// refuse Null (3058), NOT NULL columns refuse Null (3314), and a duplicate in
// a unique index or primary key fails with 3022.
//
// Stored queries. A query without parameters is a view (CREATE VIEW). A query
// with parameters cannot be a view; its Jet text ("PARAMETERS [p] Text(9),
// [q] Long; SELECT ... WHERE X = [p] ...") is kept in the catalogue table
// DPX_QUERYDEFS (NAME, SQL) inside the database file, which TableDefs does not
// list. Such a query is made with Database::CreateQueryDef, or in a script
// with Jet's DDL `CREATE PROCEDURE [name] ([p] TEXT(9), [q] LONG) AS SELECT
// ...` (removed with DROP PROCEDURE). Opening it binds the parameters' values
// (converted to their declared types) in place of their names in the text;
// a parameter is therefore named unlike every column ([pNIF], not [NIF]).
// QueryDefs lists views and catalogued queries alike.
//
// Values. Field::Value() gives an rt::Variant by the column's declared type:
// String (text, memo), Long, Integer, Byte, Double, Single, Currency (exact,
// from the stored number rounded to four decimals), Date (stored as text
// "YYYY-MM-DD[ HH:MM:SS]"), Boolean (stored 0/1), Null. Expression columns
// without a declared type give Long, Double or String by the stored value.
// Field::Text() gives the text form the system reads rows with (TextForm).
// Values bound to parameters are stored the same way (a Currency as its
// number, a Date as its text, a Boolean as 0/1, Empty and Null as NULL).
//
// Errors. Every failure raises db::DbError, an rt::RuntimeError carrying Jet's
// error number and a Spanish description, with the engine's own message as
// detail(). ErrorText(number) gives the description of a number alone.
//
// Differences from DAO worth knowing: Execute reports every failure whether or
// not dbFailOnError is given (a failing statement is always undone as a
// whole; DAO without the option would skip failing rows silently); recordsets
// are read-only snapshots read in full when opened, so no cursor or database
// lock outlives OpenRecordset.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rt/error.h"
#include "rt/object.h"
#include "rt/variant.h"

namespace db {

// ---- Constants, by their DAO names and values -----------------------------

// Recordset types.
inline constexpr int dbOpenTable = 1;
inline constexpr int dbOpenDynaset = 2;
inline constexpr int dbOpenSnapshot = 4;
inline constexpr int dbOpenForwardOnly = 8;
// Recordset and Execute options.
inline constexpr int dbReadOnly = 4;
inline constexpr int dbFailOnError = 128;
inline constexpr int dbForwardOnly = 256;

// Field and parameter types.
inline constexpr int dbBoolean = 1;
inline constexpr int dbByte = 2;
inline constexpr int dbInteger = 3;
inline constexpr int dbLong = 4;
inline constexpr int dbCurrency = 5;
inline constexpr int dbSingle = 6;
inline constexpr int dbDouble = 7;
inline constexpr int dbDate = 8;
inline constexpr int dbBinary = 9;
inline constexpr int dbText = 10;
inline constexpr int dbLongBinary = 11;
inline constexpr int dbMemo = 12;
inline constexpr int dbGUID = 15;

// The name of the text collation registered on every connection.
inline constexpr const char* kTextCollation = "JETNOCASE";
// The catalogue table of the stored queries with parameters.
inline constexpr const char* kQueryCatalogue = "DPX_QUERYDEFS";

// ---- Errors ----------------------------------------------------------------

namespace err {
inline constexpr int Reserved = 3000;  // an engine failure without a Jet number of its own
inline constexpr int InvalidArgument = 3001;
inline constexpr int TooManyTransactions = 3003;  // BeginTrans inside a transaction
inline constexpr int TableExists = 3010;
inline constexpr int ObjectExists = 3012;
inline constexpr int NoCurrentRecord = 3021;
inline constexpr int DuplicateKey = 3022;  // duplicate value in a unique index or primary key
inline constexpr int FileNotFound = 3024;
inline constexpr int DiskFull = 3026;
inline constexpr int ReadOnlyDatabase = 3027;
inline constexpr int DiskOrNetwork = 3043;
inline constexpr int InvalidPath = 3044;
inline constexpr int FileInUse = 3045;  // exclusive open refused: the file is open elsewhere
inline constexpr int NoTransaction = 3034;  // CommitTrans or Rollback without BeginTrans
inline constexpr int Damaged = 3049;
inline constexpr int Canceled = 3059;  // a statement stopped: it ran past a budget of its connection (steps, time, bytes)
inline constexpr int OpenedExclusively = 3051;  // open refused: held exclusively elsewhere, or no permission
inline constexpr int NullInKey = 3058;
inline constexpr int TooFewParameters = 3061;
inline constexpr int CannotExecuteSelect = 3065;
inline constexpr int QuerySyntax = 3075;
inline constexpr int NoSuchTable = 3078;
inline constexpr int UndefinedFunction = 3085;
inline constexpr int InvalidStatement = 3129;  // empty or not a statement the engine knows
inline constexpr int InsertSyntax = 3134;
inline constexpr int SelectSyntax = 3141;
inline constexpr int TextAfterStatement = 3142;
inline constexpr int UpdateSyntax = 3144;
inline constexpr int FieldTooSmall = 3163;
inline constexpr int RelatedRecordRequired = 3201;
inline constexpr int DatabaseExists = 3204;
inline constexpr int Locked = 3218;
inline constexpr int InvalidOperation = 3219;
inline constexpr int NotSupported = 3251;
inline constexpr int ItemNotFound = 3265;
inline constexpr int CreateTableSyntax = 3290;
inline constexpr int NullNotAllowed = 3314;
inline constexpr int ValidationRule = 3317;
inline constexpr int NumericOverflow = 3349;
inline constexpr int UnrecognizedFormat = 3343;
inline constexpr int ObjectInvalid = 3420;
inline constexpr int ConversionError = 3421;
}  // namespace err

class DbError : public rt::RuntimeError {
  public:
    // What refused an open of a database file, for the callers that must
    // tell the causes apart where the number does not: 3051 stands both for
    // a file held exclusively elsewhere and for one the open may not write.
    enum class Refusal {
        None,
        Held,         // another open holds the file: 3045 or 3051
        ReadOnly,     // the open needs to write the file and may not: 3051
        PathTooLong,  // the path is longer than the system or the engine takes: 3044
    };
    DbError(int number, std::string description, std::string detail = {}, Refusal refusal = Refusal::None);
    // The engine's own message (and the statement, where there is one), or
    // the system's reason.
    const std::string& detail() const noexcept { return detail_; }
    Refusal refusal() const noexcept { return refusal_; }

  private:
    std::string detail_;
    Refusal refusal_;
};

// The Spanish description of an error number alone (without the names a
// raised error fills in): rt::ErrorDescription where the runtime knows the
// number, else the layer's own Jet text.
std::string ErrorText(int number);

// ---- Text ------------------------------------------------------------------

// The collation: <0, 0, >0. Zero exactly when rt::FoldKey(a) == rt::FoldKey(b).
int CompareText(std::string_view a, std::string_view b);
// Jet's LIKE of a text against a pattern (see the top of this header).
bool LikeText(std::string_view text, std::string_view pattern);

// The text form of a value as rows are read into texts: Null and Empty give
// "", a String itself, whole numbers in decimal digits with a leading "-",
// Double with up to 15 and Single with up to 7 significant digits, "." as the
// decimal point and never in exponent form (1E-07 gives "0.0000001"),
// Currency in its shortest exact form ("1234.5"), Date as "YYYY-MM-DD" (with
// " HH:MM:SS" when it has a time), Boolean "S" / "N".
std::string TextForm(const rt::Variant& value);
// A real number in that form, with the given number of significant digits.
std::string RealText(double value, int significantDigits = 15);
// True when a text may stand in a statement as a number literal: an optional
// "-", digits, and optionally "." followed by digits. Anything else must be
// quoted, so that a value never changes what a statement does.
bool IsNumberLiteral(std::string_view text);

// ---- Object model ----------------------------------------------------------

class Database;
class Recordset;
class TableDef;
class QueryDef;
using DatabasePtr = std::shared_ptr<Database>;
using RecordsetPtr = std::shared_ptr<Recordset>;
using TableDefPtr = std::shared_ptr<TableDef>;
using QueryDefPtr = std::shared_ptr<QueryDef>;
// Values for the `?` placeholders of a statement, in order.
using Params = std::vector<rt::Variant>;

namespace detail {
struct Connection;
struct RecordsetState;
struct QueryInfo;
}  // namespace detail

// A column of a recordset (its value follows the current record), or of a
// table or query definition (name, type and size only).
class Field {
  public:
    const std::string& Name() const { return name_; }
    // The DAO type constant (dbText, dbLong, ...).
    int Type() const { return type_; }
    // Characters of a text column, bytes of a number, 0 for a memo.
    int32_t Size() const { return size_; }
    // NOT NULL (or part of the primary key); False for recordset columns.
    bool Required() const { return required_; }

    // The value in the current record; 3021 at EOF/BOF, 3219 for a column of
    // a definition.
    const rt::Variant& Value() const;
    bool IsNull() const { return Value().IsNull(); }
    // TextForm(Value()).
    std::string Text() const;

    // Used by the layer itself.
    Field(std::string name, int type, int32_t size, bool required, const detail::RecordsetState* owner,
          int index);

  private:
    std::string name_;
    int type_;
    int32_t size_;
    bool required_;
    const detail::RecordsetState* owner_;
    int index_;
};

// The columns of a recordset or definition, in column order. Look-ups by name
// ignore case; a name not there raises 3265, an index out of range too.
class FieldCollection {
  public:
    int Count() const { return static_cast<int>(fields_.size()); }
    // By position, from 0 as in DAO.
    const Field& Item(int index) const;
    const Field& Item(std::string_view name) const;
    const Field& operator[](int index) const { return Item(index); }
    const Field& operator[](std::string_view name) const { return Item(name); }
    const Field& operator[](const char* name) const { return Item(std::string_view(name)); }
    bool Contains(std::string_view name) const;
    auto begin() const { return fields_.begin(); }
    auto end() const { return fields_.end(); }

    // Used by the layer itself.
    void Add(Field f) { fields_.push_back(std::move(f)); }

  private:
    std::vector<Field> fields_;
};

// A read-only snapshot: every row of the statement, read when it was opened.
// Forward-only (dbForwardOnly or dbOpenForwardOnly) allows MoveNext only;
// otherwise MoveFirst, MoveLast and MovePrevious work too.
class Recordset {
  public:
    ~Recordset();
    // Named Eof/Bof: EOF is a macro of the C library.
    bool Eof() const;
    bool Bof() const;
    // As DAO counts a snapshot: the records visited so far (0 when there are
    // none, at least 1 otherwise), all of them once EOF has been reached or
    // after MoveLast.
    int32_t RecordCount() const;
    // 3021 at EOF.
    void MoveNext();
    // 3251 on a forward-only recordset.
    void MoveFirst();
    void MoveLast();
    void MovePrevious();
    const FieldCollection& Fields() const;
    // Fields()[name].Value(), as the default member of DAO.
    const rt::Variant& operator()(std::string_view name) const { return Fields().Item(name).Value(); }
    // After Close every member but Close raises 3420.
    void Close();

    explicit Recordset(std::unique_ptr<detail::RecordsetState> state);

  private:
    void CheckOpen() const;
    std::unique_ptr<detail::RecordsetState> state_;
};

class TableDef {
  public:
    const std::string& Name() const { return name_; }
    const FieldCollection& Fields() const { return fields_; }

    TableDef(std::string name, FieldCollection fields) : name_(std::move(name)), fields_(std::move(fields)) {}

  private:
    std::string name_;
    FieldCollection fields_;
};

class Parameter {
  public:
    const std::string& Name() const { return name_; }
    int Type() const { return type_; }
    // Null until set.
    const rt::Variant& Value() const { return value_; }
    // Kept converted to the parameter's type (error 13 when it cannot be).
    void SetValue(const rt::Variant& value);

    Parameter(std::string name, int type) : name_(std::move(name)), type_(type) {}

  private:
    std::string name_;
    int type_;
    rt::Variant value_ = rt::Null;
    bool set_ = false;
    friend class QueryDef;
};

class ParameterCollection {
  public:
    int Count() const { return static_cast<int>(items_.size()); }
    Parameter& Item(int index);
    Parameter& Item(std::string_view name);
    Parameter& operator[](int index) { return Item(index); }
    Parameter& operator[](std::string_view name) { return Item(name); }
    Parameter& operator[](const char* name) { return Item(std::string_view(name)); }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }

    void Add(Parameter p) { items_.push_back(std::move(p)); }

  private:
    std::vector<Parameter> items_;
};

class QueryDef {
  public:
    ~QueryDef();
    const std::string& Name() const;
    // The query's text: the SELECT of a view, "PARAMETERS ...; SELECT ..." of
    // a query with parameters.
    const std::string& SQL() const;
    const FieldCollection& Fields() const;
    ParameterCollection& Parameters();
    // Opens the query with the parameters' current values; a parameter never
    // set raises 3061.
    RecordsetPtr OpenRecordset(int type = dbOpenSnapshot, int options = 0);
    // Releases the definition; afterwards every member raises 3420.
    void Close();

    QueryDef(std::shared_ptr<detail::Connection> conn, std::unique_ptr<detail::QueryInfo> info);

  private:
    void CheckOpen() const;
    std::shared_ptr<detail::Connection> conn_;
    std::unique_ptr<detail::QueryInfo> info_;
    FieldCollection fields_;
    ParameterCollection params_;
    bool closed_ = false;
};

// The tables of a database (not the engine's own nor the query catalogue), or
// its stored queries, as they were when the collection was asked for.
class TableDefCollection {
  public:
    int Count() const { return static_cast<int>(names_.size()); }
    // 3265 when absent. Names compare as the collation does.
    TableDefPtr Item(int index) const;
    TableDefPtr Item(std::string_view name) const;
    TableDefPtr operator[](std::string_view name) const { return Item(name); }
    TableDefPtr operator[](const char* name) const { return Item(std::string_view(name)); }
    bool Contains(std::string_view name) const;
    const std::vector<std::string>& Names() const { return names_; }

    TableDefCollection(std::shared_ptr<detail::Connection> conn, std::vector<std::string> names);

  private:
    std::shared_ptr<detail::Connection> conn_;
    std::vector<std::string> names_;
};

class QueryDefCollection {
  public:
    int Count() const { return static_cast<int>(names_.size()); }
    QueryDefPtr Item(int index) const;
    QueryDefPtr Item(std::string_view name) const;
    QueryDefPtr operator[](std::string_view name) const { return Item(name); }
    QueryDefPtr operator[](const char* name) const { return Item(std::string_view(name)); }
    bool Contains(std::string_view name) const;
    const std::vector<std::string>& Names() const { return names_; }

    QueryDefCollection(std::shared_ptr<detail::Connection> conn, std::vector<std::string> names);

  private:
    std::shared_ptr<detail::Connection> conn_;
    std::vector<std::string> names_;
};

class Database : public rt::Object {
  public:
    ~Database() override;
    std::string TypeName() const override { return "Database"; }

    // The name it was opened with.
    const std::string& Name() const;
    bool Exclusive() const;
    bool ReadOnly() const;
    bool IsOpen() const;

    // Runs one action statement (INSERT, UPDATE, DELETE, CREATE ...). A SELECT
    // raises 3065. A failure raises and leaves no change of the statement.
    void Execute(std::string_view sql, int options = 0);
    void Execute(std::string_view sql, const Params& params, int options = 0);
    // Rows changed by the last Execute.
    int32_t RecordsAffected() const;

    // Opens a SELECT as a read-only snapshot. Types dbOpenSnapshot and
    // dbOpenForwardOnly (others 3001); of the options only dbForwardOnly
    // changes anything (dbReadOnly is implied). An action statement raises
    // 3219.
    RecordsetPtr OpenRecordset(std::string_view sql, int type = dbOpenSnapshot, int options = 0);
    RecordsetPtr OpenRecordset(std::string_view sql, const Params& params, int type = dbOpenSnapshot,
                               int options = 0);

    TableDefCollection TableDefs() const;
    QueryDefCollection QueryDefs() const;
    // Stores a query: a view, or a catalogued query when the text starts with
    // PARAMETERS. A name already used by a table or query raises 3012.
    QueryDefPtr CreateQueryDef(std::string_view name, std::string_view sql);

    // Runs a script of statements separated by ";" (comments "--" and
    // "/* */" allowed) in one transaction: all of it or nothing.
    void ExecuteScript(std::string_view sqlText);

    // Transactions. BeginTrans takes the file's write lock at once (BEGIN
    // IMMEDIATE), waiting out the busy timeout while another connection
    // writes, so that a writer on a shared folder either gets the file for
    // all its statements or fails before the first (3218), never half-way.
    // The statements run until CommitTrans or Rollback belong to it; a
    // failing statement undoes only itself and leaves the transaction open.
    // CommitTrans makes them visible to every other connection; when the
    // commit itself fails, everything is undone and the error raised.
    // Closing the database, or dropping it, with a transaction open undoes
    // it. One transaction at a time: BeginTrans inside one raises 3003;
    // CommitTrans and Rollback without one raise 3034. On a read-only
    // database the transaction only reads.
    void BeginTrans();
    void CommitTrans();
    void Rollback();
    bool InTransaction() const;

    // Closes the file and releases its lock; harmless when already closed.
    // Afterwards every member but Close, Name and IsOpen raises 3420.
    void Close();

    explicit Database(std::shared_ptr<detail::Connection> conn);

  private:
    std::shared_ptr<detail::Connection> conn_;
};

// A transaction for the length of a scope: begun by the constructor and
// undone by the destructor unless Commit was called.
//
//     db::Transaction t(*database);
//     database->Execute(first, db::dbFailOnError);
//     database->Execute(second, db::dbFailOnError);   // raises: both undone
//     t.Commit();
class Transaction {
  public:
    explicit Transaction(Database& database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();
    // Undoes it now; harmless when already committed or undone.
    void Rollback() noexcept;

  private:
    Database& database_;
    bool open_ = true;
};

// How a file that came from outside is opened (a database expanded from a
// backup archive, say), whose schema may hold anything.
struct OpenOptions {
    // The schema is not trusted: SQLite's defensive mode is on (nothing can
    // write the schema or the file's pages directly) and trusted_schema is
    // off (views, triggers and defaults may only call functions that have no
    // side effects).
    bool untrusted = false;
    // When above 0, the most engine steps (virtual machine instructions,
    // counted in runs of 1,000) one statement may take; a statement that
    // takes more, an endless recursive view for one, stops with 3059.
    int64_t stepBudget = 0;
    // When above 0, the most wall time one statement may take, from its
    // preparation; checked every 1,000 engine steps, so a statement whose
    // few steps are each slow also stops, with 3059.
    std::chrono::microseconds timeLimit{0};
    // When above 0, the most bytes the rows one statement reads may hold
    // (texts and blobs by their length, other values 8 bytes each), and
    // the most bytes of any single text or blob the engine makes while
    // running it, a stored one or one an expression builds; more stops the
    // statement with 3059 before the rows are kept.
    int64_t byteBudget = 0;
};

// The engine: one per process.
class DBEngine {
  public:
    // Opens a database file (see the top of this header).
    DatabasePtr OpenDatabase(std::string_view name, bool exclusive = false, bool readOnly = false);
    DatabasePtr OpenDatabase(std::string_view name, bool exclusive, bool readOnly,
                             const OpenOptions& options);
    // Pending work is written at once by every statement; kept for the
    // callers that ask the engine to finish it.
    void Idle() {}
    // The busy timeout of connections opened from now on (milliseconds).
    void SetBusyTimeout(int milliseconds);
    int BusyTimeout() const { return busyTimeoutMs_; }

  private:
    int busyTimeoutMs_ = 5000;
};

DBEngine& Engine();

// Engine().OpenDatabase(...).
DatabasePtr OpenDatabase(std::string_view name, bool exclusive = false, bool readOnly = false);
DatabasePtr OpenDatabase(std::string_view name, bool exclusive, bool readOnly, const OpenOptions& options);

// Creates a new database file from a script (as ExecuteScript), used by the
// install step and by tests. An existing file raises 3204 and is left alone;
// a failing script leaves no file behind.
void CreateDatabaseFromScript(std::string_view path, std::string_view sqlText);

}  // namespace db
