// The object model over the connections: engine, database, recordset,
// fields, table and query definitions, parameters.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "internal.h"
#include "rt/text.h"

namespace db {

using namespace detail;

// ---- Field -----------------------------------------------------------------

Field::Field(std::string name, int type, int32_t size, bool required, const RecordsetState* owner, int index)
    : name_(std::move(name)), type_(type), size_(size), required_(required), owner_(owner), index_(index) {}

const rt::Variant& Field::Value() const {
    if (!owner_) Fail(err::InvalidOperation);
    return owner_->Value(index_);
}

std::string Field::Text() const {
    return TextForm(Value());
}

const Field& FieldCollection::Item(int index) const {
    if (index < 0 || index >= Count()) Fail(err::ItemNotFound);
    return fields_[static_cast<size_t>(index)];
}

const Field& FieldCollection::Item(std::string_view name) const {
    for (const Field& f : fields_)
        if (rt::EqualsNoCase(f.Name(), name)) return f;
    Fail(err::ItemNotFound, {}, "no field " + std::string(name));
}

bool FieldCollection::Contains(std::string_view name) const {
    for (const Field& f : fields_)
        if (rt::EqualsNoCase(f.Name(), name)) return true;
    return false;
}

// ---- Recordset -------------------------------------------------------------

Recordset::Recordset(std::unique_ptr<RecordsetState> state) : state_(std::move(state)) {}
Recordset::~Recordset() = default;

void Recordset::CheckOpen() const {
    if (state_->closed) Fail(err::ObjectInvalid);
}

bool Recordset::Eof() const {
    CheckOpen();
    return state_->rows.empty() || state_->pos >= static_cast<long>(state_->rows.size());
}

bool Recordset::Bof() const {
    CheckOpen();
    return state_->rows.empty() || state_->pos < 0;
}

int32_t Recordset::RecordCount() const {
    CheckOpen();
    return static_cast<int32_t>(state_->visited);
}

void Recordset::MoveNext() {
    if (Eof()) Fail(err::NoCurrentRecord);
    ++state_->pos;
    long size = static_cast<long>(state_->rows.size());
    if (state_->pos >= size)
        state_->visited = size;
    else if (state_->pos + 1 > state_->visited)
        state_->visited = state_->pos + 1;
}

void Recordset::MoveFirst() {
    CheckOpen();
    if (state_->forwardOnly) Fail(err::NotSupported);
    if (state_->rows.empty()) Fail(err::NoCurrentRecord);
    state_->pos = 0;
}

void Recordset::MoveLast() {
    CheckOpen();
    if (state_->forwardOnly) Fail(err::NotSupported);
    if (state_->rows.empty()) Fail(err::NoCurrentRecord);
    state_->pos = static_cast<long>(state_->rows.size()) - 1;
    state_->visited = static_cast<long>(state_->rows.size());
}

void Recordset::MovePrevious() {
    CheckOpen();
    if (state_->forwardOnly) Fail(err::NotSupported);
    if (Bof()) Fail(err::NoCurrentRecord);
    --state_->pos;
}

const FieldCollection& Recordset::Fields() const {
    CheckOpen();
    return state_->fields;
}

void Recordset::Close() {
    state_->closed = true;
    state_->rows.clear();
}

// ---- Parameters --------------------------------------------------------------

void Parameter::SetValue(const rt::Variant& v) {
    if (v.IsNull() || v.IsEmpty()) {
        value_ = rt::Null;
    } else {
        switch (type_) {
            case dbText:
            case dbMemo:
                value_ = v.ToStr();
                break;
            case dbLong:
                value_ = v.ToLng();
                break;
            case dbInteger:
                value_ = v.ToInt();
                break;
            case dbByte: {
                int32_t n = v.ToLng();
                if (n < 0 || n > 255) rt::Raise(rt::err::Overflow);
                value_ = static_cast<uint8_t>(n);
                break;
            }
            case dbDouble:
                value_ = v.ToDbl();
                break;
            case dbSingle:
                value_ = static_cast<float>(v.ToDbl());
                break;
            case dbCurrency:
                value_ = v.ToCur();
                break;
            case dbDate:
                value_ = v.ToDate();
                break;
            case dbBoolean:
                value_ = v.ToBool();
                break;
            default:
                value_ = v;
                break;
        }
    }
    set_ = true;
}

Parameter& ParameterCollection::Item(int index) {
    if (index < 0 || index >= Count()) Fail(err::ItemNotFound);
    return items_[static_cast<size_t>(index)];
}

Parameter& ParameterCollection::Item(std::string_view name) {
    for (Parameter& p : items_)
        if (rt::EqualsNoCase(p.Name(), name)) return p;
    Fail(err::ItemNotFound, {}, "no parameter " + std::string(name));
}

// ---- QueryDef ----------------------------------------------------------------

QueryDef::QueryDef(std::shared_ptr<Connection> conn, std::unique_ptr<QueryInfo> info)
    : conn_(std::move(conn)), info_(std::move(info)) {
    fields_ = ColumnsOf(*conn_, info_->body, info_->sql);
    for (const ParamDecl& p : info_->params) params_.Add(Parameter(p.name, p.type));
}

QueryDef::~QueryDef() = default;

void QueryDef::CheckOpen() const {
    if (closed_) Fail(err::ObjectInvalid);
    conn_->CheckOpen();
}

const std::string& QueryDef::Name() const {
    CheckOpen();
    return info_->name;
}

const std::string& QueryDef::SQL() const {
    CheckOpen();
    return info_->sql;
}

const FieldCollection& QueryDef::Fields() const {
    CheckOpen();
    return fields_;
}

ParameterCollection& QueryDef::Parameters() {
    CheckOpen();
    return params_;
}

RecordsetPtr QueryDef::OpenRecordset(int type, int options) {
    CheckOpen();
    if (type != dbOpenSnapshot && type != dbOpenForwardOnly) Fail(err::InvalidArgument);
    Params values;
    int unset = 0;
    for (Parameter& p : params_) {
        if (!p.set_) ++unset;
        values.push_back(p.Value());
    }
    if (unset > 0) Fail(err::TooFewParameters, std::to_string(unset), info_->sql);
    bool forwardOnly = type == dbOpenForwardOnly || (options & dbForwardOnly) != 0;
    return std::make_shared<Recordset>(
        RunQuery(*conn_, info_->body, Kind::Select, info_->sql, values, forwardOnly));
}

void QueryDef::Close() {
    closed_ = true;
}

// ---- Collections of definitions ----------------------------------------------

TableDefCollection::TableDefCollection(std::shared_ptr<Connection> conn, std::vector<std::string> names)
    : conn_(std::move(conn)), names_(std::move(names)) {}

namespace {

TableDefPtr MakeTableDef(Connection& c, const std::string& name) {
    Statement st(c, "SELECT name, type, \"notnull\", pk FROM pragma_table_info(?1)", Kind::Select, {});
    st.Bind({rt::Variant(name)});
    FieldCollection fields;
    int i = 0;
    while (st.Step()) {
        const unsigned char* n = sqlite3_column_text(st.get(), 0);
        const unsigned char* t = sqlite3_column_text(st.get(), 1);
        ColumnType ct = TypeFromDecl(t ? reinterpret_cast<const char*>(t) : "");
        if (ct.type == 0) {
            ct.type = dbText;
            ct.size = 255;
        }
        bool required = sqlite3_column_int(st.get(), 2) != 0 || sqlite3_column_int(st.get(), 3) > 0;
        fields.Add(
            Field(n ? reinterpret_cast<const char*>(n) : "", ct.type, ct.size, required, nullptr, i++));
    }
    return std::make_shared<TableDef>(name, std::move(fields));
}

const std::string* FindName(const std::vector<std::string>& names, std::string_view name) {
    for (const std::string& n : names)
        if (rt::EqualsNoCase(n, name)) return &n;
    return nullptr;
}

}  // namespace

TableDefPtr TableDefCollection::Item(int index) const {
    if (index < 0 || index >= Count()) Fail(err::ItemNotFound);
    conn_->CheckOpen();
    return MakeTableDef(*conn_, names_[static_cast<size_t>(index)]);
}

TableDefPtr TableDefCollection::Item(std::string_view name) const {
    const std::string* found = FindName(names_, name);
    if (!found) Fail(err::ItemNotFound, {}, "no table " + std::string(name));
    conn_->CheckOpen();
    return MakeTableDef(*conn_, *found);
}

bool TableDefCollection::Contains(std::string_view name) const {
    return FindName(names_, name) != nullptr;
}

QueryDefCollection::QueryDefCollection(std::shared_ptr<Connection> conn, std::vector<std::string> names)
    : conn_(std::move(conn)), names_(std::move(names)) {}

QueryDefPtr QueryDefCollection::Item(int index) const {
    if (index < 0 || index >= Count()) Fail(err::ItemNotFound);
    conn_->CheckOpen();
    return std::make_shared<QueryDef>(conn_, LoadQuery(*conn_, names_[static_cast<size_t>(index)]));
}

QueryDefPtr QueryDefCollection::Item(std::string_view name) const {
    const std::string* found = FindName(names_, name);
    if (!found) Fail(err::ItemNotFound, {}, "no query " + std::string(name));
    conn_->CheckOpen();
    return std::make_shared<QueryDef>(conn_, LoadQuery(*conn_, *found));
}

bool QueryDefCollection::Contains(std::string_view name) const {
    return FindName(names_, name) != nullptr;
}

// ---- Database ----------------------------------------------------------------

Database::Database(std::shared_ptr<Connection> conn) : conn_(std::move(conn)) {}

Database::~Database() {
    conn_->Close();
}

const std::string& Database::Name() const {
    return conn_->name;
}

bool Database::Exclusive() const {
    conn_->CheckOpen();
    return conn_->exclusive;
}

bool Database::ReadOnly() const {
    conn_->CheckOpen();
    return conn_->readOnly;
}

bool Database::IsOpen() const {
    return conn_->db != nullptr;
}

void Database::Execute(std::string_view sql, int options) {
    Execute(sql, Params{}, options);
}

void Database::Execute(std::string_view sql, const Params& params, int) {
    conn_->CheckOpen();
    conn_->recordsAffected = 0;
    RunAction(*conn_, sql, params);
}

int32_t Database::RecordsAffected() const {
    conn_->CheckOpen();
    return conn_->recordsAffected;
}

RecordsetPtr Database::OpenRecordset(std::string_view sql, int type, int options) {
    return OpenRecordset(sql, Params{}, type, options);
}

RecordsetPtr Database::OpenRecordset(std::string_view sql, const Params& params, int type, int options) {
    conn_->CheckOpen();
    if (type != dbOpenSnapshot && type != dbOpenForwardOnly) Fail(err::InvalidArgument);
    Translation tr = Translate(sql);
    if (tr.special != Translation::None) Fail(err::InvalidOperation, {}, std::string(sql));
    bool forwardOnly = type == dbOpenForwardOnly || (options & dbForwardOnly) != 0;
    return std::make_shared<Recordset>(
        RunQuery(*conn_, tr.sql, tr.kind, sql, params, forwardOnly, tr.externals));
}

TableDefCollection Database::TableDefs() const {
    conn_->CheckOpen();
    return TableDefCollection(conn_, TableNames(*conn_));
}

QueryDefCollection Database::QueryDefs() const {
    conn_->CheckOpen();
    return QueryDefCollection(conn_, QueryNames(*conn_));
}

QueryDefPtr Database::CreateQueryDef(std::string_view name, std::string_view sql) {
    conn_->CheckOpen();
    std::vector<ParamDecl> params;
    std::string body;
    if (SplitParameters(sql, params, body)) {
        CreateCatalogued(*conn_, name, sql);
    } else {
        if (FindName(TableNames(*conn_), name) || FindName(QueryNames(*conn_), name))
            Fail(err::ObjectExists, name);
        std::string text = std::string(sql);
        while (!text.empty() && (text.back() == ';' || std::isspace(static_cast<unsigned char>(text.back()))))
            text.pop_back();
        RunAction(*conn_, "CREATE VIEW " + QuoteName(name) + " AS " + text, {});
    }
    return std::make_shared<QueryDef>(conn_, LoadQuery(*conn_, name));
}

void Database::ExecuteScript(std::string_view sqlText) {
    conn_->CheckOpen();
    std::vector<std::string> statements = SplitScript(sqlText);
    Connection& c = *conn_;
    int rc = sqlite3_exec(c.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) FailFromSqlite(c, rc, "BEGIN IMMEDIATE", Kind::Other);
    size_t n = 0;
    try {
        for (; n < statements.size(); ++n) RunAction(c, statements[n], {});
    } catch (const DbError& e) {
        sqlite3_exec(c.db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw DbError(e.number(), e.description(), "statement " + std::to_string(n + 1) + ": " + e.detail());
    } catch (...) {
        sqlite3_exec(c.db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    rc = sqlite3_exec(c.db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_exec(c.db, "ROLLBACK", nullptr, nullptr, nullptr);
        FailFromSqlite(c, rc, "COMMIT", Kind::Other);
    }
    c.recordsAffected = 0;
}

void Database::Close() {
    conn_->Close();
}

// ---- Engine ------------------------------------------------------------------

void DBEngine::SetBusyTimeout(int milliseconds) {
    busyTimeoutMs_ = milliseconds < 0 ? 0 : milliseconds;
}

DatabasePtr DBEngine::OpenDatabase(std::string_view name, bool exclusive, bool readOnly) {
    return std::make_shared<Database>(OpenConnection(name, exclusive, readOnly, busyTimeoutMs_));
}

DatabasePtr DBEngine::OpenDatabase(std::string_view name, bool exclusive, bool readOnly,
                                   const OpenOptions& options) {
    return std::make_shared<Database>(
        OpenConnection(name, exclusive, readOnly, busyTimeoutMs_, false, options));
}

DBEngine& Engine() {
    static DBEngine engine;
    return engine;
}

DatabasePtr OpenDatabase(std::string_view name, bool exclusive, bool readOnly) {
    return Engine().OpenDatabase(name, exclusive, readOnly);
}

DatabasePtr OpenDatabase(std::string_view name, bool exclusive, bool readOnly, const OpenOptions& options) {
    return Engine().OpenDatabase(name, exclusive, readOnly, options);
}

void CreateDatabaseFromScript(std::string_view path, std::string_view sqlText) {
    namespace fs = std::filesystem;
    std::string host(path);
    int fd = ::open(host.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        int e = errno;
        if (e == EEXIST) Fail(err::DatabaseExists, path);
        if (e == ENOENT || e == ENOTDIR) Fail(err::InvalidPath, path);
        Fail(e == EACCES ? err::OpenedExclusively : err::DiskOrNetwork, path, std::strerror(e));
    }
    ::close(fd);
    try {
        Database db(OpenConnection(path, true, false, Engine().BusyTimeout(), true));
        db.ExecuteScript(sqlText);
        db.Close();
    } catch (...) {
        std::error_code ec;
        fs::remove(host, ec);
        fs::remove(host + "-journal", ec);
        throw;
    }
}

}  // namespace db
