/*
 * Runs exports and imports while a second connection holds a lock, and checks that the wait is
 * reported with the right tables and that the transfer then completes. Two helpers share one
 * HeldLock: the progress listener releases it as soon as it is told of a wait, the event pump
 * after a few repeats. The first way is the one under test; the second lets a silent transfer end,
 * so that an assertion can fail instead. The fixture loads the demo rows before a lock is taken.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QThread>
#include <optional>

#include "platform/platform_services.h"
#include "support/held_lock.h"
#include "support/qt_printers.h"
#include "support/recording_services.h"
#include "support/test_database.h"
#include "support/test_machine.h"
#include "transfer/putilnuvrel.h"
#include "transfer/transfer_progress.h"

namespace nuvrel {
namespace {

using testing::Backend;
using testing::HeldLock;
using testing::TestDatabase;

const QString kDone = QStringLiteral("Operação concluída!!!");

// The milliseconds are cut, not rounded: 12999 gives 12 s and 300 gives 0 s. With an empty list
// the message names the database as a whole.
TEST(LockWaitMessage, NamesTheTablesAndTheWholeSecondsWaited) {
    EXPECT_EQ(lockWaitMessage({"DSER"}, 12999), "Aguardando a liberação da tabela DSER (12 s)...");
    EXPECT_EQ(lockWaitMessage({"DSER", "GOBJ", "FMSG"}, 300),
              "Aguardando a liberação das tabelas DSER, GOBJ e FMSG (0 s)...");
    EXPECT_EQ(lockWaitMessage({}, 61000), "Aguardando a liberação do banco de dados (61 s)...");
}

// Hears what a transfer tells of its lock waits, and ends the other connection's lock once told.
class LockWaitListener final : public TransferProgress {
public:
    explicit LockWaitListener(HeldLock& lock) : lock_(lock) {}
    void rowsDone(const QString&, long) override {}
    void waitingForLock(const QStringList& tables, qint64 elapsedMilliseconds) override {
        waits.append(tables);
        elapsed.append(elapsedMilliseconds);
        lock_.release();
    }
    void finished() override {}

    QList<QStringList> waits;
    QList<qint64> elapsed;

private:
    HeldLock& lock_;
};

// Ends the lock after some repeats nobody was told of, so that a silent wait fails the test
// instead of hanging it.
class LockEndingEventPump final : public EventPump {
public:
    explicit LockEndingEventPump(HeldLock& lock) : lock_(lock) {}
    void processPendingEvents() override {
        // Compared for equality, so the pump asks for the release once, on its fifth call, however
        // long the wait lasts.
        if (++repeats_ == kSilentRepeats) {
            lock_.release();
        }
    }
    void waitForInput(int milliseconds) override { QThread::msleep(milliseconds); }

private:
    static constexpr int kSilentRepeats = 5;
    HeldLock& lock_;
    int repeats_ = 0;
};

class TransferLocks : public ::testing::TestWithParam<testing::BackendOnPath> {
protected:
    void SetUp() override {
        QString reason;
        database_ = TestDatabase::create(GetParam(), &reason);
        if (!database_) {
            GTEST_SKIP() << reason.toStdString();
        }
        database_->runScript(database_->scriptPath("demo.sql"));
        datastore_.emplace(*database_, 300, GetParam().path);
        QDir().mkpath(machine_.driveC() + "/txt");
    }

    // Runs after a skipped SetUp too, where the optional is still empty and reset does nothing.
    void TearDown() override { datastore_.reset(); }

    bool isSqlite() const { return GetParam() == Backend::Sqlite; }

    QString count(const QString& table) const {
        return database_->scalar(
            QStringLiteral("SELECT count(*) FROM %1").arg(isSqlite() ? table : '"' + table + '"'));
    }

    testing::TestMachine machine_;
    std::unique_ptr<TestDatabase> database_;
    std::optional<testing::DefaultDatastoreOn> datastore_;
    testing::RecordingMessageBox messages_;
    ScopedService<MessageBoxService> messageScope_{messages_};
};

TEST_P(TransferLocks, AWaitForAnotherConnectionsLockIsToldWithItsTables) {
    struct Case {
        const char* mode;
        const char* sqliteLock;
        const char* postgresLock;
        QStringList sqliteTables;
        QStringList postgresTables;
        const char* what;
    };
    const QStringList all = {"DSER", "GOBJ", "FMSG"};
    // SQLite locks the whole database, so the expected name is the first table the transfer turns
    // to; PostgreSQL's lock is on one table, and that one is named. SHARE mode still lets others
    // read, so the import gets as far as writing FMSG.
    const Case cases[] = {
        {"G",
         "BEGIN EXCLUSIVE",
         "BEGIN; LOCK TABLE \"GOBJ\" IN ACCESS EXCLUSIVE MODE",
         {"DSER"},
         {"GOBJ"},
         "an export kept from reading"},
        {"L",
         "BEGIN IMMEDIATE",
         "BEGIN; LOCK TABLE \"FMSG\" IN SHARE MODE",
         {"DSER"},
         {"FMSG"},
         "an import kept from writing"},
        // A reader keeps SQLite from committing; nothing keeps PostgreSQL from it.
        {"L",
         "BEGIN; SELECT count(*) FROM DSER",
         nullptr,
         all,
         {},
         "an import kept from committing"},
    };
    // The literal is split after \xA4 because a hex escape takes in all hex digits that follow:
    // \xA45 would be one escape.
    machine_.writeFile("c/txt/UTILNUVREL.TXT",
                       "DSER\xA4"
                       "5\xA4"
                       "NOVO\xA4\r\n");
    for (const Case& c : cases) {
        if (!isSqlite() && c.postgresLock == nullptr) {
            continue;
        }
        HeldLock lock(*database_, isSqlite() ? c.sqliteLock : c.postgresLock);
        LockWaitListener listener(lock);
        LockEndingEventPump pump(lock);
        ScopedService<EventPump> pumpScope(pump);
        TransferOptions options;
        options.progress = &listener;
        // Compares the text, not the pointers. The export gets a file of its own, since the later
        // cases import UTILNUVREL.TXT.
        if (QLatin1String(c.mode) == QLatin1String("G")) {
            options.filePath = QStringLiteral("c:\\txt\\EXPORT.TXT");
        }
        EXPECT_TRUE(PUTILNUVREL(c.mode, options)) << c.what;
        EXPECT_EQ(messages_.texts().back().section('\n', 0, 0), kDone) << c.what;
        // A transfer that waited silently also succeeds, thanks to the pump; an empty list here is
        // what gives it away.
        ASSERT_FALSE(listener.waits.isEmpty()) << c.what << ": waited without a word";
        EXPECT_EQ(listener.waits.front(), isSqlite() ? c.sqliteTables : c.postgresTables) << c.what;
        EXPECT_GT(listener.elapsed.front(), 0) << c.what;
    }
    // An import replaces the demo rows with the file's single line, so one row is left however
    // many imports ran.
    EXPECT_EQ(count("DSER"), "1") << "the imports went through";
    QFile file(machine_.driveC() + "/txt/EXPORT.TXT");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_GT(file.readAll().count("\r\n"), 3) << "the export wrote the demo rows";
}

INSTANTIATE_TEST_SUITE_P(Backends, TransferLocks, testing::bothBackendsOnBothPaths(),
                         testing::backendOnPathName);

}  // namespace
}  // namespace nuvrel
