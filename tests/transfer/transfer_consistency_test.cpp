/*
 * Checks that an export, an import and a comparison each work on one consistent state of the
 * database, let go of their locks however they end, and stop when asked. Every test starts from
 * three DSER and three FMSG rows marked 'old'. A progress object passed in the options is the
 * lever: the transfer calls it between its steps, and from inside that call a test lets a second
 * connection try to write, lists the backup files, or asks to cancel. The outcome is then read
 * back from the files in the txt folder and from the tables.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <functional>
#include <optional>

#include "platform/platform_services.h"
#include "support/held_lock.h"
#include "support/recording_services.h"
#include "support/test_database.h"
#include "support/test_machine.h"
#include "transfer/putilnuvrel.h"
#include "transfer/transfer_diff.h"
#include "transfer/transfer_progress.h"

namespace nuvrel {
namespace {

using testing::Backend;
using testing::TestDatabase;

// Runs an action once the transfer tells of the given table (or phase) for the first time, and
// asks to cancel once told of cancelAt.
class ActionAtRow final : public TransferProgress {
public:
    explicit ActionAtRow(QString table = {}, std::function<void()> action = {})
        : table_(std::move(table)), action_(std::move(action)) {}
    void rowsDone(const QString& table, long) override {
        // Appended on every call, so a table told of several times appears several times.
        told.append(table);
        // Once set, the request stays set whatever is told later. An unset cancelAt equals only an
        // empty name, so by default nothing is cancelled.
        cancel = cancel || table == cancelAt;
        if (table == table_ && action_) {
            // The exchange empties action_ before running it, so a later call for the same table
            // finds nothing to run.
            std::exchange(action_, {})();
        }
    }
    void waitingForLock(const QStringList&, qint64) override { ++waits; }
    bool cancelRequested() const override { return cancel; }
    void cancelled() override { ++cancellations; }
    void finished() override {}

    // Holds phase names as well as table names, in the order told.
    QStringList told;
    QString cancelAt;
    bool cancel = false;
    int waits = 0;
    int cancellations = 0;

private:
    QString table_;
    std::function<void()> action_;
};

class TransferConsistency : public testing::BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        // A skip in the base SetUp only returns from that function, so it has to be tested here
        // before database_ is used.
        if (IsSkipped()) {
            return;
        }
        // Some tests export before writing any file of their own, so the folder has to exist from
        // the start.
        QDir().mkpath(folder());
        for (int row = 1; row <= 3; ++row) {
            // The first arg call fills %1 to %4 and the second puts the row number in both places
            // of %5: row 2 becomes (2, 'P2', 'old'), whose key is reported as 2/P2.
            database_->execute(
                QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (%5, 'P%5', 'old')")
                    .arg(q("DSER"), q("dserEst"), q("dserpar"), q("dsernome"))
                    .arg(row));
            // Both key columns get the row number, so row 2 is (2, 2, 'old').
            database_->execute(QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (%5, %5, 'old')")
                                   .arg(q("FMSG"), q("fmDestcod"), q("fmcod"), q("fmdesc"))
                                   .arg(row));
        }
    }

    bool isSqlite() const { return GetParam() == Backend::Sqlite; }
    // PostgreSQL folds unquoted names to lower case, so names with capitals must be quoted there.
    QString q(const QString& name) const { return isSqlite() ? name : '"' + name + '"'; }
    QString folder() const { return machine_.driveC() + "/txt"; }

    // Another connection changes DSER and FMSG in one transaction, or fails without waiting
    // long for the transfer's locks: answers whether it committed.
    bool changeBothTablesElsewhere() const {
        // Without a WHERE both statements change all three rows, so a committed change shows in
        // every exported line of a table read after it.
        const QString updates =
            QStringLiteral("UPDATE %1 SET %2 = 'new'; UPDATE %3 SET %4 = 'new';")
                .arg(q("DSER"), q("dsernome"), q("FMSG"), q("fmdesc"));
        try {
            // SET LOCAL ends with the transaction, so the 300 ms limit does not carry over to
            // later statements on this connection.
            database_->execute(isSqlite() ? "BEGIN; " + updates + " COMMIT;"
                                          : "BEGIN; SET LOCAL lock_timeout = 300; " + updates +
                                                " COMMIT;");
        } catch (const std::exception&) {
            return false;
        }
        // Success is read from the table itself: any count of 'new' rows other than 0 means the
        // change is there.
        return database_->scalar("SELECT count(*) FROM " + q("FMSG") + " WHERE " + q("fmdesc") +
                                 " = 'new'") != "0";
    }

    // Whether another connection may write right now, without waiting.
    bool othersMayWrite() const {
        try {
            // Setting the column to itself needs the write lock but leaves the data as it was. On
            // PostgreSQL the 100 ms limit turns a lock held elsewhere into an exception.
            database_->execute(isSqlite() ? "UPDATE DSER SET dserusr = dserusr"
                                          : "SET lock_timeout = 100; UPDATE \"DSER\" SET "
                                            "\"dserusr\" = \"dserusr\"");
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

    QByteArray file(const QString& name) const {
        QFile read(folder() + "/" + name);
        // The marker keeps a file that is absent apart from one that is empty.
        return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray("<missing>");
    }

    // "old" or "new" for each of DSER and FMSG as the file has them; "mixed" within one.
    static QString statesIn(const QByteArray& content) {
        QStringList states;
        for (const QByteArray& table : {QByteArray("DSER"), QByteArray("FMSG")}) {
            QSet<QString> seen;
            for (const QByteArray& line : content.split('\n')) {
                if (line.startsWith(table)) {
                    // The byte A4 is the field separator ¤ in the file's encoding, so only a whole
                    // field "new" counts. A line without one counts as "old".
                    seen.insert(line.contains("\xA4new\xA4") ? "new" : "old");
                }
            }
            // A table with no line at all leaves the set empty and also gives "mixed", so a
            // missing table cannot pass for "old".
            states.append(seen.size() == 1 ? *seen.begin() : QStringLiteral("mixed"));
        }
        return states.join('/');
    }

    QStringList backups() const {
        // The hyphen keeps UTILNUVREL.TXT itself out, while finished backups and those ending in
        // .partial both match.
        return QDir(folder()).entryList({"UTILNUVREL-*"}, QDir::Files | QDir::Hidden);
    }

    testing::TestMachine machine_;
    testing::RecordingMessageBox messages_;
    // Built from messages_, so it must be declared after it: members are destroyed in reverse
    // order, and the recorder outlives the scope.
    ScopedService<MessageBoxService> messageScope_{messages_};
};

// Were each table read at its own moment, the PostgreSQL run would give "old/new": DSER read
// before the other commit, FMSG after it.
TEST_P(TransferConsistency, AnExportIsOneStateOfTheTablesWhateverCommitsMeanwhile) {
    bool committed = false;
    // Between the first table's read and the last's.
    ActionAtRow progress("DSER", [&] { committed = changeBothTablesElsewhere(); });
    TransferOptions options;
    options.progress = &progress;
    ASSERT_TRUE(PUTILNUVREL("G", options));
    // PostgreSQL lets the other commit and reads past it; SQLite's read keeps it out.
    EXPECT_EQ(committed, !isSqlite());
    EXPECT_EQ(statesIn(file("UTILNUVREL.TXT")), "old/old");
    EXPECT_TRUE(othersMayWrite()) << "the read let go of its locks";
}

TEST_P(TransferConsistency, TheBackupIsExactlyWhatTheImportReplaces) {
    // The literal is cut after \xA4 because a hex escape takes every hex digit that follows:
    // "\xA49" or "\xA4f" would swallow the 9 or the f.
    machine_.writeFile("c/txt/UTILNUVREL.TXT",
                       "DSER\xA4"
                       "9\xA4P9\xA4"
                       "file\xA4\r\n");
    // Starts as true so that the test fails if the action never runs.
    bool committed = true;
    // This phase comes after DSER was copied and before the first row is imported, so a change let
    // in here would be missing from half of the backup.
    ActionAtRow progress("Cópia de FMSG", [&] { committed = changeBothTablesElsewhere(); });
    TransferOptions options;
    options.progress = &progress;
    ASSERT_TRUE(PUTILNUVREL("L", options));
    EXPECT_FALSE(committed) << "the import held the tables from before its backup";
    ASSERT_EQ(backups().size(), 1);
    EXPECT_EQ(statesIn(file(backups().front())), "old/old");
    // The import replaces the table: the three seeded rows are gone and only 9/P9 from the file is
    // left.
    EXPECT_EQ(database_->scalar("SELECT count(*) FROM " + q("DSER")), "1");
}

TEST_P(TransferConsistency, EveryEndOfAReadLetsOthersWrite) {
    struct Case {
        const char* what;
        const char* mode;  // "G" export, "D" diff
        const char* cancelAt;
        bool overlongText;
    };
    const Case cases[] = {
        {"an export done", "G", nullptr, false},    {"an export cancelled", "G", "DSER", false},
        {"an export refused", "G", nullptr, true},  {"a comparison cancelled", "D", "DSER", false},
        {"a comparison done", "D", nullptr, false},
    };
    machine_.writeFile("c/txt/UTILNUVREL.TXT",
                       "DSER\xA4"
                       "1\xA4P1\xA4old\xA4\r\n");
    // The cases share one database and run in order. The text set by the refused export stays in
    // row 2 for the comparisons after it, which look only at the cancelled flag.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.overlongText) {
            // Only SQLite lets a text be longer than its column; elsewhere "Ω" is refused.
            database_->execute(QStringLiteral("UPDATE %1 SET %2 = '%3' WHERE %4 = 2")
                                   .arg(q("DSER"), q("dsernome"),
                                        isSqlite() ? QString(70, 'x') : QStringLiteral("\u03A9"),
                                        q("dserEst")));
        }
        ActionAtRow progress;
        // A null pointer gives a null string, which matches no table name, so these cases run to
        // their end.
        progress.cancelAt = QString::fromUtf8(c.cancelAt);
        TransferOptions options;
        options.progress = &progress;
        options.filePath = "c:\\txt\\UTILNUVREL.TXT";
        if (QLatin1String(c.mode) == QLatin1String("G")) {
            // Exports go to a file of their own, so that the comparisons still read the one-row
            // file written above.
            options.filePath = "c:\\txt\\EXPORT.TXT";
            EXPECT_EQ(PUTILNUVREL("G", options), c.cancelAt == nullptr && !c.overlongText);
        } else {
            EXPECT_EQ(diffTransferFile(options).cancelled, c.cancelAt != nullptr);
        }
        // Asked after the call has returned: a read transaction left open would keep SQLite's
        // writer out.
        EXPECT_TRUE(othersMayWrite());
    }
}

TEST_P(TransferConsistency, ATextLongerThanItsColumnIsNeverCut) {
    if (!isSqlite()) {
        GTEST_SKIP() << "PostgreSQL holds texts to their columns";
    }
    // The key 2/P2 of this row is what both messages below have to name.
    database_->execute("UPDATE DSER SET dsernome = '" + QString(70, 'x') + "' WHERE dserEst = 2");
    EXPECT_FALSE(PUTILNUVREL("G"));
    EXPECT_EQ(messages_.texts().back(),
              "Erro: a coluna dsernome da tabela DSER (chave 2/P2) tem 70 caracteres, mais do que "
              "os 60 da coluna. Nenhum arquivo foi gravado.");
    // No export ran before in this folder, so any file found here would come from the refused one.
    EXPECT_EQ(file("UTILNUVREL.TXT"), "<missing>");

    // A file that holds the first 60 characters is not taken for the same row.
    machine_.writeFile("c/txt/UTILNUVREL.TXT",
                       "DSER\xA4"
                       "2\xA4P2\xA4" +
                           QByteArray(60, 'x') + "\xA4\r\n");
    // Were the stored text cut to 60 characters before comparing, it would equal the file's and
    // the row would count as unchanged. A refusal is expected instead.
    const TransferDiff diff = diffTransferFile({});
    EXPECT_EQ(diff.refusal,
              "a coluna dsernome da tabela DSER (chave 2/P2) tem 70 caracteres, mais do que os 60 "
              "da coluna: a comparação não pode ser feita");
}

TEST_P(TransferConsistency, ABackupTakesItsNameOnlyOnceTheImportCommitted) {
    // A backup left half-written by an import that was killed.
    const QString killed =
        machine_.writeFile("c/txt/UTILNUVREL-2026-01-01T00-00-00.TXT.2147483646.partial", "x");
    machine_.writeFile("c/txt/UTILNUVREL.TXT",
                       "DSER\xA4"
                       "9\xA4P9\xA4"
                       "file\xA4\r\n");
    QStringList duringImport;
    // The first imported DSER row is told after both tables were copied and before the commit, the
    // moment at which the backup must still have its provisional name.
    ActionAtRow progress("DSER", [&] { duringImport = backups(); });
    TransferOptions options;
    options.progress = &progress;
    ASSERT_TRUE(PUTILNUVREL("L", options));
    EXPECT_FALSE(QFile::exists(killed));
    // The killed import's file matches the same pattern, so a count of one also shows that it was
    // removed before the rows went in.
    ASSERT_EQ(duringImport.size(), 1);
    EXPECT_TRUE(duringImport.front().endsWith(".partial")) << duringImport.front().toStdString();
    ASSERT_EQ(backups().size(), 1);
    EXPECT_FALSE(backups().front().endsWith(".partial"));
}

TEST_P(TransferConsistency, EveryPhaseOfAnImportIsToldAndCanBeCancelled) {
    machine_.writeFile("c/txt/UTILNUVREL.TXT",
                       "DSER\xA4"
                       "9\xA4P9\xA4"
                       "file\xA4\r\n");
    {
        ActionAtRow progress;
        TransferOptions options;
        options.progress = &progress;
        ASSERT_TRUE(PUTILNUVREL("L", options));
        // Keeps the first mention of each name, so the list shows the order in which the phases
        // began. The file has no FMSG line, hence no FMSG after DSER, although that table is still
        // backed up.
        progress.told.removeDuplicates();
        EXPECT_EQ(progress.told,
                  (QStringList{"Lendo o arquivo", "Cópia de DSER", "Cópia de FMSG", "DSER"}));
    }
    const QStringList before = database_->query("SELECT * FROM " + q("DSER"));
    // One phase each from reading the file, copying the tables and writing the rows: wherever the
    // request comes, the import answers false and tells of the cancellation once.
    for (const char* phase : {"Lendo o arquivo", "Cópia de DSER", "DSER"}) {
        SCOPED_TRACE(phase);
        ActionAtRow progress;
        progress.cancelAt = QString::fromUtf8(phase);
        TransferOptions options;
        options.progress = &progress;
        EXPECT_FALSE(PUTILNUVREL("L", options));
        EXPECT_EQ(progress.cancellations, 1);
        EXPECT_EQ(database_->query("SELECT * FROM " + q("DSER")), before);
    }
    // A wait for another connection's lock stops at the cancellation too.
    testing::HeldLock lock(
        *database_, isSqlite() ? "BEGIN IMMEDIATE" : "BEGIN; LOCK TABLE \"DSER\" IN SHARE MODE");
    // Asks to cancel once told of the wait; ends the lock after a few waits nobody stopped, so
    // that an import deaf to the cancellation fails the test instead of hanging it.
    struct CancelOnWait final : TransferProgress {
        // Refers to the test's own lock, taken before the import starts. SHARE mode on PostgreSQL
        // and BEGIN IMMEDIATE on SQLite both keep writers waiting while it is held.
        explicit CancelOnWait(testing::HeldLock& held) : lock(held) {}
        void rowsDone(const QString&, long) override {}
        void waitingForLock(const QStringList&, qint64) override {
            if (++waits == 3) {
                lock.release();
            }
        }
        // True from the first wait on, so an import that asks after each wait stops at waits == 1
        // and never reaches the release at 3.
        bool cancelRequested() const override { return waits > 0; }
        void cancelled() override { ++cancellations; }
        void finished() override {}
        testing::HeldLock& lock;
        int waits = 0;
        int cancellations = 0;
    } waiting(lock);
    TransferOptions options;
    options.progress = &waiting;
    EXPECT_FALSE(PUTILNUVREL("L", options));
    // Exactly one wait shows that the cancellation ended the import, not the release of the lock.
    EXPECT_EQ(waiting.waits, 1);
    EXPECT_EQ(waiting.cancellations, 1);
    lock.release();
    EXPECT_EQ(database_->query("SELECT * FROM " + q("DSER")), before);
}

// The bodies of TEST_P run only through an instantiation. Each parameter reaches the fixture as
// GetParam(), which q() and isSqlite() read.
INSTANTIATE_TEST_SUITE_P(Backends, TransferConsistency, testing::bothBackendsOnBothPaths(),
                         testing::backendOnPathName);

}  // namespace
}  // namespace nuvrel
