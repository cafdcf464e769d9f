// Transactions: all of their statements or none, the write lock taken up
// front, and the misuses refused.
#include <gtest/gtest.h>

#include "db_fixture.h"

namespace {

using dbtest::Column;
using dbtest::ErrorOf;

constexpr const char* kScript =
    "CREATE TABLE [T] ([K] TEXT(10) NOT NULL PRIMARY KEY, [V] LONG);"
    "INSERT INTO [T] ([K], [V]) VALUES ('A', 1);";

// The keys of T as a second connection sees them.
std::vector<std::string> KeysSeenElsewhere(const dbtest::ScratchDb& s) {
    // A connection of its own sees only what was committed, so changes still pending in the test's
    // connection cannot pass for stored ones.
    auto other = s.Open();
    auto keys = Column(*other, "SELECT [K] FROM [T] ORDER BY [K]");
    other->Close();
    return keys;
}

TEST(Transaction, WhenTheSecondStatementFailsTheFirstLeavesNoTrace) {
    dbtest::ScratchDb s(kScript);
    auto d = s.Open();
    {
        // Begins the transaction; leaving the block without Commit rolls it back.
        db::Transaction t(*d);
        d->Execute("INSERT INTO [T] ([K], [V]) VALUES ('B', 2)", db::dbFailOnError);
        d->Execute("UPDATE [T] SET [V] = 10 WHERE [K] = 'A'", db::dbFailOnError);
        // The key ignores case, so 'a' collides with the 'A' of the script.
        EXPECT_EQ(ErrorOf([&] { d->Execute("INSERT INTO [T] ([K], [V]) VALUES ('a', 3)", db::dbFailOnError); }),
                  db::err::DuplicateKey);
        // The failing statement undid only itself: its transaction is open
        // and the earlier statements are still in it.
        EXPECT_TRUE(d->InTransaction());
        EXPECT_EQ(Column(*d, "SELECT [K] FROM [T] ORDER BY [K]"), (std::vector<std::string>{"A", "B"}));
    }  // not committed
    EXPECT_FALSE(d->InTransaction());
    // One value, and it is 1: the row B is gone and the update to 10 was undone as well.
    EXPECT_EQ(Column(*d, "SELECT [V] FROM [T]"), (std::vector<std::string>{"1"}));
    EXPECT_EQ(KeysSeenElsewhere(s), (std::vector<std::string>{"A"}));
}

TEST(Transaction, CommittedStatementsAreSeenByOtherConnections) {
    dbtest::ScratchDb s(kScript);
    auto d = s.Open();
    d->BeginTrans();
    d->Execute("INSERT INTO [T] ([K], [V]) VALUES (?, ?)", {rt::Variant("B"), rt::Variant(int32_t{2})});
    d->Execute("DELETE FROM [T] WHERE [K] = ?", {rt::Variant("A")});
    d->CommitTrans();
    EXPECT_FALSE(d->InTransaction());
    // Exactly B: the insert and the delete both arrived. A lost delete would show A too.
    EXPECT_EQ(KeysSeenElsewhere(s), (std::vector<std::string>{"B"}));
}

TEST(Transaction, RollbackAndClosingUndoTheStatements) {
    dbtest::ScratchDb s(kScript);
    {
        auto d = s.Open();
        d->BeginTrans();
        d->Execute("DELETE FROM [T]");
        d->Rollback();
        // The row must be back before the second DELETE, or closing would have nothing to undo.
        EXPECT_EQ(Column(*d, "SELECT [K] FROM [T]"), (std::vector<std::string>{"A"}));
        d->BeginTrans();
        d->Execute("DELETE FROM [T]");
        d->Close();  // with the transaction open
    }
    EXPECT_EQ(KeysSeenElsewhere(s), (std::vector<std::string>{"A"}));
}

TEST(Transaction, TheWriteLockIsTakenWhenItBegins) {
    dbtest::ScratchDb s(kScript);
    auto first = s.Open();
    const int timeout = db::Engine().BusyTimeout();
    // The timeout belongs to the shared engine, so it is lowered only while the second connection
    // opens and then put back for the tests that follow. This relies on a connection keeping the
    // value it was opened with.
    db::Engine().SetBusyTimeout(50);
    auto second = s.Open();
    db::Engine().SetBusyTimeout(timeout);

    first->BeginTrans();  // nothing written yet
    EXPECT_EQ(ErrorOf([&] { second->BeginTrans(); }), db::err::Locked);
    // The refused begin must leave no transaction behind, or the BeginTrans further down would
    // raise TooManyTransactions instead of taking the lock.
    EXPECT_FALSE(second->InTransaction());
    // Readers are not kept out.
    EXPECT_EQ(Column(*second, "SELECT [K] FROM [T]"), (std::vector<std::string>{"A"}));
    first->CommitTrans();
    // Succeeds only if the commit released the lock; an error raised here fails the test.
    second->BeginTrans();
    second->Rollback();
}

TEST(Transaction, MisusesAreRefused) {
    dbtest::ScratchDb s(kScript);
    auto d = s.Open();
    EXPECT_EQ(ErrorOf([&] { d->CommitTrans(); }), db::err::NoTransaction);
    EXPECT_EQ(ErrorOf([&] { d->Rollback(); }), db::err::NoTransaction);
    d->BeginTrans();
    // The refused second begin leaves the first transaction open, which is why the CommitTrans
    // after it works.
    EXPECT_EQ(ErrorOf([&] { d->BeginTrans(); }), db::err::TooManyTransactions);
    d->CommitTrans();
    db::Transaction t(*d);
    t.Commit();
    // A Transaction is spent after its Commit; a second one finds nothing to commit.
    EXPECT_EQ(ErrorOf([&] { t.Commit(); }), db::err::NoTransaction);
    d->Close();
    EXPECT_EQ(ErrorOf([&] { d->BeginTrans(); }), db::err::ObjectInvalid);
}

TEST(Transaction, AReadOnlyDatabaseReadsInOne) {
    dbtest::ScratchDb s(kScript);
    auto d = s.Open(false, true);
    db::Transaction t(*d);
    EXPECT_EQ(Column(*d, "SELECT [K] FROM [T]"), (std::vector<std::string>{"A"}));
    // The refused write does not end the transaction, so the Commit below still has one to close.
    EXPECT_EQ(ErrorOf([&] { d->Execute("DELETE FROM [T]"); }), db::err::ReadOnlyDatabase);
    t.Commit();
}

// Statements that write into another file join the transaction: both of
// them stay, or neither, and the file is free again once it ends.
TEST(Transaction, StatementsIntoAnotherFileAreKeptOrUndoneTogether) {
    dbtest::ScratchDb origen(kScript + std::string("INSERT INTO [T] ([K], [V]) VALUES ('B', 2);"));
    dbtest::ScratchDb destino(
        "CREATE TABLE [T] ([K] TEXT(10) NOT NULL PRIMARY KEY, [V] LONG);"
        "CREATE TABLE [U] ([K] TEXT(1) NOT NULL PRIMARY KEY);",
        "DESTINO.MDB");
    const std::string en = " IN '" + destino.path + "'";
    // Opened read-only, yet the inserts below are accepted, because they write into the file named
    // by IN and not into this one.
    auto d = origen.Open(false, true);
    // The undone round goes first: it leaves the tables empty for the committed one. The other way
    // round, the second insert of 'A' would raise DuplicateKey.
    for (const bool confirmar : {false, true}) {
        SCOPED_TRACE(confirmar);
        {
            db::Transaction t(*d);
            d->Execute("INSERT INTO [T]" + en + " SELECT * FROM [T] WHERE [K] = 'A'", db::dbFailOnError);
            d->Execute("INSERT INTO [U]" + en + " SELECT [K] FROM [T]", db::dbFailOnError);
            // The rows are read back through the same connection before any commit, so the
            // transaction sees its own writes in the other file.
            EXPECT_EQ(Column(*d, "SELECT [K] FROM [U]" + en + " ORDER BY [K]"),
                      (std::vector<std::string>{"A", "B"}));
            if (confirmar) t.Commit();
        }
        auto otra = destino.Open(true);
        // T receives only the row 'A' and U both keys, hence 1 and 2 when committed.
        EXPECT_EQ(dbtest::Count(*otra, "T"), confirmar ? 1 : 0);
        EXPECT_EQ(dbtest::Count(*otra, "U"), confirmar ? 2 : 0);
        otra->Close();
    }
    // A statement that fails undoes its transaction with the other file's
    // rows too.
    {
        // The committed round left 'A' in the other file's T, so copying all of T again collides
        // there. The block then ends without Commit, which must also bring back the rows just
        // deleted from U.
        db::Transaction t(*d);
        d->Execute("DELETE FROM [U]" + en, db::dbFailOnError);
        EXPECT_EQ(
            ErrorOf([&] { d->Execute("INSERT INTO [T]" + en + " SELECT * FROM [T]", db::dbFailOnError); }),
            db::err::DuplicateKey);
    }
    auto otra = destino.Open(true);
    // Both keys are in U again, though the DELETE itself had succeeded.
    EXPECT_EQ(dbtest::Count(*otra, "U"), 2);
}

}  // namespace
