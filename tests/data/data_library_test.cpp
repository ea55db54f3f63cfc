/*
 * Runs the data library's statement and connection calls and checks two promises: a failed
 * statement's diagnostics survive the calls of another statement, and 16-bit ids are handed out
 * without repeats, end in an error once all are live, and come back when released. The
 * parameterised tests work through the connection id that the fixture copies after connecting. The
 * id tests collect what they are given in a set, so that an id handed out twice shows as a failed
 * insert. The connection test stands outside the fixture and starts and ends the library itself in
 * both of its rounds.
 */
#include "data/library/data_library.h"

#include <gtest/gtest.h>

#include <set>

#include "data/access/cs_connection.h"
#include "data/access/cs_state.h"
#include "data/library/statement.h"
#include "support/qt_printers.h"
#include "support/test_database.h"

namespace nuvrel {
namespace {

// Ids a 16-bit id can take.
constexpr int kIds = 32767;

// The library itself on the datastore "Default", connected.
class DataLibrary : public testing::BackendTest {
protected:
    // A skip in the base SetUp only returns from that function, so it has to be asked for here
    // before connecting. The id is read after GxCsConnect has run.
    void SetUp() override {
        BackendTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        GxCsConnect();
        connection_ = csState().GxConnId;
    }

    // The command text is set only after a successful declaration and when there is one, so the id
    // test can declare thousands of statements without SQL. The status returned is that of the
    // declaration.
    short declare(const QString& name, short& id, const QString& sql = {}) const {
        const short status = GX_DB_Declare_StmtEx(connection_, QStringLiteral("TEST"), name,
                                                  QString(), statement_kind::kUpdate, id);
        if (status == db_status::kOk && !sql.isEmpty()) {
            GX_DB_Set_StmtCmdText(id, sql);
        }
        return status;
    }

    // What GX_DB_GetFirstConnError answers, in one text.
    QString firstConnError() const {
        QString message;
        QString second;
        qint32 native = 0;
        GX_DB_GetFirstConnError(connection_, message, second, native);
        return QStringLiteral("%1 | %2 | %3").arg(message, second).arg(native);
    }

    // Has to give the same text as firstConnError for the same error. There the second message
    // already carries the word SQLSTATE; here it is put before the bare state.
    static QString described(const db::PendingError& error) {
        return QStringLiteral("%1 | SQLSTATE %2 | %3")
            .arg(error.message, error.sqlState)
            .arg(error.nativeError);
    }

