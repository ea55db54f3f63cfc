/*
 * Checks that a comparison of the transfer file with the database foretells what importing that
 * file would do. The main test seeds the tables, exports them, edits the exported text, compares,
 * and then really imports the same file: a second comparison must find nothing left to change. The
 * result is flattened by described() into a list of strings, so one equality covers counts, rows,
 * columns, ignored lines and their order. Further tests cover files that are refused and a
 * comparison that is cancelled.
 */
#include "transfer/transfer_diff.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <optional>
#include <vector>

#include "platform/ansi_text.h"
#include "platform/platform_services.h"
#include "support/qt_printers.h"
#include "support/recording_services.h"
#include "support/test_database.h"
#include "support/test_machine.h"
#include "transfer/putilnuvrel.h"
#include "transfer/transfer_progress.h"

namespace nuvrel {
namespace {

using testing::Backend;
using testing::TestDatabase;

// The counts per table, then one text per difference and per line left out.
QStringList described(const TransferDiff& diff) {
    QStringList counts;
    for (const TableDiffCounts& table : diff.tables) {
        counts.append(QStringLiteral("%1 +%2 -%3 ~%4 =%5")
                          .arg(QLatin1String(table.table->name))
                          .arg(table.added)
                          .arg(table.removed)
                          .arg(table.changed)
                          .arg(table.unchanged));
    }
    // The counts are always the first entry, so a comparison without differences gives a list of
    // exactly one string.
    QStringList result{counts.join(", ")};
    // Indexed by the value of RowDifference::Kind, so the words must stay in the order of its
    // enumerators.
    const char* const kinds[] = {"incluir", "excluir", "alterar"};
    for (const RowDifference& row : diff.rows) {
        QString text = QStringLiteral("%1 %2 %3")
                           .arg(QLatin1String(kinds[static_cast<int>(row.kind)]),
                                QLatin1String(row.table->name), row.key());
        // Only a changed row lists its columns. An added or removed one is told by its key alone,
        // as in "excluir DSER 3/SAI".
        if (row.kind == RowDifference::Kind::Changed) {
            QStringList columns;
            for (const ColumnChange& change : row.columns()) {
                columns.append(
                    QStringLiteral("%1 %2 → %3")
                        .arg(QLatin1String(change.column->name), change.oldValue, change.newValue));
            }
            text += ": " + columns.join("; ");
        }
        result.append(text);
    }
    for (const IgnoredLine& ignored : diff.ignoredLines) {
        // The line number is filled in first and the three texts together in one pass, so a
        // percent sign in a key or reason is not taken for a placeholder.
        result.append(QStringLiteral("ignorar linha %1: %2 %3: %4")
                          .arg(ignored.line)
                          .arg(ignored.table, ignored.key, ignored.why));
    }
    return result;
}

// Gives each test its own rows only on request: the tables are filled by seed(), which a test
// calls as often as it needs a known start.
class TransferDiffTest : public testing::BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        // Must exist before the first export or file written by a test.
        QDir().mkpath(machine_.driveC() + "/txt");
    }

    QString q(const QString& name) const {
        return GetParam() == Backend::PostgreSql ? '"' + name + '"' : name;
    }

    // Table and column names are quoted for the backend, but values goes into the statement as it
    // stands: the caller writes it as SQL, in the order of the columns.
    void insert(const QString& table, const QStringList& columns, const QString& values) const {
        QStringList quoted;
        for (const QString& column : columns) {
            quoted.append(q(column));
        }
        database_->execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(q(table), quoted.join(", "), values));
    }

    // Trailing blanks, the empty date, a fmpar15 whose two-digit year names another century.
    void seed() const {
        // Emptying the tables first lets seed() run once per case, after the import of the case
        // before has changed them.
        for (const char* table : {"DSER", "GOBJ", "FMSG"}) {
            database_->execute("DELETE FROM " + q(table));
        }
        // The trailing blanks do not reach the file: the exported field is "Nome", as kDser1
        // shows.
        insert("DSER", {"dserEst", "dserpar", "dsernome", "dserdtalt", "dserusr"},
               "1, 'PARAM', 'Nome   ', '2009-12-25 14:30:00', 1");
        insert("DSER", {"dserEst", "dserpar", "dsernome"}, "2, 'VAZIA', 'Sem data'");
        insert("DSER", {"dserEst", "dserpar", "dsernome"}, "3, 'SAI', 'Será excluída'");
        insert("GOBJ", {"gobjCod", "gobjobs", "gobjVr1", "gobjModulo", "gobjdtalt", "gobjusr"},
               "'PARAM1', 'Observação  ', 15, 'VENDAS', '2009-12-25 14:30:00', 1");
        // The year 1909 is exported as 05/01/09, which loses the century, and yet the file just
        // exported must count this row as unchanged.
        insert("FMSG", {"fmDestcod", "fmcod", "fmdesc", "fmpar15", "fmdtalt", "fmusr"},
               "1, 100, 'Mensagem', '1909-01-05', '2009-12-25 14:30:00', 1");
    }

    QString exportedFile() {
        if (!PUTILNUVREL("G")) {
            // Does not stop the test by itself, as an ASSERT cannot be used in a function that
            // returns a value. If no file can be read the empty string fails the caller's check on
            // the first line.
            ADD_FAILURE() << "the export failed";
        }
        QFile file(machine_.driveC() + "/txt/UTILNUVREL.TXT");
        // Decoded to Unicode, so that the edits can be written with ¤ and accented letters.
        // writeTransferFile() encodes the text again.
        return file.open(QIODevice::ReadOnly) ? fromAnsi(file.readAll()) : QString();
    }

    void writeTransferFile(const QString& text) const {
        machine_.writeFile("c/txt/UTILNUVREL.TXT", toAnsi(text));
    }

    testing::TestMachine machine_;
    testing::RecordingMessageBox messages_;
    ScopedService<MessageBoxService> messageScope_{messages_};
};

