/*
 * Runs the export and import commands while another connection holds database locks, and checks
 * that a blocked command says on stderr that it waits and then completes. The fixture builds a
 * database and an ini file, and launches the real executable against them as a child process. One
 * test blocks the child with a lock held by the test itself; the other blocks it with an import
 * running inside the test process. In both, the child's stderr has to be read while the lock is
 * still held, and the lock must go before the child is waited for.
 */
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <memory>

#include "platform/platform_services.h"
#include "support/held_lock.h"
#include "support/qt_printers.h"
#include "support/recording_services.h"
#include "support/test_database.h"
#include "support/test_machine.h"
#include "transfer/putilnuvrel.h"
#include "transfer/transfer_progress.h"

#ifndef UTILNUVREL_PROGRAM
#error "UTILNUVREL_PROGRAM must name the executable"
#endif

namespace nuvrel {
namespace {

using testing::Backend;
using testing::HeldLock;
using testing::TestDatabase;

const QString kDone = QStringLiteral("Operação concluída!!!");
const QString kWaiting = QStringLiteral("Aguardando a liberação");
constexpr int kCommandMilliseconds = 60000;

// The command's stderr until it holds the text, or until the command ends.
QString stderrUntil(QProcess& program, const QString& text) {
    // Text read here leaves the process's buffer, so callers must keep the returned string. An
    // ended program still gets its last output collected, because the read follows the wait in the
    // same pass.
    QString seen;
    const QDeadlineTimer deadline(kCommandMilliseconds);
    while (!seen.contains(text) && !deadline.hasExpired() &&
           program.state() != QProcess::NotRunning) {
        // The wait watches the current read channel, stdout by default, so the short slice is what
        // gets stderr looked at regularly.
        program.waitForReadyRead(100);
        seen += QString::fromUtf8(program.readAllStandardError());
    }
    return seen;
}

// The headless commands while another connection holds the tables.
class TransferLockCommands : public ::testing::TestWithParam<testing::BackendOnPath> {
protected:
    void SetUp() override {
        QString reason;
        database_ = TestDatabase::create(GetParam(), &reason);
        // A skip here also keeps the test body from running, so the tests can use database_
        // without a null check.
        if (!database_) {
            GTEST_SKIP() << reason.toStdString();
        }
        database_->runScript(database_->scriptPath("demo.sql"));
        ini_ = machine_.writeFile(
            "utilnuvrel.ini",
            QStringLiteral("[Drives]\nC=c\n[Datastore]\nDataSource=%1\nConnectionData=%2\n"
                           "LockTimeout=300\n[Registration]\n"
                           "Token=0123456789ABCDEF0123456789ABCDEF\n%3")
                .arg(database_->dataSource(), database_->connectionData(),
                     testing::transferPathIniLines(GetParam().path))
                .toUtf8());
    }

    // Returns without waiting for the program to end, so the caller can watch it while it is
    // blocked. The caller owns the process, and destroying it kills a program still running.
    std::unique_ptr<QProcess> start(const QStringList& arguments) const {
        auto program = std::make_unique<QProcess>();
        program->start(QStringLiteral(UTILNUVREL_PROGRAM), QStringList{"--ini", ini_} + arguments);
        return program;
    }

    // PostgreSQL folds unquoted names to lower case, so a mixed-case name such as gobjCod is found
    // only in quotes.
    QString q(const QString& name) const {
        return GetParam() == Backend::PostgreSql ? '"' + name + '"' : name;
    }

    // The column's values in order, without the blanks of a fixed-width column.
    QStringList column(const QString& column, const QString& table) const {
        QStringList values = database_->query(
            QStringLiteral("SELECT %1 FROM %2 ORDER BY 1").arg(q(column), q(table)));
        for (QString& value : values) {
            value = value.trimmed();
        }
        return values;
    }