    short connection_ = -1;
};

TEST_P(DataLibrary, AFailedStatementKeepsItsDiagnosticsWhileAnotherRuns) {
    const QString insert = QStringLiteral(
        "INSERT INTO [DSER] ([dserEst], [dserpar], [dsernome]) VALUES (1, 'KEY', 'x')");
    struct Case {
        const char* what;
        QString failing;
    };
    // The duplicate key has to come first: OTHER empties the table at the end of that round, and
    // from then on the same insert would go through.
    const Case cases[] = {
        {"a duplicate key", insert},
        {"an unknown table", QStringLiteral("DELETE FROM [NADA]")},
    };
    // SEED puts in the row that the first case, which runs the same insert, then collides with.
    short seed = -1;
    ASSERT_EQ(declare(QStringLiteral("SEED"), seed, insert), db_status::kOk);
    ASSERT_EQ(GX_DB_StmtExecute(seed), db_status::kOk);
    short other = -1;
    ASSERT_EQ(declare(QStringLiteral("OTHER"), other, QStringLiteral("DELETE FROM [DSER]")),
              db_status::kOk);
    QList<short> failing;
    for (const Case& c : cases) {
        short id = -1;
        ASSERT_EQ(declare(QString::fromLatin1(c.what), id, c.failing), db_status::kOk);
        failing.append(id);
        ASSERT_EQ(GX_DB_StmtExecute(id), db_status::kError) << c.what;
        // Taken before OTHER runs, as the reference for both checks below: the failed statement's
        // own list and the connection's answer must still say this afterwards.
        const QString said = firstConnError();
        ASSERT_EQ(GX_DB_StmtExecute(other), db_status::kOk) << c.what;
        const QList<db::PendingError>& kept = statementOf(id)->errors();
        ASSERT_FALSE(kept.isEmpty()) << c.what << ": another statement's execute wiped them";
        EXPECT_EQ(described(kept.front()), said) << c.what;
        EXPECT_EQ(firstConnError(), said) << c.what << ": the call that failed last answers";
    }
    // The other statement emptied the table: the insert that failed goes in now.
    ASSERT_EQ(GX_DB_StmtExecute(failing.front()), db_status::kOk);
    EXPECT_TRUE(statementOf(failing.front())->errors().isEmpty()) << "its next call clears them";
}

// The first loop declares 32768 times under one name, more often than there are ids, so it passes
// only if declaring again frees the old id.
TEST_P(DataLibrary, StatementIdsComeBackAndNeverRunOut) {
    short kept = -1;
    ASSERT_EQ(declare(QStringLiteral("KEPT"), kept), db_status::kOk);
    // Declared again under its name, a statement gives its id back first.
    for (int i = 0; i <= kIds; ++i) {
        short id = -1;
        ASSERT_EQ(declare(QStringLiteral("AGAIN"), id), db_status::kOk) << i;
        ASSERT_GT(id, 0) << i;
        ASSERT_NE(id, kept) << i;
    }
    // KEPT and AGAIN hold two ids, which leaves 32765. The loop below therefore takes names 0 to
    // 32764 and is refused at i = 32765, inside its bound, with 32767 ids in the set.
    std::set<short> live{kept};
    short again = -1;
    ASSERT_TRUE(GX_DB_StmtIsDef(connection_, QStringLiteral("AGAIN"), again));
    live.insert(again);
    short status = db_status::kOk;
    for (int i = 0; status == db_status::kOk && i < kIds; ++i) {
        short id = -1;
        status = declare(QString::number(i), id);
        if (status == db_status::kOk) {
            ASSERT_GT(id, 0) << i;
            ASSERT_TRUE(live.insert(id).second) << "id " << id << " handed out twice";
        }
    }
    EXPECT_EQ(status, db_status::kError) << "all ids are live";
    EXPECT_EQ(live.size(), static_cast<std::size_t>(kIds));
    // The separators alone make the whole text non-empty, so only the part before the first one,
    // the message, is looked at.
    EXPECT_FALSE(firstConnError().section(QStringLiteral(" | "), 0, 0).isEmpty()) << "a message";
    short stillKept = -1;
    EXPECT_TRUE(GX_DB_StmtIsDef(connection_, QStringLiteral("KEPT"), stillKept));
    EXPECT_EQ(stillKept, kept);
    // Closing the connection gives its statements' ids back.
    ASSERT_EQ(GX_DB_Disconnect(connection_), db_status::kOk);
    ASSERT_EQ(GX_DB_OpenConnection(connection_), db_status::kOk);
    short after = -1;
    EXPECT_EQ(declare(QStringLiteral("AFTER"), after), db_status::kOk);
    EXPECT_GT(after, 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, DataLibrary, testing::bothBackends(),
                         testing::backendOnPathName);

// Connections are declared once by name; ending the library forgets them all.
TEST(DataLibraryConnections, IdsComeBackWhenTheLibraryEndsAndNeverRunOut) {
    // Comes before the first GX_DB_Init, so that connections left by an earlier test in this
    // process take no ids from the first round.
    GxCsEnd();
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(GX_DB_Init(1), db_status::kOk);
        std::set<short> live;
        short status = db_status::kOk;
        // One try more than there are ids: C0 to C32766 succeed and C32767 must be refused. The
        // second round uses the same names again, which works only if GX_DB_End released names and
        // ids.
        for (int i = 0; status == db_status::kOk && i < kIds + 1; ++i) {
            const QString name = QStringLiteral("C%1").arg(i);
            status = GX_DB_Declare_Conn(name, 1);
            short id = -1;
            // The declaration does not hand out the id, so it is looked up by name. A lookup that
            // fails leaves the set short, and the size check after the loop catches it.
            if (status == db_status::kOk && GX_DB_GetConnId(name, id) == db_status::kOk) {
                ASSERT_GT(id, 0) << round << ' ' << i;
                ASSERT_TRUE(live.insert(id).second) << "id " << id << " handed out twice";
            }
        }
        EXPECT_EQ(status, db_status::kError) << round;
        EXPECT_EQ(live.size(), static_cast<std::size_t>(kIds)) << round;
        GX_DB_End();
    }
}

}  // namespace
}  // namespace nuvrel