struct DiffCase {
    const char* label;
    // Applied in order, and each one replaces every occurrence, so the left text must be long
    // enough to hit only the line that is meant.
    std::vector<std::pair<const char*, const char*>> edits;  // replacements in the exported file
    QStringList expected;
};

const QString kUnchangedCounts = "DSER +0 -0 ~0 =3, GOBJ +0 -0 ~0 =1, FMSG +0 -0 ~0 =1";
// The exact first line of an export of seed(). The edits rely on its layout: unset numbers appear
// as 0 or 0.00 and unset texts as empty fields.
const char* const kDser1 = "DSER¤1¤PARAM¤Nome¤0¤0¤0¤0.00¤¤¤25/12/2009 14:30:00¤1¤\r\n";

TEST_P(TransferDiffTest, ReportsWhatImportingTheFileWouldChangeAndNothingElse) {
    const DiffCase cases[] = {
        {"a file just exported", {}, {kUnchangedCounts}},
        {"a changed date",
         {{"¤25/12/2009 14:30:00¤1¤\r\nDSER", "¤26/12/2009 08:00:00¤1¤\r\nDSER"}},
         {"DSER +0 -0 ~1 =2, GOBJ +0 -0 ~0 =1, FMSG +0 -0 ~0 =1",
          "alterar DSER 1/PARAM: dserdtalt 25/12/2009 14:30:00 → 26/12/2009 08:00:00"}},
        {"an emptied date",
         {{"¤25/12/2009 14:30:00¤1¤\r\nDSER", "¤¤1¤\r\nDSER"}},
         {"DSER +0 -0 ~1 =2, GOBJ +0 -0 ~0 =1, FMSG +0 -0 ~0 =1",
          "alterar DSER 1/PARAM: dserdtalt 25/12/2009 14:30:00 → "}},
        {"an invalid date, which the import stores as the empty date it replaces",
         {{"¤VAZIA¤Sem data¤0¤0¤0¤0.00¤¤¤¤", "¤VAZIA¤Sem data¤0¤0¤0¤0.00¤¤¤31/02/2009 10:00:00¤"}},
         {kUnchangedCounts}},
        {"a changed text with trailing spaces",
         {{"¤Nome¤", "¤Nome novo   ¤"}},
         {"DSER +0 -0 ~1 =2, GOBJ +0 -0 ~0 =1, FMSG +0 -0 ~0 =1",
          "alterar DSER 1/PARAM: dsernome Nome → Nome novo"}},
        {"trailing spaces alone",
         {{"¤Nome¤", "¤Nome    ¤"}, {"Observação¤", "Observação  ¤"}},
         {kUnchangedCounts}},
        {"a decimal written with a comma",
         {{"¤0.00¤05/01/09¤", "¤12,5¤05/01/09¤"}},
         {"DSER +0 -0 ~0 =3, GOBJ +0 -0 ~0 =1, FMSG +0 -0 ~1 =0",
          "alterar FMSG 1/100: fmpar14 0.00 → 12.00"}},
        {"added and removed rows",
         {{"DSER¤3¤SAI¤Será excluída¤0¤0¤0¤0.00¤¤¤¤0¤\r\n", ""},
          {"GOBJ¤", "DSER¤9¤NOVO¤Nova¤\r\nGOBJ¤"}},
         {"DSER +1 -1 ~0 =2, GOBJ +0 -0 ~0 =1, FMSG +0 -0 ~0 =1", "excluir DSER 3/SAI",
          "incluir DSER 9/NOVO"}},
        {"a key present twice: the first line stands",
         {{"DSER¤1¤", "DSER¤1¤PARAM¤Primeiro¤\r\nDSER¤1¤"}, {"FMSG¤1¤", "XXXX¤\r\nFMSG¤1¤"}},
         {"DSER +0 -0 ~1 =2, GOBJ +0 -0 ~0 =1, FMSG +0 -0 ~0 =1",
          "alterar DSER 1/PARAM: dsernome Nome → Primeiro; dserdtalt 25/12/2009 14:30:00 → ; "
          "dserusr 1 → 0",
          "ignorar linha 2: DSER 1/PARAM: chave já gravada pela linha 1: linha ignorada",
          "ignorar linha 6: XXXX : tabela desconhecida: linha ignorada"}},
    };
    for (const DiffCase& c : cases) {
        SCOPED_TRACE(c.label);
        seed();
        QString file = exportedFile();
        ASSERT_TRUE(file.startsWith(kDser1)) << file.toStdString();
        for (const auto& [from, to] : c.edits) {
            // An edit that matched nothing would leave the file as exported and the case would
            // test something else, so it stops here.
            ASSERT_TRUE(file.contains(QString::fromUtf8(from))) << from;
            file.replace(QString::fromUtf8(from), QString::fromUtf8(to));
        }
        writeTransferFile(file);
        // Taken before the comparison and checked before the import, since the import is meant to
        // change these rows.
        const QStringList before = database_->query("SELECT * FROM " + q("DSER")) +
                                   database_->query("SELECT * FROM " + q("FMSG"));
        const TransferDiff diff = diffTransferFile({});
        ASSERT_TRUE(diff.compared()) << diff.refusal.toStdString();
        EXPECT_EQ(described(diff), c.expected);
        EXPECT_EQ(database_->query("SELECT * FROM " + q("DSER")) +
                      database_->query("SELECT * FROM " + q("FMSG")),
                  before)
            << "the comparison changes nothing";

        // Runs on the same file as the comparison. In the case of the repeated key the file still
        // holds its ignored lines, so those must not count as differences.
        ASSERT_TRUE(PUTILNUVREL("L"));
        EXPECT_FALSE(diffTransferFile({}).hasDifferences()) << "the import did what was told";
    }
}