    testing::TestMachine machine_;
    std::unique_ptr<TestDatabase> database_;
    QString ini_;
};

TEST_P(TransferLockCommands, AWaitForAnotherConnectionsLockIsToldOnStderr) {
    struct Case {
        const char* command;
        const char* sqliteLock;
        const char* postgresLock;
        const char* postgresTable;
    };
    // Export only needs to read, so its locks shut out readers too. Import's locks stop writers
    // but let reads through. Export comes first because both cases use the same file, which import
    // then reads.
    const Case cases[] = {
        {"export", "BEGIN EXCLUSIVE", "BEGIN; LOCK TABLE \"GOBJ\" IN ACCESS EXCLUSIVE MODE",
         "GOBJ"},
        {"import", "BEGIN IMMEDIATE", "BEGIN; LOCK TABLE \"DSER\" IN SHARE MODE", "DSER"},
    };
    const QString file = machine_.root() + "/transfer.txt";
    for (const Case& c : cases) {
        // The lock is taken before the program starts, so the program cannot slip past it.
        HeldLock lock(*database_, GetParam() == Backend::Sqlite ? c.sqliteLock : c.postgresLock);
        const auto program = start({c.command, "--file", file});
        const QString told = stderrUntil(*program, kWaiting);
        // The text was captured before this release, which proves the message came during the
        // wait. Without the release the program would stay blocked.
        lock.release();
        program->waitForFinished(kCommandMilliseconds);
        EXPECT_TRUE(told.contains(kWaiting))
            << c.command << " waited without a word: " << told.toStdString();
        if (GetParam() == Backend::PostgreSql) {
            EXPECT_TRUE(told.contains(QStringLiteral("tabela %1").arg(c.postgresTable)))
                << told.toStdString();
        }
        EXPECT_EQ(program->exitCode(), 0) << c.command;
        EXPECT_TRUE(QString::fromUtf8(program->readAllStandardOutput()).contains(kDone + '\n'))
            << c.command;
    }
}

// Once the first import has begun to store its rows, starts a second import and hears it say
// that it waits.
class SecondImport final : public TransferProgress {
public:
    explicit SecondImport(std::function<std::unique_ptr<QProcess>()> start)
        : start_(std::move(start)) {}
    // Runs inside the first import's own call, so blocking here holds that import in mid-transfer
    // with its locks. Later DSER reports find program set and start nothing.
    void rowsDone(const QString& table, long) override {
        // Not while it reads its file or writes its backup: once it stores DSER's rows.
        if (!program && table == QLatin1String("DSER")) {
            program = start_();
            told = stderrUntil(*program, kWaiting);
        }
    }
    void finished() override {}

    std::unique_ptr<QProcess> program;
    QString told;

private:
    std::function<std::unique_ptr<QProcess>()> start_;
};

TEST_P(TransferLockCommands, ASecondImportWaitsForTheFirstAndThenReplacesItsRows) {
    // One arg call fills every %1, so each row carries the same word and shows which import wrote
    // it. In Latin-1 the separator is a single byte.
    const auto lines = [](const char* text) {
        return QStringLiteral(
                   "DSER¤1¤P¤%1¤\r\nDSER¤2¤P¤%1¤\r\n"
                   "GOBJ¤%1¤\r\nFMSG¤1¤1¤%1¤\r\n")
            .arg(QLatin1String(text))
            .toLatin1();
    };
    const QString first = machine_.writeFile("primeiro.txt", lines("primeiro"));
    const QString second = machine_.writeFile("segundo.txt", lines("segundo"));
    testing::DefaultDatastoreOn datastore(*database_);
    testing::RecordingMessageBox messages;
    ScopedService<MessageBoxService> messageScope(messages);
    // The lambda borrows locals by reference; it is called during PUTILNUVREL below, while they
    // are alive.
    SecondImport secondImport([&] { return start({"import", "--file", second}); });
    TransferOptions options;
    options.filePath = first;
    options.progress = &secondImport;

    EXPECT_TRUE(PUTILNUVREL("L", options));
    // The pointer stays null if no DSER rows were reported, so the test must stop here before
    // using it.
    ASSERT_TRUE(secondImport.program);
    secondImport.program->waitForFinished(kCommandMilliseconds);
    // SQLite holds the whole database from the first write: the second waits in its opening.
    EXPECT_TRUE(secondImport.told.contains(
        GetParam() == Backend::Sqlite ? kWaiting : kWaiting + " da tabela DSER"))
        << "the second waits for the first: " << secondImport.told.toStdString();
    EXPECT_EQ(secondImport.program->exitCode(), 0);
    EXPECT_TRUE(
        QString::fromUtf8(secondImport.program->readAllStandardOutput()).contains(kDone + '\n'));
    // The file has two DSER lines, hence two values. Had the second import only added rows,
    // "primeiro" would still be in the list.
    EXPECT_EQ(column("dsernome", "DSER"), (QStringList{"segundo", "segundo"}))
        << "the second replaced the first's rows";
    EXPECT_EQ(column("gobjCod", "GOBJ"), QStringList{"segundo"});
    EXPECT_EQ(column("fmdesc", "FMSG"), QStringList{"segundo"});
}

INSTANTIATE_TEST_SUITE_P(Backends, TransferLockCommands, testing::bothBackendsOnBothPaths(),
                         testing::backendOnPathName);

}  // namespace
}  // namespace nuvrel
