// Transactions of a database: BeginTrans, CommitTrans and Rollback, and the
// scope guard over them.

#include "internal.h"

namespace db {

using detail::Connection;
using detail::Fail;
using detail::FailFromSqlite;
using detail::Kind;

namespace {

// ROLLBACK unless the engine already undid the transaction itself (it does
// so after some failures, a full disk or an I/O error among them).
void Undo(Connection& c) {
    if (c.db && !sqlite3_get_autocommit(c.db)) sqlite3_exec(c.db, "ROLLBACK", nullptr, nullptr, nullptr);
    detail::DetachHeld(c);
}

}  // namespace

void Database::BeginTrans() {
    Connection& c = *conn_;
    c.CheckOpen();
    if (c.transaction) Fail(err::TooManyTransactions);
    // A read-only database cannot take the write lock; its transaction only
    // reads.
    const char* begin = c.readOnly ? "BEGIN" : "BEGIN IMMEDIATE";
    const int rc = sqlite3_exec(c.db, begin, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) FailFromSqlite(c, rc, begin, Kind::Other);
    c.transaction = true;
}

void Database::CommitTrans() {
    Connection& c = *conn_;
    c.CheckOpen();
    if (!c.transaction) Fail(err::NoTransaction);
    c.transaction = false;
    if (sqlite3_get_autocommit(c.db)) {
        // The engine gave the transaction up after a failed statement:
        // nothing of it is left to commit.
        detail::DetachHeld(c);
        Fail(err::Reserved, "COMMIT", "the transaction was undone by the engine");
    }
    const int rc = sqlite3_exec(c.db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        detail::DetachHeld(c);
    } else {
        // A commit that cannot take the file (readers holding it beyond the
        // busy timeout) leaves the transaction open: undo it, so that the
        // caller's "all or nothing" holds. The error is taken before the
        // undo replaces the engine's message.
        try {
            FailFromSqlite(c, rc, "COMMIT", Kind::Other);
        } catch (...) {
            Undo(c);
            throw;
        }
    }
}

void Database::Rollback() {
    Connection& c = *conn_;
    c.CheckOpen();
    if (!c.transaction) Fail(err::NoTransaction);
    c.transaction = false;
    Undo(c);
}

bool Database::InTransaction() const {
    return conn_->db != nullptr && conn_->transaction;
}

// ---- Transaction -------------------------------------------------------------

Transaction::Transaction(Database& database) : database_(database) {
    database_.BeginTrans();
}

Transaction::~Transaction() {
    Rollback();
}

void Transaction::Commit() {
    if (!open_) Fail(err::NoTransaction);
    open_ = false;
    database_.CommitTrans();
}

void Transaction::Rollback() noexcept {
    if (!open_) return;
    open_ = false;
    try {
        if (database_.IsOpen() && database_.InTransaction()) database_.Rollback();
    } catch (...) {
    }
}

}  // namespace db