TEST_P(TransferDiffTest, AFileTheImportWouldRefuseIsNotCompared) {
    struct Case {
        const char* file;  // nullptr: no file
        const char* refusal;
    };
    const Case cases[] = {
        {nullptr, "Erro: -1 ao ler o arquivo: c:\\txt\\UTILNUVREL.TXT ("},
        {"DSER¤1¤A¤\r\nDSER¤99999¤B¤\r\n",
         "a importação recusaria o arquivo: linha 2: tabela DSER, campo dserEst, valor \"99999\": "
         "fora do intervalo de um inteiro de 16 bits"},
        {"XXXX¤\r\n", "Erro: o arquivo c:\\txt\\UTILNUVREL.TXT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal);
        // The file of the case before must not be left over, above all for a case that expects
        // none.
        QFile::remove(machine_.driveC() + "/txt/UTILNUVREL.TXT");
        if (c.file != nullptr) {
            writeTransferFile(QString::fromUtf8(c.file));
        }
        const TransferDiff diff = diffTransferFile({});
        // Only the beginning is compared, as the text for a missing file goes on after the
        // parenthesis.
        EXPECT_TRUE(diff.refusal.startsWith(QString::fromUtf8(c.refusal)))
            << diff.refusal.toStdString();
        EXPECT_FALSE(diff.compared());
        EXPECT_TRUE(diff.rows.empty());
    }
}

// Asks to stop at the first row of the database.
class StopAtOnce final : public TransferProgress {
public:
    // Any call sets the request, whichever table it names.
    void rowsDone(const QString&, long) override { stop = true; }
    bool cancelRequested() const override { return stop; }
    void cancelled() override { ++cancellations; }
    void finished() override { ++finishes; }

    bool stop = false;
    int cancellations = 0;
    int finishes = 0;
};

TEST_P(TransferDiffTest, StopsWhenTheOperatorCancels) {
    // The rows are needed because the request is made only when progress on them is told. Key 7 in
    // the file differs from all of them, so a full run would have differences to report.
    seed();
    writeTransferFile("DSER¤7¤OUTRA¤\r\n");
    StopAtOnce progress;
    TransferOptions options;
    options.progress = &progress;
    const TransferDiff diff = diffTransferFile(options);
    EXPECT_TRUE(diff.cancelled);
    EXPECT_FALSE(diff.compared());
    EXPECT_EQ(progress.cancellations, 1);
    // A run ends in one way only: a cancelled one must not also be told as finished.
    EXPECT_EQ(progress.finishes, 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, TransferDiffTest, testing::bothBackendsOnBothPaths(),
                         testing::backendOnPathName);

}  // namespace
}  // namespace nuvrel
