/*
 * Runs the data access layer against real SQLite and PostgreSQL databases, using statements in SQL
 * Server's dialect. A statement is declared, given its text and bindings, filled with values,
 * executed with retries while locks last, marked closable and committed; the fixture's run() takes
 * most tests along that path. The connection id and the ready flags persist in csState() between
 * calls, and a declared statement is found again by its name. Results are mostly checked by
 * querying the test database directly, not through the layer. The tests outside the fixture cover
 * date texts, the local database file and connections that fail.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>
#include <cmath>
#include <optional>
#include <random>

#include "data/access/cs_connection.h"
#include "data/access/cs_state.h"
#include "data/access/cs_status.h"
#include "data/access/cs_values.h"
#include "data/access/jet_database.h"
#include "data/library/data_library.h"
#include "platform/platform_services.h"
#include "platform/runtime_error.h"
#include "runtime/date_building.h"
#include "runtime/date_serial.h"
#include "runtime/date_text.h"
#include "support/held_lock.h"
#include "support/qt_printers.h"
#include "support/recording_services.h"
#include "support/test_database.h"
#include "support/test_machine.h"

namespace nuvrel {
namespace {

using testing::Backend;
using testing::TestDatabase;

// This name goes into every declaration here and has to come back in the text of error 1060.
const QString kProgram = QStringLiteral("PTESTE");

// Counts the moments the layer lets window messages run, and really runs them.
class CountingEventPump final : public EventPump {
public:
    void processPendingEvents() override {
        ++runs;
        // The lock test depends on this call: its single-shot timer, which ends the SQLite
        // transaction, fires only while events are processed on this thread.
        QCoreApplication::processEvents();
    }
    void waitForInput(int milliseconds) override { QThread::msleep(milliseconds); }
    int runs = 0;
};

// Each test gets its own database, installed as the default datastore, and a message box that
// records instead of showing. A test can therefore assert that an error passed without a message.
class DataAccess : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        QString reason;
        database_ = TestDatabase::create(GetParam(), &reason);
        if (!database_) {
            // The skip returns from SetUp with datastore_ still empty. TearDown runs all the same,
            // and resetting an empty optional does nothing.
            GTEST_SKIP() << reason.toStdString();
        }
        datastore_.emplace(*database_);
    }

    // Resetting here lets the datastore go while the recording message box is still installed.
    // Left to the destructors, it would go after messageScope_, because members are destroyed in
    // reverse order.
    void TearDown() override { datastore_.reset(); }

    // Declares (once) and runs an INSERT, DELETE or call as the procedures do; answers GxErr.
    short run(const QString& name, const QString& sql,
              const std::function<void(short)>& setParameters = {}) {
        // This costs nothing while a connection is open, and after a fatal error it is what starts
        // a new one.
        GxCsConnect();
        short id = -1;
        // The id is filled either by this lookup or by the declaration below. When the name is
        // already known, the sql argument is ignored.
        if (!GxStmtIsDef(csState().GxConnId, name, id)) {
            GxCheck(GX_DB_Declare_StmtEx(csState().GxConnId, kProgram, name, QString(),
                                         statement_kind::kUpdate, id),
                    csState().GxConnId, QString(), kProgram, kSqlServerDbms);
            GX_DB_Set_StmtCmdText(id, sql);
            if (setParameters) {
                // Bindings belong to the declaration and are made once, while values are set on
                // every run. A test that passes setParameters must assign bindings_ before the
                // first run of a name, since calling an empty std::function throws.
                bindings_(id);
            }
        }
        if (setParameters) {
            setParameters(id);
        }
        // A retry executes the statement again without setting the values again, so they have to
        // survive a failed attempt.
        const short err = repeatWhileRetry([&] { return GX_DB_StmtExecute(id); }, kProgram);
        GxCheck(GX_DB_SetClosable(id), csState().GxConnId, QString(), kProgram, kSqlServerDbms);
        // The commit also follows a statement that came back with an error status. Its own status
        // is not returned: the caller gets that of the execution.
        repeatWhileRetry([] { return GX_DB_ConnCommit(csState().GxConnId); }, kProgram);
        return err;
    }

    short insertDser(short establishment, const QString& parameter,
                     const QString& name = QStringLiteral("Nome")) {
        // The bindings must match the three placeholders in order and type. All inserts share the
        // name P900, so these take effect on the first call for a connection and later calls
        // change just the values.
        bindings_ = [](short id) {
            GX_DB_BindParmShort(id, 1, 4);
            GX_DB_BindParmCharEx(id, 2, TextParameter::Fixed, 15);
            GX_DB_BindParmCharEx(id, 3, TextParameter::Fixed, 60);
        };
        return run(QStringLiteral("P900"),
                   QStringLiteral(
                       "INSERT INTO [DSER] ([dserEst], [dserpar], [dsernome]) VALUES (?, ?, ?)"),
                   [&](short id) {
                       GX_DB_SetInt(id, 1, establishment);
                       // Lengths are given in bytes, and a QString holds two bytes per code unit:
                       // PARAM has 5 units and passes 10.
                       GX_DB_SetStr(id, 2, parameter, 2 * parameter.size());
                       GX_DB_SetStr(id, 3, name, 2 * name.size());
                   });
    }

    int count(const QString& table) const {
        return database_->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(quoted(table)))
            .toInt();
    }

    QString quoted(const QString& name) const {
        // PostgreSQL folds unquoted names to lower case, so DSER would be looked up as dser and
        // not be found.
        return GetParam() == Backend::PostgreSql ? QLatin1Char('"') + name + QLatin1Char('"')
                                                 : name;
    }

    // The order of these members matters: the datastore refers to the database and the message
    // scope to messages_, so each is declared after what it uses and destroyed before it.
    std::unique_ptr<TestDatabase> database_;
    std::optional<testing::DefaultDatastoreOn> datastore_;
    std::function<void(short)> bindings_;
    testing::RecordingMessageBox messages_;
    ScopedService<MessageBoxService> messageScope_{messages_};
};

TEST_P(DataAccess, InitialisesOnceAndConnectsOnce) {
    GxCsInit();
    // Initialising alone makes the library ready but opens no connection, hence the id of -1.
    EXPECT_TRUE(csState().GxCsReady);
    EXPECT_EQ(csState().GxConnId, -1);
    GxCsInit();
    GxCsConnect();
    const short connection = csState().GxConnId;
    EXPECT_NE(connection, -1);
    // The statement this declares serves as a marker: it belongs to the connection, so finding
    // P900 again later shows that the connection was not replaced.
    ASSERT_EQ(insertDser(1, "A"), cs_status::kSuccess);
    short id = -1;
    ASSERT_TRUE(GxStmtIsDef(connection, "P900", id));
    GxCsConnect();
    GxCsInit();
    EXPECT_EQ(csState().GxConnId, connection);
    EXPECT_TRUE(GxStmtIsDef(connection, "P900", id)) << "a second connect would have dropped it";
}

TEST_P(DataAccess, ReusesADeclaredStatementWithItsFirstText) {
    ASSERT_EQ(run("P901", "DELETE FROM [DSER] WHERE [dserEst] = 1"), cs_status::kSuccess);
    insertDser(1, "KEEP");
    insertDser(2, "GONE");
    // P901 keeps the text of its first run, so this deletes establishment 1 again and not the
    // whole table. The row of establishment 2 survives, which shows that the new text was ignored.
    ASSERT_EQ(run("P901", "DELETE FROM [DSER]"), cs_status::kSuccess);
    EXPECT_EQ(database_->query("SELECT " + quoted("dserEst") + " FROM " + quoted("DSER")),
              QStringList{"2"});
}

TEST_P(DataAccess, ADuplicateKeyComesBackAsOneWithoutAMessage) {
    ASSERT_EQ(insertDser(1, "PARAM"), cs_status::kSuccess);
    // The status comes back as a plain value: no error is raised, the library stays ready, and the
    // same declared statement can be used again at once.
    EXPECT_EQ(insertDser(1, "PARAM"), cs_status::kDuplicateKey);
    EXPECT_TRUE(messages_.shown().isEmpty());
    EXPECT_TRUE(csState().GxCsReady);
    EXPECT_EQ(insertDser(1, "OTHER"), cs_status::kSuccess) << "the next statement goes on";
    EXPECT_EQ(count("DSER"), 2);
}

TEST_P(DataAccess, AForeignKeyViolationComesBackAs500) {
    // The tables are made directly in the test database, outside the layer. The parent table stays
    // empty, so the reference to 99 cannot be met.
    database_->execute("CREATE TABLE " + quoted("PAI") + " (id INTEGER PRIMARY KEY)");
    database_->execute("CREATE TABLE " + quoted("FILHO") +
                       " (id INTEGER PRIMARY KEY, pai INTEGER REFERENCES " + quoted("PAI") +
                       " (id))");
    EXPECT_EQ(run("P902", "INSERT INTO [FILHO] ([id], [pai]) VALUES (1, 99)"),
              cs_status::kForeignKey);
    EXPECT_TRUE(csState().GxCsReady);
    EXPECT_EQ(count("FILHO"), 0);
}

TEST_P(DataAccess, ReadsRowsInBlocksToTheEndWithoutAReport) {
    // With the fetch size of 100 set below, 250 rows make two full blocks and a last one of 50, so
    // the reading crosses block borders and ends inside a block. The parameters run from P000 to
    // P249, which keeps every key unique.
    for (int i = 0; i < 250; ++i) {
        ASSERT_EQ(insertDser(static_cast<short>(i % 7),
                             QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0')),
                             QStringLiteral("Operação € ¤ ð %1").arg(i)),
                  cs_status::kSuccess);
    }
    GxCsConnect();
    short id = -1;
    GxCheck(GX_DB_Declare_StmtEx(csState().GxConnId, kProgram, "P903", QString(),
                                 statement_kind::kCursor, id),
            csState().GxConnId, QString(), kProgram, kSqlServerDbms);
    // The NOLOCK hint is SQL Server syntax that neither backend understands by itself, so the
    // layer has to deal with it before the text reaches the database.
    GX_DB_Set_StmtCmdText(
        id,
        "SELECT [dserEst], [dserpar], [dsernome] FROM [DSER] WITH (NOLOCK) ORDER BY "
        "[dserEst], [dserpar] ");
    GX_DB_Set_StmtFetchSize(id, 100);
    // Columns are bound by position, counted from 1 in the order of the SELECT list, and the
    // getters in the loop use the same positions.
    GX_DB_BindColShort(id, 1);
    GX_DB_BindColChar(id, 2, 15);
    GX_DB_BindColChar(id, 3, 60);
    short err = repeatWhileRetry([&] { return GX_DB_StmtFetchFirst(id); }, kProgram);
    int rows = 0;
    QString previous;
    while (err != cs_status::kNoMoreRows) {
        short establishment = 0;
        QString parameter;
        QString name;
        qint32 indicator = 0;
        GX_DB_GetColInt(id, 1, establishment, indicator);
        GX_DB_GetColStr(id, 2, parameter, indicator);
        GX_DB_GetColStr(id, 3, name, indicator);
        EXPECT_EQ(parameter.size(), 15) << "padded to the bound width";
        const QString key = QStringLiteral("%1/%2").arg(establishment).arg(parameter);
        // Establishments have one digit and parameters a fixed width, so comparing the keys as
        // text gives the order of the query. A row repeated or out of place at a block border
        // would break the strict rise; the empty start value is below every key.
        EXPECT_LT(previous, key);
        previous = key;
        EXPECT_TRUE(name.startsWith(QStringLiteral("Operação € ¤ ð "))) << name.toStdString();
        ++rows;
        err = repeatWhileRetry([&] { return GX_DB_StmtFetchNext(id); }, kProgram);
    }
    GxCheck(GX_DB_SetClosable(id), csState().GxConnId, QString(), kProgram, kSqlServerDbms);
    EXPECT_EQ(rows, 250);
    EXPECT_TRUE(messages_.shown().isEmpty());
}

TEST_P(DataAccess, AnUnknownErrorEndsTheLibraryWith1060) {
    GxCsConnect();
    try {
        // The database has no table NADA, and the error that follows is not one of those that come
        // back as a plain status.
        run("P904", "INSERT INTO [NADA] VALUES (1)");
        FAIL() << "no error raised";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.number(), 1060);
        // The code may be negative or padded with blanks. The quoted text spans several lines,
        // with the native code on the last, so the dot has to match line breaks too.
        EXPECT_TRUE(QRegularExpression(
                        "^Error code: -?[ 0-9]+ in PTESTE Text is: '.+\r\n.*\r\nNative Code: "
                        "-?[0-9]+'\\.$",
                        QRegularExpression::DotMatchesEverythingOption)
                        .match(error.description())
                        .hasMatch())
            << error.description().toStdString();
    }
    EXPECT_FALSE(csState().GxCsReady);
    EXPECT_FALSE(csState().GxCsConnected);
    // The failure dropped the connection and its statements. The next run connects again and
    // declares P900 anew.
    EXPECT_EQ(insertDser(3, "AFTER"), cs_status::kSuccess) << "the next use starts afresh";
}

TEST_P(DataAccess, EmptyDatesAndTextsCrossWithoutLoss) {
    bindings_ = [](short id) {
        GX_DB_BindParmShort(id, 1, 4);
        GX_DB_BindParmCharEx(id, 2, TextParameter::Fixed, 15);
        GX_DB_BindParmCharEx(id, 3, TextParameter::Variable, 60);
        GX_DB_BindParmDateTime(id, 4);
        GX_DB_BindParmDate(id, 5);
    };
    const QString text = QStringLiteral("Ação € ¤ ð ç");
    // The first row carries empty dates beside a text full of non-ASCII characters, the second an
    // empty text beside real dates. fmcod comes from a convert call in the statement itself, which
    // puts a SQL Server function through the layer as well.
    ASSERT_EQ(
        run("P905",
            "INSERT INTO [FMSG] ([fmDestcod], [fmdesc], [fmhis], [fmdtalt], [fmpar15], [fmcod]) "
            "VALUES (?, ?, ?, ?, ?, convert(int, 7))",
            [&](short id) {
                GX_DB_SetInt(id, 1, 1);
                GX_DB_SetStr(id, 2, "X", 2);
                GX_DB_SetStr(id, 3, text, 2 * text.size());
                GxSetParmDateTime(id, 4, EmptyDate, 0);
                GxSetParmDate(id, 5, EmptyDate, 0);
            }),
        cs_status::kSuccess);
    // P905 is already declared, so its text is not needed and stays empty here; just the values
    // are new.
    ASSERT_EQ(run("P905", "",
                  [&](short id) {
                      GX_DB_SetInt(id, 1, 2);
                      GX_DB_SetStr(id, 2, "Y", 2);
                      GX_DB_SetStr(id, 3, "", 0);
                      GxSetParmDateTime(id, 4, GxMakeDateTime(2009, 12, 25, 14, 30, 0), 0);
                      GxSetParmDate(id, 5, GxMakeDate(2009, 1, 5), 0);
                  }),
              cs_status::kSuccess);

    GxCsConnect();
    short id = -1;
    GxCheck(GX_DB_Declare_StmtEx(csState().GxConnId, kProgram, "P906", QString(),
                                 statement_kind::kCursor, id),
            csState().GxConnId, QString(), kProgram, kSqlServerDbms);
    GX_DB_Set_StmtCmdText(
        id,
        "SELECT [fmhis], [fmdtalt], [fmpar15], [fmcod] FROM [FMSG] (NOLOCK) ORDER BY [fmDestcod]");
    GX_DB_Set_StmtFetchSize(id, 100);
    GX_DB_BindColChar(id, 1, 60);
    GX_DB_BindColDateTime(id, 2);
    GX_DB_BindColDate(id, 3);
    GX_DB_BindColLong(id, 4);
    ASSERT_EQ(repeatWhileRetry([&] { return GX_DB_StmtFetchFirst(id); }, kProgram),
              cs_status::kSuccess);
    // Dates are fetched as text and turned into serials by the GxDbTextTo functions, so the checks
    // cover the stored form and its conversion together.
    QString history;
    QString moment;
    QString day;
    qint32 code = 0;
    qint32 indicator = 0;
    GX_DB_GetColStr(id, 1, history, indicator);
    GX_DB_GetColStr(id, 2, moment, indicator);
    GX_DB_GetColStr(id, 3, day, indicator);
    GX_DB_GetColLong(id, 4, code, indicator);
    // Text columns arrive padded to their bound width, here 60, so the blanks are cut before
    // comparing.
    EXPECT_EQ(history.trimmed(), text);
    EXPECT_EQ(GxDbTextToDateTime(moment), EmptyDate) << moment.toStdString();
    EXPECT_EQ(GxDbTextToDate(day), EmptyDate) << day.toStdString();
    EXPECT_EQ(code, 7);
    ASSERT_EQ(repeatWhileRetry([&] { return GX_DB_StmtFetchNext(id); }, kProgram),
              cs_status::kSuccess);
    GX_DB_GetColStr(id, 2, moment, indicator);
    GX_DB_GetColStr(id, 3, day, indicator);
    // The time of day is a fraction, and 14:30 has no exact binary value, so the moment is
    // compared with tolerance. A date without a time is a whole number and must match exactly.
    EXPECT_DOUBLE_EQ(GxDbTextToDateTime(moment), GxMakeDateTime(2009, 12, 25, 14, 30, 0));
    EXPECT_EQ(GxDbTextToDate(day), GxMakeDate(2009, 1, 5));
    EXPECT_EQ(repeatWhileRetry([&] { return GX_DB_StmtFetchNext(id); }, kProgram),
              cs_status::kNoMoreRows);
    GxCheck(GX_DB_SetClosable(id), csState().GxConnId, QString(), kProgram, kSqlServerDbms);
}

TEST_P(DataAccess, RunsTheRegistrationCallAndReadsTheServerClock) {
    // No connection is open yet at this point, so the clock must give a well-formed text without
    // one. The same check is repeated at the end with the connection in place.
    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$")
                    .match(GxServerNow(csState().GxConnId))
                    .hasMatch())
        << "read before the first connection";
    // The procedure call goes through run() like an insert. Its argument is a literal, so there
    // are no bindings, and its effect is read back from the table.
    EXPECT_EQ(run("P907", "EXECUTE GRAVASESSAO 'ABCDEF0123456789ABCDEF0123456789'"),
              cs_status::kSuccess);
    EXPECT_EQ(database_->scalar("SELECT " + quoted("sesToken") + " FROM " + quoted("GXSESSAO")),
              "ABCDEF0123456789ABCDEF0123456789");
    // SQLite has no database users, so there is no name to compare there.
    if (GetParam() == Backend::PostgreSql) {
        EXPECT_EQ(GxDbUser(), testing::postgresSetting("UTILNUVREL_TEST_PG_USER"));
    }
    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$")
                    .match(GxServerNow(csState().GxConnId))
                    .hasMatch());
}

TEST_P(DataAccess, WaitsOutALockAndThenSucceeds) {
    CountingEventPump pump;
    ScopedService<EventPump> pumpScope(pump);
    // This first insert connects and declares P900 before the lock is taken, so the time measured
    // later is that of the locked statement and not of the setup.
    insertDser(1, "FIRST");
    std::unique_ptr<QProcess> holder;
    sqlite3* sqliteHolder = nullptr;
    if (GetParam() == Backend::Sqlite) {
        ASSERT_EQ(sqlite3_open(database_->name().toUtf8().constData(), &sqliteHolder), SQLITE_OK);
        // BEGIN IMMEDIATE takes SQLite's write lock at once, on a connection of its own, and keeps
        // it until the timer commits.
        ASSERT_EQ(sqlite3_exec(sqliteHolder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        QTimer::singleShot(
            1500, [&] { sqlite3_exec(sqliteHolder, "COMMIT", nullptr, nullptr, nullptr); });
    } else {
        // The PostgreSQL lock is held by a separate process, so its sleep does not stop this
        // thread from making its attempts.
        holder = std::make_unique<QProcess>();
        holder->start(
            "psql",
            {"-X", "-q", "-h", testing::postgresSetting("UTILNUVREL_TEST_PG_HOST"), "-p",
             testing::postgresSetting("UTILNUVREL_TEST_PG_PORT"), "-U",
             testing::postgresSetting("UTILNUVREL_TEST_PG_USER"), "-d", database_->name(), "-c",
             "BEGIN; LOCK TABLE \"DSER\" IN ACCESS EXCLUSIVE MODE; SELECT pg_sleep(1.5); COMMIT;"});
        QElapsedTimer waited;
        waited.start();
        // Waits until the server lists the lock, for up to 10 seconds. Without this the insert
        // could get in before psql had locked the table, and the timing check would prove nothing.
        while (
            database_
                    ->scalar("SELECT count(*) FROM pg_locks WHERE mode = 'AccessExclusiveLock' AND "
                             "relation = '\"DSER\"'::regclass")
                    .toInt() == 0 &&
            waited.elapsed() < 10000) {
            QThread::msleep(20);
        }
    }
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(insertDser(1, "SECOND"), cs_status::kSuccess);
    // The lock lasts 1.5 seconds, but part of that may pass before the timer starts, so the limit
    // is a lower one.
    EXPECT_GE(timer.elapsed(), 500) << "the statement waited for the lock";
    EXPECT_GT(pump.runs, 0) << "window messages ran between attempts";
    EXPECT_EQ(count("DSER"), 2);
    if (holder) {
        // The process must be over before the QProcess object is destroyed.
        holder->waitForFinished();
    }
    // On PostgreSQL the pointer is still null, which sqlite3_close accepts as a no-op.
    sqlite3_close(sqliteHolder);
}

TEST_P(DataAccess, ABatchWaitingOutALockLosesNoRow) {
    struct Case {
        int rows;
        int heldKey;  // the row another connection holds uncommitted (PostgreSQL)
        const char* connectionData;
        const char* what;
    };
    // Batches of 3 rows: the second batch waits (a key held, or the whole database on SQLite),
    // the rows short of a batch go with the commit.
    const Case cases[] = {
        {7, 5, "", "a batch flushed by a row"},
        {2, 2, "", "the rows flushed by the commit"},
        {7, 5, "Protocol=7.4-1", "a data source whose driver undoes the transaction on errors"},
    };
    // With 7 rows the batches are keys 1 to 3, 4 to 6, and 7 left for the commit, so held key 5
    // blocks the second batch. With 2 rows no batch fills, and held key 2 blocks the commit.
    for (const Case& c : cases) {
        if (GetParam() == Backend::Sqlite && *c.connectionData != '\0') {
            continue;
        }
        // An open connection would keep its old settings, so the library is ended before they
        // change. The DELETE below then connects with the new ones and clears the rows of the case
        // before.
        GxCsEnd();
        defaultDatastoreSettings().connectionData =
            database_->connectionData() + ";" + c.connectionData;
        run("P910", "DELETE FROM [DSER]");
        // The held row has the same key as one of the rows to come. PostgreSQL makes the second
        // insert of a key wait until the first transaction ends, as only then is it known whether
        // the key is taken. SQLite locks the whole database, so no key is needed.
        testing::HeldLock lock(
            *database_, GetParam() == Backend::Sqlite
                            ? QStringLiteral("BEGIN IMMEDIATE")
                            : QStringLiteral("BEGIN; INSERT INTO \"DSER\" (\"dserEst\", "
                                             "\"dserpar\", \"dsernome\") VALUES (%1, 'R', 'held')")
                                  .arg(c.heldKey));
        // The lock is given up from inside the wait, so the test does not depend on timing. If
        // nothing ever waited, the lock would still be held at the check below.
        const LockWaitObserver releaseWhenWaiting = [&](qint64) {
            lock.release();
            return true;
        };
        GxCsConnect();
        short id = -1;
        GxCheck(GX_DB_Declare_StmtEx(csState().GxConnId, kProgram, "P911", QString(),
                                     statement_kind::kUpdate, id),
                csState().GxConnId, QString(), kProgram, kSqlServerDbms);
        GX_DB_Set_StmtCmdText(id,
                              "INSERT INTO [DSER] ([dserEst], [dserpar], [dsernome]) VALUES "
                              "(?, ?, ?)");
        GX_DB_BindParmShort(id, 1, 4);
        GX_DB_BindParmCharEx(id, 2, TextParameter::Fixed, 15);
        GX_DB_BindParmCharEx(id, 3, TextParameter::Fixed, 60);
        GX_DB_Set_StmtBatchSize(id, 3);
        for (short key = 1; key <= c.rows; ++key) {
            GX_DB_SetInt(id, 1, key);
            GX_DB_SetStr(id, 2, "R", 2);
            GX_DB_SetStr(id, 3, "ours", 8);
            // The observer goes to every execution and to the commit, because the case decides
            // which of them meets the lock.
            repeatWhileRetry([&] { return GX_DB_StmtExecute(id); }, kProgram, releaseWhenWaiting);
        }
        repeatWhileRetry([] { return GX_DB_ConnCommit(csState().GxConnId); }, kProgram,
                         releaseWhenWaiting);
        EXPECT_FALSE(lock.isHeld()) << c.what << ": the lock was waited out";
        QStringList keys;
        for (int key = 1; key <= c.rows; ++key) {
            keys.append(QString::number(key));
        }
        // Comparing the full ordered list finds a row lost with a failed batch as well as one
        // stored twice by its repetition.
        EXPECT_EQ(database_->query("SELECT " + quoted("dserEst") + " FROM " + quoted("DSER") +
                                   " ORDER BY 1"),
                  keys)
            << c.what;
    }
}

// A batch sends its rows as documents the database takes apart: every value must arrive as the
// same value, of the same type, as when it goes alone.
TEST_P(DataAccess, ABatchStoresEveryValueAsSingleRowsDo) {
    struct Row {
        qint32 code;
        QString description;  // NULL when empty
        double value;
        QString history;
        double amount;
        double day;
        double moment;
    };
    const double someDay = GxMakeDate(2009, 1, 5);
    const double someMoment = GxMakeDateTime(2009, 12, 25, 14, 30, 0);
    // The texts contain what could be mistaken for structure in a document: quotes, a backslash,
    // braces, commas, control characters and the word NULL. The numbers include large, negative
    // and endless fractions, where a different way of writing them could change the stored value.
    const QList<Row> rows = {
        {1, "plain", 12, "Histórico", 5.25, someDay, someMoment},
        {2, "aspas \" e \\ barra", -7, "it's", 0.1, EmptyDate, EmptyDate},
        {3, "{chaves, vírgulas}", 99999999999, "tab\tCR\r\nLF\n", -0.005, someDay, someMoment},
        {4, "€ ç ã ¤ ð", 0, "NULL", 123456789012.35, someDay, someMoment},
        {5, "", 1e11, "", 1.0 / 3, someDay, someMoment},
    };
    const auto bind = [](short id) {
        GX_DB_BindParmShort(id, 1, 2);
        GX_DB_BindParmLong(id, 2, 6);
        GX_DB_BindParmCharEx(id, 3, TextParameter::Fixed, 80);
        GX_DB_BindParmDouble(id, 4, 12, 0);
        GX_DB_BindParmCharEx(id, 5, TextParameter::Variable, 60);
        GX_DB_BindParmDouble(id, 6, 14, 2);
        GX_DB_BindParmDate(id, 7);
        GX_DB_BindParmDateTime(id, 8);
    };
    const auto set = [](short id, short destination, const Row& row) {
        GX_DB_SetInt(id, 1, destination);
        GX_DB_SetLong(id, 2, row.code);
        // Leaving parameter 3 unset is how a row asks for NULL; an empty string would be a value.
        if (!row.description.isEmpty()) {
            GX_DB_SetStr(id, 3, row.description, 2 * row.description.size());
        }
        GX_DB_SetDouble(id, 4, row.value);
        GX_DB_SetStr(id, 5, row.history, 2 * row.history.size());
        GX_DB_SetDouble(id, 6, row.amount);
        GxSetParmDate(id, 7, row.day, 0);
        GxSetParmDateTime(id, 8, row.moment, 0);
    };
    const QString insert =
        "INSERT INTO [FMSG] ([fmDestcod], [fmcod], [fmdesc], [fmvalor], [fmhis], [fmpar14], "
        "[fmpar15], [fmdtalt]) VALUES (?, ?, ?, ?, ?, ?, ?, ?)";
    GxCsConnect();
    // The two ways need separate statement names, since the text, bindings and batch size belong
    // to the declared statement.
    for (const short destination : {1, 2}) {
        short id = -1;
        GxCheck(
            GX_DB_Declare_StmtEx(csState().GxConnId, kProgram, destination == 1 ? "P920" : "P921",
                                 QString(), statement_kind::kUpdate, id),
            csState().GxConnId, QString(), kProgram, kSqlServerDbms);
        GX_DB_Set_StmtCmdText(id, insert);
        bind(id);
        // Destination 1 goes in batches of 2, the last row with the commit; 2 row by row.
        GX_DB_Set_StmtBatchSize(id, destination == 1 ? 2 : 0);
        for (const Row& row : rows) {
            set(id, destination, row);
            ASSERT_EQ(repeatWhileRetry([&] { return GX_DB_StmtExecute(id); }, kProgram),
                      cs_status::kSuccess);
        }
        // Of the 5 rows, 4 go in two full batches and the fifth leaves with this commit, so the
        // commit can fail on a row and its status counts.
        ASSERT_EQ(repeatWhileRetry([] { return GX_DB_ConnCommit(csState().GxConnId); }, kProgram),
                  cs_status::kSuccess);
    }
    QStringList columns;
    for (const char* column :
         {"fmcod", "fmdesc", "fmvalor", "fmhis", "fmpar14", "fmpar15", "fmdtalt"}) {
        columns.append(quoted(column));
        // SQLite keeps a type with each value, so 12 as text and 12 as a number could look alike
        // in the result. Asking for typeof tells them apart.
        if (GetParam() == Backend::Sqlite) {
            columns.append(QStringLiteral("typeof(%1)").arg(column));
        }
    }
    // The first column is fmcod, which runs from 1 to 5 in both sets, so the ordering lines up
    // matching rows.
    const auto stored = [&](int destination) {
        return database_->query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4 ORDER BY 1")
                                    .arg(columns.join(", "), quoted("FMSG"), quoted("fmDestcod"))
                                    .arg(destination));
    };
    // Two equally incomplete sets would still compare equal, so the total of 10 rows is checked as
    // well.
    EXPECT_EQ(count("FMSG"), 2 * rows.size());
    EXPECT_EQ(stored(1), stored(2));
}

// Every import writes its dates through this text: the direct writing must give the picture's.
TEST(DateTimeParameterText, GivesThePicturesTextForEveryMoment) {
    // The fixed seed gives the same moments on each run, so a failure can be repeated.
    std::mt19937 random(20261213);
    std::uniform_real_distribution<double> serials(GxMakeDate(1000, 1, 1),
                                                   GxMakeDate(9999, 12, 31));
    std::uniform_int_distribution<int> seconds(0, kSecondsPerDay - 1);
    // An assertion ends the test at the first moment that differs, instead of reporting thousands
    // of them.
    for (int i = 0; i < 50000; ++i) {
        const double day = std::floor(serials(random));
        // Whole seconds, and a few a hair short of one, which round to it.
        const double moment =
            withTime(day, (seconds(random) - (i % 7 == 0 ? 0.0004 : 0.0)) / kSecondsPerDay);
        ASSERT_EQ(dateTimeParameterText(moment),
                  GxDateToText(moment, QStringLiteral("yyyy-mm-dd hh\\:nn\\:ss")))
            << moment;
    }
    // These years lie below the range drawn above. A moment on the first day of year 100 is
    // written with the date of year 1 but keeps its time, and year 856 is filled up to four
    // digits.
    EXPECT_EQ(dateTimeParameterText(EmptyDate), "0001-01-01 00:00:00");
    EXPECT_EQ(dateTimeParameterText(GxMakeDateTime(100, 1, 1, 13, 5, 9)), "0001-01-01 13:05:09");
    EXPECT_EQ(dateTimeParameterText(GxMakeDateTime(856, 3, 4, 5, 6, 7)), "0856-03-04 05:06:07");
}

TEST(LocalDatabaseAccess, OpensOnceAndCloses) {
    testing::TestMachine machine;
    const QString path = machine.root() + "/GX_DATA.MDB";
    // The file is created and closed first, because GxJetOpen is tested on a database that already
    // exists.
    LocalDatabase::create(path, QString()).close();
    LocalDatabase database;
    // The blanks around the path must be cut, as the path read back below has none.
    GxJetOpen(database, "  " + path + "  ", false, false, QString());
    ASSERT_TRUE(database.isOpen());
    // The missing file raises nothing here because the open database makes the call return early.
    // Once it is closed, the same path is really tried and raises.
    GxJetOpen(database, machine.root() + "/missing.mdb", false, false, QString());
    EXPECT_EQ(database.path(), path) << "an open database is kept";
    GxJetClose(database);
    EXPECT_FALSE(database.isOpen());
    EXPECT_THROW(GxJetOpen(database, machine.root() + "/missing.mdb", false, true, QString()),
                 RuntimeError);
}

// Connecting to something that is not there ends in a clean run-time error, not a hang.
TEST(DataAccessConnection, AMissingServerOrDataSourceGivesARuntimeError) {
    const auto database = TestDatabase::create(Backend::Sqlite);
    // The settings are shared by the whole program, so a copy is kept and put back at the end for
    // the tests that follow.
    const DefaultDatastoreSettings previous = defaultDatastoreSettings();
    // The third name contains a semicolon, which separates the entries of a connection string; it
    // must end in the same kind of error as the others.
    for (const char* dataSource : {"nuvrel_test_tds", "no_such_source", "bad;DRIVER=x"}) {
        // Without this, GxCsConnect would keep a connection that is already open and never try the
        // new data source.
        GxCsEnd();
        defaultDatastoreSettings().dataSource = dataSource;
        QElapsedTimer timer;
        timer.start();
        try {
            GxCsConnect();
            // This records the failure and goes on, whereas FAIL would leave the function and skip
            // the restoring of the settings.
            ADD_FAILURE() << dataSource << " connected";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.number(), 1060) << dataSource;
            EXPECT_TRUE(error.description().startsWith("Error code: "))
                << error.description().toStdString();
            // The fixed wording of the report is short, so a length above 60 shows that the
            // driver's own text is in it.
            EXPECT_GT(error.description().size(), 60)
                << "the driver's message is in the report: " << error.description().toStdString();
        }
        EXPECT_LT(timer.elapsed(), 20000) << dataSource;
        EXPECT_FALSE(csState().GxCsConnected);
    }
    GxCsEnd();
    defaultDatastoreSettings() = previous;
}

// Runs every TEST_P of the fixture once for each backend, with the backend's name in the test
// name.
INSTANTIATE_TEST_SUITE_P(Backends, DataAccess, testing::bothBackends(), testing::backendName);

}  // namespace
}  // namespace nuvrel
