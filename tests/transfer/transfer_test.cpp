/*
 * Exports three tables to a text file of ¤-ended fields, imports such files back, and checks the
 * bytes, the rows, the messages and the files left in the folder. The fixture opens a database
 * without rows and a machine with its own drive C; a test seeds rows or writes a file, runs
 * PUTILNUVREL with "G" to export or "L" to import, and compares snapshots taken before and after.
 * Progress listeners step in midway to cut the connection, swap the file or cancel. A recurring
 * rule is that a transfer that fails leaves both the tables and the old file as they were.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <optional>

#include "data/access/cs_connection.h"
#include "data/access/cs_state.h"
#include "platform/host_path.h"
#include "platform/platform_services.h"
#include "platform/platform_settings.h"
#include "platform/runtime_error.h"
#include "runtime/gxdf_funcs.h"
#include "support/qt_printers.h"
#include "support/recording_services.h"
#include "support/test_database.h"
#include "support/test_machine.h"
#include "transfer/putilnuvrel.h"
#include "transfer/table_channel.h"
#include "transfer/transfer_check.h"
#include "transfer/transfer_progress.h"

namespace nuvrel {
namespace {

using testing::Backend;
using testing::TestDatabase;

const QString kDone = QStringLiteral("Operação concluída!!!");

// An import's message says where it kept the old rows on its second line.
QString firstLine(const QString& message) {
    return message.section('\n', 0, 0);
}

// Gives the one-byte form the transfer file has on disk. A character keeps the low byte of its
// code, so ¤ (U+00A4) becomes A4; the euro sign (U+20AC) would be cut to AC and is mapped to 80,
// its place in Windows-1252. Other characters above U+00FF must not be passed in, as they would
// lose their high byte.
QByteArray ansi(const QString& text) {
    QByteArray bytes;
    for (const QChar c : text) {
        bytes.append(c == QChar(0x20AC) ? '\x80' : static_cast<char>(c.unicode()));
    }
    return bytes;
}

// Starts from tables without rows, so a test sees just what it inserted itself. The same test body
// runs for both backends, which is why SQL goes through q, ch and insert instead of being written
// out for one of them.
class Transfer : public ::testing::TestWithParam<testing::BackendOnPath> {
protected:
    void SetUp() override {
        QString reason;
        database_ = TestDatabase::create(GetParam(), &reason);
        if (!database_) {
            // Leaves SetUp at once, so datastore_ stays empty and the test body does not run.
            GTEST_SKIP() << reason.toStdString();
        }
        datastore_.emplace(*database_, 300, GetParam().path);
        QDir().mkpath(machine_.driveC() + "/txt");
    }

    // Closes the datastore before the members it depends on are destroyed. After a skipped SetUp
    // the optional is empty and this does nothing.
    void TearDown() override { datastore_.reset(); }

    // PostgreSQL folds unquoted names to lower case, so DSER or dserEst is found there only in
    // double quotes. SQLite ignores case in names and takes them as they are.
    QString q(const QString& name) const {
        return GetParam() == Backend::PostgreSql ? QLatin1Char('"') + name + QLatin1Char('"')
                                                 : name;
    }

    // The values are pasted in as SQL, in the order of the columns. Callers therefore write their
    // own quotes, and can pass expressions such as 'Linha 1' || chr(13).
    void insert(const QString& table, const QStringList& columns, const QString& values) const {
        QStringList quoted;
        for (const QString& column : columns) {
            quoted.append(q(column));
        }
        database_->execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(q(table), quoted.join(", "), values));
    }

    QByteArray transferFile(const QString& name = "UTILNUVREL.TXT") const {
        QFile file(machine_.driveC() + "/txt/" + name);
        // The marker keeps an absent file apart from an empty one, which is a valid result for an
        // export of empty tables.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    void writeTransferFile(const QString& text) const {
        machine_.writeFile("c/txt/UTILNUVREL.TXT", ansi(text));
    }

    // Every row of the table, columns joined by "|", line breaks made visible.
    QStringList rows(const QString& table) const {
        // Sorted by the first two columns, so that snapshots from before and after a transfer can
        // be compared even if the rows were stored anew in another order.
        QStringList result =
            database_->query(QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2").arg(q(table)));
        return result;
    }

    // The SQL for a character by its code.
    QString ch(int code) const {
        // The function is named chr in PostgreSQL and char in SQLite: ch(13) gives chr(13) or
        // char(13). It is meant to be joined into the values of insert or into a query.
        return QStringLiteral("%1(%2)")
            .arg(GetParam() == Backend::PostgreSql ? "chr" : "char")
            .arg(code);
    }

    int count(const QString& table) const {
        return database_->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(q(table))).toInt();
    }

    // Gives the tables the old rows that an import should replace, or leave alone when it fails.
    // Their keys are 1/PARAM, PARAM1 and 1/100, and several tests rely on the count of one row in
    // each table.
    void seedOneRowEach() const {
        insert("DSER", {"dserEst", "dserpar", "dsernome", "dserdtalt", "dserusr"},
               "1, 'PARAM', 'Nome', '2009-12-25 14:30:00', 1");
        insert("GOBJ", {"gobjCod", "gobjobs", "gobjVr1", "gobjModulo", "gobjdtalt", "gobjusr"},
               "'PARAM1', 'Observação', 15, 'VENDAS', '2009-12-25 14:30:00', 1");
        insert("FMSG", {"fmDestcod", "fmcod", "fmdesc", "fmdtalt", "fmusr"},
               "1, 100, 'Mensagem', '2009-12-25 14:30:00', 1");
    }

    // Keeps what a test sets for the rest of that test. A call of PUTILNUVREL without options does
    // not see it and goes back to the default file.
    TransferOptions options_;
    testing::TestMachine machine_;
    std::unique_ptr<TestDatabase> database_;
    std::optional<testing::DefaultDatastoreOn> datastore_;
    testing::RecordingMessageBox messages_;
    // Declared after messages_ because it refers to it: members are destroyed in reverse order, so
    // the replaced service is put back before the recorder goes.
    ScopedService<MessageBoxService> messageScope_{messages_};
};

// SQLite's data sources are read through SQLite's own library unless BulkPath=odbc says
// otherwise; every other data source through the data library.
TEST_P(Transfer, TheChannelFollowsTheDataSourcesDriverAndTheSetting) {
    // The expected kind depends on both halves of the parameter: the backend picks the library,
    // and a path other than Chosen overrides it with the data library.
    const TableChannel::Kind ownLibrary =
        GetParam() == Backend::Sqlite ? TableChannel::Kind::Sqlite : TableChannel::Kind::PostgreSql;
    EXPECT_EQ(openTableChannel()->kind(), GetParam().path == testing::TransferPath::Chosen
                                              ? ownLibrary
                                              : TableChannel::Kind::DataLibrary);
}

TEST_P(Transfer, ExportWritesTheExactLineFormat) {
    seedOneRowEach();
    // Gathers the awkward values in one row: outer and doubled inner blanks, a number beyond 32
    // bits, a euro sign, a CR LF break beside a lone LF, and the date 0001-01-01, which stands for
    // no date.
    insert(
        "DSER",
        {"dserEst", "dserpar", "dsernome", "dserserial", "dserpar1", "dserpar2", "dserpar3",
         "dserpar4", "dserHis", "dserdtalt", "dserusr"},
        "2, 'P2', '  Texto com  espaços ', 98765432, -9999999999, 7, 1234.5, '€', 'Linha 1' || " +
            ch(13) + " || " + ch(10) + " || 'Linha 2' || " + ch(10) +
            " || '3', '0001-01-01 00:00:00', -3");
    // A name of blanks alone must come out as an empty field, and -0.5 with its sign and two
    // decimals. The date and user columns are not given, and come out as an empty field and 0.
    insert("DSER", {"dserEst", "dserpar", "dsernome", "dserpar3"}, "3, 'NEG', '   ', -0.5");
    insert("GOBJ",
           {"gobjCod", "gobjmodo", "gobjVr1", "gobjHis2", "gobjHis1", "gobjVr2", "gobjpar1",
            "gobjdtalt", "gobjRPL"},
           "'Z', 3, -2147483648, 'his2', 'his1', -7, 2147483647, '0001-01-01 00:00:00', 1");
    insert("FMSG",
           {"fmDestcod", "fmcod", "fmdesc", "fmvalor", "fmpar14", "fmpar15", "fmdtalt", "fmusr"},
           "2, 5, 'Datas', 123456789012, -1234.56, '2009-01-05', '2009-01-05 09:05:00', 2");

    ASSERT_TRUE(PUTILNUVREL("G"));
    // The last field has its closing ¤ too, before the CR LF. Outer blanks are dropped and inner
    // ones kept, 1234.5 becomes 1234.50, and both kinds of line break become ð. Date 0001-01-01 is
    // written as an empty field. fmpar15 has a two-digit year (05/01/09), while the time stamps
    // have four digits. The row that is second by key follows the first, whatever the order of
    // insertion.
    const QString expected = QStringLiteral(
        "DSER¤1¤PARAM¤Nome¤0¤0¤0¤0.00¤¤¤25/12/2009 14:30:00¤1¤\r\n"
        "DSER¤2¤P2¤Texto com  espaços¤98765432¤-9999999999¤7¤1234.50¤€¤Linha 1ðLinha 2ð3¤¤-3¤\r\n"
        "DSER¤3¤NEG¤¤0¤0¤0¤-0.50¤¤¤¤0¤\r\n"
        "GOBJ¤PARAM1¤0¤Observação¤15¤¤¤¤0¤0¤VENDAS¤25/12/2009 14:30:00¤1¤0¤\r\n"
        "GOBJ¤Z¤3¤¤-2147483648¤¤his2¤his1¤-7¤2147483647¤¤¤0¤1¤\r\n"
        "FMSG¤1¤100¤Mensagem¤0¤¤0¤0¤0¤0¤0¤0¤0.00¤¤¤0¤25/12/2009 14:30:00¤1¤\r\n"
        "FMSG¤2¤5¤Datas¤123456789012¤¤0¤0¤0¤0¤0¤0¤-1234.56¤05/01/09¤¤0¤05/01/2009 09:05:00¤2¤\r\n");
    EXPECT_EQ(transferFile(), ansi(expected));
    EXPECT_EQ(messages_.texts(), QStringList{kDone});
}

TEST_P(Transfer, ExportOfEmptyTablesGivesAnEmptyFileAndASecondRunReplacesTheFirst) {
    writeTransferFile("old contents\r\n");
    // The blank after the G must not matter. The file already there is replaced by one of zero
    // bytes, not left standing because there was nothing to write.
    ASSERT_TRUE(PUTILNUVREL("G "));
    EXPECT_EQ(transferFile(), QByteArray());
    seedOneRowEach();
    ASSERT_TRUE(PUTILNUVREL("G"));
    EXPECT_EQ(transferFile().count("\r\n"), 3);
    const QByteArray written = transferFile();
    const QStringList tables = rows("DSER") + rows("GOBJ") + rows("FMSG");
    // An empty mode shows the same message as a real transfer, so the message proves nothing here;
    // the file and the tables have to be compared with what they were.
    EXPECT_TRUE(PUTILNUVREL(""));
    EXPECT_EQ(messages_.texts(), (QStringList{kDone, kDone, kDone}))
        << "any other mode still says it is done";
    EXPECT_EQ(transferFile(), written) << "and neither exports";
    EXPECT_EQ(rows("DSER") + rows("GOBJ") + rows("FMSG"), tables) << "nor imports";
}

TEST_P(Transfer, AFailedExportSaysSoAndLeavesTheOldFile) {
    seedOneRowEach();
    // The folder is missing, which gives status -8. The message holds the path as the caller gave
    // it and then the path on this machine, so both spellings are expected.
    options_.filePath = "C:\\nowhere\\UTILNUVREL.TXT";
    EXPECT_FALSE(PUTILNUVREL("G", options_));
    ASSERT_EQ(messages_.texts().size(), 1);
    EXPECT_EQ(messages_.texts().front(),
              "Erro: -8 ao gravar o arquivo: C:\\nowhere\\UTILNUVREL.TXT (" + machine_.driveC() +
                  "/nowhere/UTILNUVREL.TXT: a pasta " + machine_.driveC() +
                  "/nowhere não existe; o drive C é " + machine_.driveC() +
                  " (a chave C= da seção [Drives] de " + machine_.programFolder() +
                  "/utilnuvrel.ini))")
        << "the reason, the path on this machine and where its drive comes from";
    EXPECT_TRUE(messages_.shown().front().isError);

    writeTransferFile("old contents\r\n");
    // The name holds the field separator itself. Written as it is, it would be read back as two
    // fields, so the export refuses and names the column, the table and the key 1/SEP.
    insert("DSER", {"dserEst", "dserpar", "dsernome"}, "1, 'SEP', 'a¤b'");
    EXPECT_FALSE(PUTILNUVREL("G"));
    EXPECT_TRUE(messages_.texts().back().contains("dsernome"))
        << messages_.texts().back().toStdString();
    EXPECT_TRUE(messages_.texts().back().contains("DSER"));
    EXPECT_TRUE(messages_.texts().back().contains("1/SEP"));
    EXPECT_EQ(transferFile(), "old contents\r\n");
    EXPECT_FALSE(SharedWriter().isWriting()) << "the next export must not find the writer open";
    // Lists the whole folder, because a partial file would have a name of its own and a check of
    // the transfer file alone would miss it.
    EXPECT_EQ(QDir(machine_.driveC() + "/txt").entryList(QDir::Files),
              QStringList{"UTILNUVREL.TXT"})
        << "no partial file left behind";

    // A folder under the target's name gives -2, in contrast to the -8 for a missing parent
    // folder.
    QDir().mkpath(machine_.driveC() + "/txt/DIR.TXT");
    options_.filePath = "C:\\txt\\DIR.TXT";
    EXPECT_FALSE(PUTILNUVREL("G", options_));
    EXPECT_EQ(messages_.texts().back(), "Erro: -2 ao gravar o arquivo: C:\\txt\\DIR.TXT (" +
                                            machine_.driveC() + "/txt/DIR.TXT: é uma pasta)");

    // Root may write to a file whatever its permission bits say, so the refusal can be provoked
    // only under another user.
    if (geteuid() != 0) {
        const QString readOnly = machine_.writeFile("c/txt/RO.TXT", "keep\r\n");
        QFile::setPermissions(readOnly, QFile::ReadOwner);
        options_.filePath = "C:\\txt\\RO.TXT";
        EXPECT_FALSE(PUTILNUVREL("G", options_));
        EXPECT_TRUE(
            messages_.texts().back().startsWith("Erro: -2 ao gravar o arquivo: C:\\txt\\RO.TXT ("))
            << messages_.texts().back().toStdString();
        EXPECT_TRUE(messages_.texts().back().endsWith(": sem permissão de gravação)"));
    }
}

TEST_P(Transfer, ImportConvertsFieldsAsTheFileMeansThem) {
    seedOneRowEach();
    writeTransferFile(
        "DSER¤1¤A¤\r\n"
        "DSER¤ 12 ¤B¤x¤ 7 ¤12,5¤abc¤-0.505¤s¤Linha 1ðLinha 2¤25/12/2009 14:30:00¤3¤ignored¤\r\n"
        "DSER¤1¤A¤duplicate¤\r\n"
        "dser¤5¤lower¤\r\n"
        "XXXX¤\r\n"
        "GOBJ¤G1¤1¤obs¤99¤obs2¤h2¤h1¤2¤3¤MOD¤05/01/2009 09:05:00¤4¤1\r\n"
        "FMSG¤1¤2¤d¤150¤h¤1¤2¤3¤4¤5¤6¤7.25¤05/01/09¤p16¤1¤¤9¤\r\n");
    ASSERT_TRUE(PUTILNUVREL("L"));
    ASSERT_EQ(messages_.texts().size(), 1);
    EXPECT_EQ(firstLine(messages_.texts().front()), kDone);
    EXPECT_EQ(count("DSER"), 2) << "the duplicate and the lower-case line are left out";
    EXPECT_EQ(database_
                  ->scalar("SELECT " + q("dsernome") + " FROM " + q("DSER") + " WHERE " +
                           q("dserEst") + " = 1")
                  .trimmed(),
              "")
        << "the first line stands; fields after its end are empty";
    // The first line has no date field at all, and a missing date is stored as 0001-01-01, just
    // like an empty one.
    EXPECT_EQ(database_->scalar("SELECT " + q("dserdtalt") + " FROM " + q("DSER") + " WHERE " +
                                q("dserEst") + " = 1"),
              "0001-01-01 00:00:00");
    // Joins the fields into one text so that a single query checks them. " 7 " is trimmed to 7,
    // and the check on -0.505 stops at -0.5, which leaves the further decimals open.
    const QString row12 = database_->scalar(
        "SELECT " + q("dserserial") + " || '|' || " + q("dserpar1") + " || '|' || " +
        q("dserpar2") + " || '|' || " + q("dserpar3") + " || '|' || " + q("dserdtalt") +
        " || '|' || " + q("dserusr") + " FROM " + q("DSER") + " WHERE " + q("dserEst") + " = 12");
    EXPECT_TRUE(row12.startsWith("7|12|0|-0.5"))
        << "12,5 reads as 12, abc as 0: " << row12.toStdString();
    EXPECT_TRUE(row12.endsWith("2009-12-25 14:30:00|3")) << row12.toStdString();
    // Makes the line break visible: ð in the file has to come back as CR and LF, in that order.
    const QString history = database_->scalar("SELECT replace(replace(" + q("dserHis") + ", " +
                                              ch(13) + ", '<CR>'), " + ch(10) + ", '<LF>') FROM " +
                                              q("DSER") + " WHERE " + q("dserEst") + " = 12");
    EXPECT_EQ(history, "Linha 1<CR><LF>Linha 2");
    EXPECT_EQ(database_->scalar("SELECT " + q("gobjHis1") + " || " + q("gobjHis2") + " || " +
                                q("gobjRPL") + " FROM " + q("GOBJ")),
              "h1h20")
        << "the last field lacks its end and reads as 0";
    // The two-digit year 09 is read as 2009, and the empty time stamp becomes 0001-01-01 00:00:00.
    EXPECT_EQ(database_->scalar("SELECT " + q("fmpar15") + " || ' ' || " + q("fmdtalt") + " FROM " +
                                q("FMSG")),
              "2009-01-05 0001-01-01 00:00:00");
}

TEST_P(Transfer, ImportStoresEveryLineOfTablesWhoseLinesAreApartInTheFile) {
    seedOneRowEach();
    // Keys in order but the tables' lines interleaved; then a key out of order, and twice.
    writeTransferFile(
        "DSER¤1¤A¤um¤\r\n"
        "GOBJ¤G1¤\r\n"
        "DSER¤2¤B¤dois¤\r\n"
        "FMSG¤1¤1¤m¤\r\n"
        "DSER¤3¤C¤três¤\r\n"
        "GOBJ¤G0¤\r\n"
        "GOBJ¤G1¤9¤again¤\r\n");
    ASSERT_TRUE(PUTILNUVREL("L"));
    EXPECT_EQ(firstLine(messages_.texts().back()), kDone);
    EXPECT_EQ(count("DSER"), 3);
    EXPECT_EQ(count("FMSG"), 1);
    // G1 comes before G0 in the file, and its second line carries the text "again". An empty
    // gobjobs for G1 shows that this later line was left out and did not overwrite the first.
    EXPECT_EQ(database_->query("SELECT rtrim(" + q("gobjCod") + ") || '|' || " + q("gobjobs") +
                               " FROM " + q("GOBJ") + " ORDER BY " + q("gobjCod")),
              (QStringList{"G0|", "G1|"}))
        << "the first line of a key stands";
    EXPECT_EQ(database_
                  ->scalar("SELECT " + q("dsernome") + " FROM " + q("DSER") + " WHERE " +
                           q("dserEst") + " = 2")
                  .trimmed(),
              "dois");
}

// The transfer itself shows nothing: it answers what failed, for its caller to show or print.
TEST_P(Transfer, TheTransferAnswersItsOutcomeAsAValueAndShowsNothing) {
    seedOneRowEach();
    const QString hostFile = machine_.driveC() + "/txt/UTILNUVREL.TXT";
    struct Case {
        const char* what;
        const char* mode;
        const char* file;  // the transfer file's text; nullptr: no file
        Failure::Kind kind;
        int status;
    };
    // The status tells the file failures apart: -1 missing, -4 empty, -2 not writable. A value
    // that does not fit is a failure of kind Data with status 0, and the path on this machine is
    // still filled in.
    const Case cases[] = {
        {"no file to import", "L", nullptr, Failure::Kind::File, -1},
        {"an empty file", "L", "", Failure::Kind::File, -4},
        {"a value that does not fit", "L", "DSER¤99999¤A¤\r\n", Failure::Kind::Data, 0},
        {"a folder in the file's place", "G", "folder", Failure::Kind::File, -2},
    };
    for (const Case& c : cases) {
        // The case before may have left a file or a folder under this name, and each needs its own
        // call to go away.
        QFile::remove(hostFile);
        QDir(hostFile).removeRecursively();
        // The word is a marker for making a folder in the file's place, not text to write into the
        // file.
        if (c.file == QStringLiteral("folder")) {
            ASSERT_TRUE(QDir().mkpath(hostFile));
        } else if (c.file != nullptr) {
            writeTransferFile(QString::fromUtf8(c.file));
        }
        const Expected<QString> outcome = transferParameterTables(c.mode, options_);
        ASSERT_FALSE(outcome) << c.what;
        EXPECT_EQ(outcome.error().kind, c.kind) << c.what;
        EXPECT_EQ(outcome.error().status, c.status) << c.what;
        EXPECT_EQ(outcome.error().hostPath, hostFile) << c.what;
        EXPECT_TRUE(outcome.error().message.startsWith("Erro")) << c.what;
        EXPECT_TRUE(messages_.shown().isEmpty()) << c.what;
    }
    // The last case left a folder here, which would make the export below fail with -2. The tables
    // still hold the seeded rows, since none of the cases changed them.
    QDir(hostFile).removeRecursively();
    const Expected<QString> exported = transferParameterTables("G", options_);
    ASSERT_TRUE(exported);
    EXPECT_EQ(*exported, kDone);
    const Expected<QString> imported = transferParameterTables("L", options_);
    ASSERT_TRUE(imported);
    EXPECT_EQ(firstLine(*imported), kDone);
    EXPECT_TRUE(messages_.shown().isEmpty());
    EXPECT_EQ(count("DSER"), 1);
}

TEST_P(Transfer, ImportRefusesAFileItCannotReadOrValuesThatDoNotFit) {
    seedOneRowEach();
    const QString hostFile = machine_.driveC() + "/txt/UTILNUVREL.TXT";
    EXPECT_FALSE(PUTILNUVREL("L"));
    EXPECT_EQ(messages_.texts().back(), "Erro: -1 ao ler o arquivo: c:\\txt\\UTILNUVREL.TXT (" +
                                            hostFile + ": o arquivo não existe)");
    writeTransferFile("");
    EXPECT_FALSE(PUTILNUVREL("L"));
    EXPECT_EQ(messages_.texts().back(), "Erro: -4 ao ler o arquivo: c:\\txt\\UTILNUVREL.TXT (" +
                                            hostFile + ": o arquivo está vazio)");
    // The second line fails in three ways: a number too large for its column, a code of 17
    // characters and a value written as 1e12. A good line stands before it, so the test also shows
    // that the import stores nothing until the whole file has passed, and that lines are counted
    // from 1.
    for (const char* line :
         {"DSER¤99999¤A¤\r\n", "GOBJ¤0123456789ABCDEFG¤\r\n", "FMSG¤1¤1¤d¤1e12¤\r\n"}) {
        writeTransferFile(QStringLiteral("DSER¤7¤OK¤\r\n") + QString::fromUtf8(line));
        EXPECT_FALSE(PUTILNUVREL("L"));
        EXPECT_TRUE(messages_.texts().back().startsWith(
            "Erro na linha 2 do arquivo c:\\txt\\UTILNUVREL.TXT"))
            << messages_.texts().back().toStdString();
    }
    EXPECT_EQ(count("DSER"), 1);
    EXPECT_EQ(count("GOBJ"), 1);
    EXPECT_EQ(count("FMSG"), 1) << "nothing changed";
}

TEST_P(Transfer, AFailureInTheMiddleOfAnImportLeavesTheTablesAsTheyWere) {
    seedOneRowEach();
    // The trigger refuses dserEst 77 and nothing else. The failure therefore comes from the
    // database while rows are being stored, after the file itself has passed its checks.
    if (GetParam() == Backend::Sqlite) {
        database_->execute(
            "CREATE TRIGGER boom BEFORE INSERT ON DSER WHEN NEW.dserEst = 77 "
            "BEGIN SELECT RAISE(ABORT, 'boom'); END");
    } else {
        database_->execute(
            "CREATE FUNCTION boom() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
            "IF NEW.\"dserEst\" = 77 THEN RAISE EXCEPTION 'boom'; END IF; RETURN NEW; END $$");
        database_->execute(
            "CREATE TRIGGER boom BEFORE INSERT ON \"DSER\" FOR EACH ROW EXECUTE FUNCTION boom()");
    }
    const QStringList before = rows("DSER") + rows("GOBJ") + rows("FMSG");
    // The bad line is the second of three, so one new row has been accepted when the trigger
    // strikes. Both that row and the removal of the old ones have to be undone.
    writeTransferFile("DSER¤1¤NEW¤\r\nDSER¤77¤BAD¤\r\nDSER¤2¤NEVER¤\r\n");
    // A failure inside the database is thrown, whereas a refused file or value makes PUTILNUVREL
    // return false.
    EXPECT_THROW(PUTILNUVREL("L"), RuntimeError);
    EXPECT_EQ(rows("DSER") + rows("GOBJ") + rows("FMSG"), before);
    // Runs on the same datastore with the trigger still in place; key 3 passes it. The import
    // would fail if the one before had left a transaction or the file open.
    writeTransferFile("DSER¤3¤AGAIN¤\r\n");
    EXPECT_TRUE(PUTILNUVREL("L")) << "the reader was closed and the layer starts afresh";
    EXPECT_EQ(count("DSER"), 1);
}

// Kills the program's own server connection after the given number of rows.
class ConnectionKiller final : public TransferProgress {
public:
    ConnectionKiller(const TestDatabase& database, long afterRows)
        : database_(database), afterRows_(afterRows) {}
    void rowsDone(const QString&, long rows) override {
        // Compared for equality, so the connection is not cut again for the later rows of the same
        // count.
        if (rows == afterRows_) {
            // Runs on the test database's own connection, and pg_backend_pid() spares that one.
            // The other sessions on this database are ended, among them the one the transfer uses.
            database_.execute(
                "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = '" +
                database_.name() + "' AND pid <> pg_backend_pid()");
        }
    }
    void finished() override {}

private:
    const TestDatabase& database_;
    long afterRows_;
};

// Behaviour that needs a server connection to kill.
class TransferOnServer : public Transfer {};

TEST_P(TransferOnServer, ALostConnectionDuringAnImportLosesNoRows) {
    seedOneRowEach();
    const QStringList before = rows("DSER") + rows("GOBJ") + rows("FMSG");
    QString file;
    // Fifty rows with a cut after the tenth put the loss well inside the import. The server rolls
    // back the open transaction of a session that ends, so the old rows must be there again.
    for (int i = 0; i < 50; ++i) {
        file += QStringLiteral("DSER¤%1¤P%1¤\r\n").arg(i);
    }
    writeTransferFile(file);
    ConnectionKiller killer(*database_, 10);
    options_.progress = &killer;
    EXPECT_THROW(PUTILNUVREL("L", options_), RuntimeError);
    EXPECT_EQ(rows("DSER") + rows("GOBJ") + rows("FMSG"), before);
}

TEST_P(Transfer, RoundTripGivesBackTheRowsButForTheKnownLosses) {
    database_->runScript(database_->scriptPath("demo.sql"));
    // Adds one row for each known loss: leading blanks are trimmed, gobjpar2 and gobjKeyKqel have
    // no place in the file, and the year 1900 is written as 00.
    insert("DSER", {"dserEst", "dserpar", "dsernome", "dserpar3"}, "9, 'LOSS', '  lead', 1.25");
    insert("GOBJ", {"gobjCod", "gobjpar2", "gobjKeyKqel"}, "'EXTRA', 5, 'k'");
    insert("FMSG", {"fmDestcod", "fmcod", "fmpar15"}, "9, 9, '1900-05-05'");
    const QStringList dser = rows("DSER");
    ASSERT_TRUE(PUTILNUVREL("G"));
    ASSERT_TRUE(PUTILNUVREL("L"));
    ASSERT_EQ(messages_.texts().size(), 2);
    EXPECT_EQ(firstLine(messages_.texts().back()), kDone);
    QStringList expectedDser = dser;
    for (QString& row : expectedDser) {
        // Adjusts the one row that is expected to change; the other rows of DSER must come back
        // exactly as they were. Index 2 is dsernome in the joined row.
        if (row.startsWith("9|LOSS")) {
            QStringList columns = row.split('|');
            // Leading blanks are lost; a CHAR column pads what is left.
            columns[2] = GetParam() == Backend::PostgreSql
                             ? QStringLiteral("lead").leftJustified(60)
                             : "lead";
            row = columns.join('|');
        }
    }
    EXPECT_EQ(rows("DSER"), expectedDser);
    EXPECT_EQ(database_->scalar("SELECT " + q("gobjpar2") + " || '/' || " + q("gobjKeyKqel") +
                                " FROM " + q("GOBJ") + " WHERE " + q("gobjCod") + " = 'EXTRA'"),
              "0/")
        << "columns the file does not carry get their fixed values";
    // 1900-05-05 goes into the file as 05/05/00, and 00 is read back as 2000.
    EXPECT_EQ(database_->scalar("SELECT " + q("fmpar15") + " FROM " + q("FMSG") + " WHERE " +
                                q("fmcod") + " = 9"),
              "2000-05-05")
        << "a two-digit year outside 1940-2039 comes back in the other century";
    EXPECT_EQ(count("GOBJ"), 16);
    EXPECT_EQ(count("FMSG"), 19);
}

TEST_P(Transfer, CheckReportsWhatAnImportWouldStore) {
    writeTransferFile("DSER¤1¤A¤\r\nDSER¤1¤A¤\r\nGOBJ¤G¤\r\nFMSG¤70000¤1¤\r\nXXXX¤\r\n");
    const TransferCheckReport report = checkTransferFile(toHostPath(kTransferFile));
    // Status 0 means the file could be read to its end; errors in its values are told through the
    // findings instead.
    EXPECT_EQ(report.readStatus, 0);
    EXPECT_EQ(report.linesToStore.at("DSER"), 1);
    EXPECT_EQ(report.linesToStore.at("GOBJ"), 1);
    // The table keeps its entry with a count of 0 even though its one line was refused.
    EXPECT_EQ(report.linesToStore.at("FMSG"), 0);
    using Kind = TransferCheckReport::Finding::Kind;
    ASSERT_EQ(report.findings.size(), 3);
    EXPECT_EQ(report.findings[0].line, 2);
    EXPECT_EQ(report.findings[0].kind, Kind::LeftOut);
    EXPECT_EQ(report.findings[1].line, 4);
    EXPECT_EQ(report.findings[1].field, "fmDestcod");
    EXPECT_EQ(report.findings[1].value, "70000");
    EXPECT_EQ(report.findings[1].kind, Kind::Error);
    EXPECT_EQ(report.findings[1].why, "fora do intervalo de um inteiro de 16 bits");
    EXPECT_EQ(report.findings[2].table, "XXXX");
    EXPECT_TRUE(report.hasErrors());
}

TEST_P(Transfer, AFileWithoutALineOfTheTablesOrWithAnUnreadableLineChangesNothing) {
    seedOneRowEach();
    const QStringList before = rows("DSER") + rows("GOBJ") + rows("FMSG");
    const QByteArray exported = ansi("DSER¤9¤X¤\r\nFMSG¤9¤9¤d¤\r\n");
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* message;
    };
    // Re-saving as UTF-8 turns the one byte A4 into C2 A4, so the text before the separator is no
    // longer a bare table name and none of the lines is recognised. The last case gets as far as
    // reading the lines and stops with status -3. Its literals are split because a hex escape
    // would take in a following 1, 2, A or D as a further digit.
    const Case cases[] = {
        {"no table line", "XXXX\xA4\r\n", "nenhuma linha das tabelas"},
        {"re-saved as UTF-8", QString::fromLatin1(exported).toUtf8(), "nenhuma linha das tabelas"},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + QString::fromLatin1(exported).toUtf8(),
         "nenhuma linha das tabelas"},
        {"a line that cannot be read",
         "\xEF\xBB\xBF"
         "DSER\xA4"
         "1\xA4"
         "A\xA4\r\nDSER\xA4"
         "2\xA4\xC3\r\n",
         "Erro: -3 ao ler o arquivo"},
    };
    for (const Case& c : cases) {
        machine_.writeFile("c/txt/UTILNUVREL.TXT", c.bytes);
        EXPECT_FALSE(PUTILNUVREL("L")) << c.what;
        EXPECT_TRUE(messages_.texts().back().contains(c.message))
            << c.what << ": " << messages_.texts().back().toStdString();
        EXPECT_EQ(rows("DSER") + rows("GOBJ") + rows("FMSG"), before) << c.what;
        // The check has to agree with the import: a file the import refuses must show errors there
        // as well.
        EXPECT_TRUE(checkTransferFile(toHostPath(kTransferFile)).hasErrors()) << c.what;
    }
}

TEST_P(Transfer, ExportRefusesTextsTheFileCannotGiveBack) {
    struct Case {
        const char* column;
        QString value;
        const char* reason;
    };
    // Counts 59 letters and one line feed, 60 characters in the table. The break would come back
    // from the file as CR and LF, which makes 61, the number the message gives.
    const QString longLine = QString(59, QLatin1Char('h'));
    // Ω and the emoji have no place in the file's one-byte characters. ð has one, but the file
    // uses it for a line break, so a real ð would come back as CR and LF.
    const Case cases[] = {
        {"dsernome", QString::fromUtf8("Ω"), "U+03A9"},
        {"dsernome", QString::fromUtf8("Aðalsteinn"), "ð"},
        {"dserHis", QString::fromUtf8("ok 😀"), "U+1F600"},
        {"dserHis", "'" + longLine + "' || " + ch(10), "61 caracteres"},
    };
    for (const Case& c : cases) {
        // The cases reuse the key 4/KEY, so the row of the case before has to go first.
        database_->execute("DELETE FROM " + q("DSER"));
        writeTransferFile("old contents\r\n");
        // A value with || in it is already an SQL expression with its own quotes; the plain texts
        // get theirs here.
        const QString value = c.value.contains("||") ? c.value : "'" + c.value + "'";
        insert("DSER", {"dserEst", "dserpar", c.column}, "4, 'KEY', " + value);
        EXPECT_FALSE(PUTILNUVREL("G")) << c.column;
        const QString message = messages_.texts().back();
        EXPECT_TRUE(message.contains(QString(c.column) + " da tabela DSER (chave 4/KEY)") &&
                    message.contains(QString::fromUtf8(c.reason)))
            << message.toStdString();
        EXPECT_EQ(transferFile(), "old contents\r\n");
    }
    EXPECT_EQ(QDir(machine_.driveC() + "/txt").entryList(QDir::Files),
              QStringList{"UTILNUVREL.TXT"});
}

TEST_P(Transfer, RoundTripKeepsEdgesOldDatesAndIgnoresTheRegionalSeparators) {
    PlatformSettings settings = platformSettings();
    // Neither separator may appear in the file: the export is checked further down for slashes and
    // colons. The scoped object holds the changed settings for the length of this test.
    settings.regional.dateSeparator = QLatin1Char('-');
    settings.regional.timeSeparator = QLatin1Char('.');
    ScopedPlatformSettings regional(settings);
    // Tabs and line breaks at the edges of a text have to survive, since only blanks are trimmed.
    // The no-break space, code 160, at the end of fmdesc tests the same rule.
    insert("DSER", {"dserEst", "dserpar", "dsernome", "dserHis", "dserdtalt"},
           "1, 'EDGES', " + ch(9) + " || 'Tab' || " + ch(9) + ", 'Linha 1' || " + ch(13) + " || " +
               ch(10) + " || 'Linha 2' || " + ch(13) + " || " + ch(10) + ", '1850-06-01 10:00:00'");
    // Backslashes as COPY's escapes would read them if they went unescaped.
    insert("GOBJ", {"gobjCod", "gobjobs", "gobjHis1", "gobjdtalt"},
           "'G', " + ch(13) + " || " + ch(10) + " || 'start', 'C:\\dir\\N \\. \\t\\\\', " +
               "'2009-12-25 14:30:00'");
    insert("FMSG", {"fmDestcod", "fmcod", "fmdesc", "fmdtalt"},
           "1, 1, 'ç' || " + ch(160) + ", '1899-12-29 23:59:59'");
    // Here %1 takes the columns and %2 the table. Control characters are spelled out so that a
    // lost or changed one shows up in the comparison.
    const QString visible = "SELECT replace(replace(replace(%1, " + ch(13) + ", '<CR>'), " +
                            ch(10) + ", '<LF>'), " + ch(9) + ", '<TAB>') FROM %2";
    // One query serves for both snapshots. rtrim takes off the padding of CHAR columns but leaves
    // tabs and no-break spaces, so a loss at the edges is still seen.
    const auto snapshot = [&] {
        return database_->query(visible.arg("rtrim(" + q("dsernome") + ") || '|' || " +
                                                q("dserHis") + " || '|' || " + q("dserdtalt"),
                                            q("DSER"))) +
               database_->query(visible.arg(
                   q("gobjobs") + " || '|' || " + q("gobjHis1") + " || '|' || " + q("gobjdtalt"),
                   q("GOBJ"))) +
               database_->query(
                   visible.arg("rtrim(" + q("fmdesc") + ") || '|' || " + q("fmdtalt"), q("FMSG")));
    };
    const QStringList before = snapshot();
    ASSERT_EQ(before.size(), 3);
    EXPECT_EQ(before.front(), "<TAB>Tab<TAB>|Linha 1<CR><LF>Linha 2<CR><LF>|1850-06-01 10:00:00");
    EXPECT_EQ(before[1], "<CR><LF>start|C:\\dir\\N \\. \\t\\\\|2009-12-25 14:30:00");
    ASSERT_TRUE(PUTILNUVREL("G"));
    EXPECT_TRUE(transferFile().contains(ansi("¤01/06/1850 10:00:00¤")));
    EXPECT_TRUE(transferFile().contains(ansi("¤29/12/1899 23:59:59¤")));
    ASSERT_TRUE(PUTILNUVREL("L"));
    EXPECT_EQ(snapshot(), before);
}

TEST_P(Transfer, AStatementTheDatabaseRefusesStopsTheImportWithNothingChanged) {
    seedOneRowEach();
    // Another table's row holds DSER's row: deleting it breaks the foreign key.
    database_->execute("CREATE TABLE " + q("CHILD") + " (est smallint, par char(15), FOREIGN KEY " +
                       "(est, par) REFERENCES " + q("DSER") + " (" + q("dserEst") + ", " +
                       q("dserpar") + "))");
    database_->execute("INSERT INTO " + q("CHILD") + " VALUES (1, 'PARAM')");
    const QStringList before = rows("DSER") + rows("GOBJ") + rows("FMSG");
    // The file brings the key 1/PARAM back, so the foreign key would hold again once the import
    // was done. It is refused all the same, because the tables are emptied before the new rows go
    // in.
    writeTransferFile("DSER¤1¤PARAM¤Novo¤\r\nGOBJ¤G¤\r\n");
    // A refused statement gives a message and false, unlike the exception thrown for an error
    // raised while rows are stored.
    EXPECT_FALSE(PUTILNUVREL("L"));
    EXPECT_TRUE(messages_.texts().back().contains("recusou o esvaziamento da tabela DSER"))
        << messages_.texts().back().toStdString();
    EXPECT_EQ(rows("DSER") + rows("GOBJ") + rows("FMSG"), before);
}

TEST_P(Transfer, ImportRefusesALineHoldingANul) {
    seedOneRowEach();
    // The length has to be given, as a C string would end at the NUL. It covers 13 bytes: DSER,
    // A4, 2, A4, B, NUL, C, A4, CR and LF.
    machine_.writeFile("c/txt/UTILNUVREL.TXT", ansi("DSER¤1¤A¤\r\n") + QByteArray("DSER\xA4"
                                                                                  "2\xA4"
                                                                                  "B\0C\xA4\r\n",
                                                                                  13));
    EXPECT_FALSE(PUTILNUVREL("L"));
    EXPECT_TRUE(messages_.texts().back().startsWith("Erro na linha 2 do arquivo"))
        << messages_.texts().back().toStdString();
    EXPECT_EQ(count("DSER"), 1);
}

// A copy stopped halfway leaves a last line without its line end, its last field open.
TEST_P(Transfer, ImportAndCheckRefuseALastLineCutInItsField) {
    seedOneRowEach();
    const QString cut = QStringLiteral(
        "a última linha termina sem o fim do campo: o arquivo parece "
        "cortado");
    struct Case {
        const char* file;
        long refusedLine;  // 0: imported
    };
    // The first two files end inside a field, with neither ¤ nor a line end after it, and are
    // refused. The others pass because their last line shows that it is whole: the final field is
    // closed, with or without blanks after it, or the line has its CR LF, in which case an open
    // field such as SHORT is accepted.
    const Case cases[] = {
        {"DSER¤1¤A¤\r\nDSER¤2¤B¤Nome pel", 2},    {"DSER¤1¤A¤\r\nDS", 2},
        {"DSER¤1¤A¤\r\nDSER¤10¤SHORT¤again¤", 0}, {"DSER¤1¤A¤\r\nDSER¤10¤SHORT¤again¤  ", 0},
        {"DSER¤1¤A¤\r\nDSER¤10¤SHORT\r\n", 0},    {"DSER¤1¤A¤\r\nDSER¤10¤SHORT¤\r\n\r\n", 0},
    };
    for (const Case& c : cases) {
        // Taken anew for each case, because a file that is accepted replaces the rows.
        const QStringList before = rows("DSER") + rows("GOBJ") + rows("FMSG");
        writeTransferFile(QString::fromUtf8(c.file));
        const TransferCheckReport report = checkTransferFile(toHostPath(kTransferFile));
        if (c.refusedLine == 0) {
            EXPECT_FALSE(report.hasErrors()) << c.file;
            EXPECT_TRUE(PUTILNUVREL("L"))
                << c.file << ": " << messages_.texts().back().toStdString();
            // Both lines were stored, 1/A and 10/SHORT; an empty line at the end adds none.
            EXPECT_EQ(count("DSER"), 2) << c.file;
            continue;
        }
        ASSERT_EQ(report.findings.size(), 1) << c.file;
        EXPECT_EQ(report.findings[0].line, c.refusedLine) << c.file;
        EXPECT_EQ(report.findings[0].why, cut) << c.file;
        EXPECT_TRUE(report.hasErrors()) << c.file;
        EXPECT_FALSE(PUTILNUVREL("L")) << c.file;
        // The message has the same reason as the check's finding, with the line number and the
        // assurance that no table was changed around it.
        EXPECT_EQ(messages_.texts().back(),
                  QStringLiteral("Erro na linha %1 do arquivo c:\\txt\\UTILNUVREL.TXT: %2. Nenhuma "
                                 "tabela foi alterada.")
                      .arg(c.refusedLine)
                      .arg(cut))
            << c.file;
        EXPECT_EQ(rows("DSER") + rows("GOBJ") + rows("FMSG"), before) << c.file;
    }
}

// Puts another file in the transfer file's place once the import has checked it.
class FileSwapper final : public TransferProgress {
public:
    explicit FileSwapper(const testing::TestMachine& machine) : machine_(machine) {}
    // Called between the check and the storing, the moment at which a second opening by name would
    // find other contents.
    void fileChecked(long) override {
        const QString other = machine_.writeFile("c/txt/OTHER.TXT",
                                                 "DSER\xA4"
                                                 "66\xA4"
                                                 "Z\xA4\r\n");
        // Removing and renaming puts a different file under the name, while one that is already
        // open stays readable on a POSIX system. Writing into the old file would change what an
        // open reader sees.
        QFile::remove(machine_.driveC() + "/txt/UTILNUVREL.TXT");
        QFile::rename(other, machine_.driveC() + "/txt/UTILNUVREL.TXT");
    }
    void rowsDone(const QString&, long) override {}
    void finished() override {}

private:
    const testing::TestMachine& machine_;
};

TEST_P(Transfer, TheImportStoresTheFileItChecked) {
    writeTransferFile("DSER¤1¤A¤\r\nDSER¤2¤B¤\r\n");
    FileSwapper swapper(machine_);
    options_.progress = &swapper;
    ASSERT_TRUE(PUTILNUVREL("L", options_));
    // Key 66 from the swapped file must not appear: the rows have to come from the file whose
    // lines were checked.
    EXPECT_EQ(database_->query("SELECT " + q("dserEst") + " FROM " + q("DSER") + " ORDER BY 1"),
              (QStringList{"1", "2"}));
}

// Asks to stop once the given number of rows is done; counts what it is told.
class Canceller final : public TransferProgress {
public:
    explicit Canceller(long afterRows) : afterRows_(afterRows) {}
    void rowsDone(const QString&, long) override { ++rows; }
    // Stays true once the limit is reached. Any row handled after the request would raise the
    // count above afterRows, which is how the test notices it.
    bool cancelRequested() const override { return rows >= afterRows_; }
    void cancelled() override { ++cancellations; }
    void finished() override { ++finishes; }

    long rows = 0;
    int cancellations = 0;
    int finishes = 0;

private:
    long afterRows_;
};

TEST_P(Transfer, ACancelledTransferStopsAtTheNextRowAndChangesNothing) {
    seedOneRowEach();
    QString file;
    // With the seeded row DSER has six rows and the file five lines, so there is work left after
    // both one and three rows, in either direction.
    for (int row = 2; row <= 6; ++row) {
        insert("DSER", {"dserEst", "dserpar"}, QStringLiteral("%1, 'P%1'").arg(row));
        file += QStringLiteral("DSER¤%1¤NEW%1¤\r\n").arg(row);
    }
    const QStringList before = rows("DSER") + rows("GOBJ") + rows("FMSG");
    for (const char* mode : {"G", "L"}) {
        for (const long afterRows : {1L, 3L}) {
            SCOPED_TRACE(::testing::Message() << mode << " cancelled after " << afterRows);
            writeTransferFile(file);
            Canceller canceller(afterRows);
            options_.progress = &canceller;
            EXPECT_FALSE(PUTILNUVREL(mode, options_));
            EXPECT_EQ(canceller.rows, afterRows) << "no row after the request";
            EXPECT_EQ(canceller.cancellations, 1);
            // A cancelled transfer ends with cancelled and not with finished, so a listener gets
            // one of the two.
            EXPECT_EQ(canceller.finishes, 0);
            EXPECT_EQ(messages_.texts(), QStringList()) << "no message, no completion";
            EXPECT_EQ(transferFile(), ansi(file));
            // Neither the export's partial file nor a backup made by the import may stay behind
            // after a cancellation.
            EXPECT_EQ(QDir(machine_.driveC() + "/txt").entryList(QDir::Files),
                      QStringList{"UTILNUVREL.TXT"});
            EXPECT_EQ(rows("DSER") + rows("GOBJ") + rows("FMSG"), before);
        }
    }
}

TEST_P(Transfer, PartialFilesOfEndedRunsAreRemoved) {
    // Beyond any process id this system hands out.
    const QString ended = machine_.writeFile("c/txt/UTILNUVREL.TXT.2147483646.partial", "x");
    // The number in the name is the process id of the run that wrote the file. The parent process
    // is certain to be alive while the test runs, so its file counts as one still in use.
    const QString running =
        machine_.writeFile(QStringLiteral("c/txt/UTILNUVREL.TXT.%1.partial").arg(getppid()), "x");
    ASSERT_TRUE(PUTILNUVREL("G"));
    EXPECT_FALSE(QFile::exists(ended));
    EXPECT_TRUE(QFile::exists(running)) << "a running export's file stays";
    // Cleared by hand so that the list below shows whether the export left a partial file of its
    // own.
    QFile::remove(running);
    EXPECT_EQ(QDir(machine_.driveC() + "/txt").entryList(QDir::Files),
              QStringList{"UTILNUVREL.TXT"});
}

// The backups beside the transfer file, oldest first.
QStringList backupsIn(const QString& folder) {
    QStringList names = QDir(folder).entryList({"UTILNUVREL-*.TXT"}, QDir::Files);
    // The names hold the time with the largest unit first, so sorting them as text puts them in
    // order of age.
    names.sort();
    return names;
}

// The backup an import's message names on its second line.
QString backupNamedIn(const QString& message) {
    const QString said = message.section('\n', 1);
    const QString prefix = "Cópia das tabelas antes da importação: ";
    // Without the expected words the whole message comes back in angle brackets, so that a failing
    // comparison prints what was really said.
    return said.startsWith(prefix) ? said.mid(prefix.size()) : "<" + message + ">";
}

TEST_P(Transfer, AnImportKeepsTheOldRowsInABackupThatImportsThemBack) {
    seedOneRowEach();
    ASSERT_TRUE(PUTILNUVREL("G"));
    // Added after the export, so this row is in the tables but not in the file. The import drops
    // it, and only the backup can bring it back.
    insert("DSER", {"dserEst", "dserpar", "dsernome"}, "2, 'LATER', 'Depois da exportação'");
    ASSERT_TRUE(PUTILNUVREL("L"));
    const QString backup = backupNamedIn(messages_.texts().back());
    EXPECT_TRUE(QRegularExpression(
                    "^c:\\\\txt\\\\UTILNUVREL-\\d{4}-\\d\\d-\\d\\dT\\d\\d-\\d\\d-\\d\\d\\.TXT$")
                    .match(backup)
                    .hasMatch())
        << backup.toStdString();
    EXPECT_EQ(count("DSER"), 1) << "the file's rows replaced the tables'";

    options_.filePath = backup;
    ASSERT_TRUE(PUTILNUVREL("L", options_)) << "the backup imports like any transfer file";
    EXPECT_EQ(count("DSER"), 2);
    options_.filePath = "c:\\txt\\AGAIN.TXT";
    ASSERT_TRUE(PUTILNUVREL("G", options_));
    EXPECT_EQ(transferFile("AGAIN.TXT"), transferFile(backup.mid(7)))
        << "the backup holds the rows as an export writes them";
}

TEST_P(Transfer, ABackupThatCannotBeWrittenStopsTheImportWithNothingChanged) {
    writeTransferFile("DSER¤1¤NEW¤Nova¤\r\n");
    // The old row has the separator in its name, so it cannot be written to a file. The backup is
    // made before the tables are touched, and its failure must stop an import whose own file is in
    // order.
    insert("DSER", {"dserEst", "dserpar", "dsernome"}, "1, 'OLD', 'a¤b'");
    EXPECT_FALSE(PUTILNUVREL("L"));
    EXPECT_TRUE(messages_.texts().back().contains("dsernome"))
        << messages_.texts().back().toStdString();
    EXPECT_EQ(rows("DSER").size(), 1);
    EXPECT_TRUE(rows("DSER").front().contains("OLD"));
    // A backup broken off halfway must not remain under a name that looks like a complete one.
    EXPECT_EQ(backupsIn(machine_.driveC() + "/txt"), QStringList());
}

TEST_P(Transfer, ImportsKeepTheNewestBackupsOnlyAndNoneWhenTurnedOff) {
    machine_.writeIni("[Transfer]\nKeepBackups=2\n");
    seedOneRowEach();
    ASSERT_TRUE(PUTILNUVREL("G"));
    QStringList named;
    // The three imports may well fall within one second, the smallest unit of the time in a
    // backup's name, so the names need something more to differ.
    for (int run = 0; run < 3; ++run) {
        ASSERT_TRUE(PUTILNUVREL("L"));
        named.append(backupNamedIn(messages_.texts().back()).mid(7));
    }
    // removeDuplicates answers how many entries it took out; 0 means the three names differ.
    EXPECT_EQ(named.removeDuplicates(), 0) << "imports of one second keep apart";
    QStringList newest{named[1], named[2]};
    // backupsIn gives its names sorted as text, so the expected pair is sorted the same way before
    // comparing.
    newest.sort();
    EXPECT_EQ(backupsIn(machine_.driveC() + "/txt"), newest) << "the oldest was removed";

    // With 0 no new backup is made, and the two from before are not cleared away either.
    machine_.writeIni("[Transfer]\nKeepBackups=0\n");
    ASSERT_TRUE(PUTILNUVREL("L"));
    EXPECT_EQ(messages_.texts().back(), kDone) << "no backup, no second line";
    EXPECT_EQ(backupsIn(machine_.driveC() + "/txt").size(), 2);
}

TEST_P(Transfer, CheckWarnsOfValuesTheImportStoresOtherwise) {
    // The 7 comes after 17 + 4990 = 5007 characters. The import cuts the line before that point,
    // so dserserial is the first field whose value is lost, and the line is stored without it.
    const QString longLine = "DSER¤5¤LONG¤NOME¤" + QString(4990, QLatin1Char(' ')) + "7¤8¤\r\n";
    // Neither 32/13/2024 nor 29/02/2023 is a date, as 2023 is no leap year. The import stores
    // something else in their place, so the check reports them as Changed, which does not count as
    // an error.
    writeTransferFile("FMSG¤1¤1¤d¤0¤¤0¤0¤0¤0¤0¤0¤0¤32/13/2024¤¤0¤29/02/2023 10:00:00¤1¤\r\n" +
                      longLine);
    const TransferCheckReport report = checkTransferFile(toHostPath(kTransferFile));
    using Kind = TransferCheckReport::Finding::Kind;
    ASSERT_EQ(report.findings.size(), 3);
    EXPECT_FALSE(report.hasErrors());
    EXPECT_EQ(report.findings[0].field, "fmpar15");
    EXPECT_EQ(report.findings[0].value, "32/13/2024");
    EXPECT_EQ(report.findings[0].kind, Kind::Changed);
    EXPECT_EQ(report.findings[1].field, "fmdtalt");
    EXPECT_EQ(report.findings[2].line, 2);
    EXPECT_EQ(report.findings[2].field, "dserserial") << "the first field the cut line loses";
    EXPECT_EQ(report.findings[2].kind, Kind::Changed);
    EXPECT_EQ(report.linesToStore.at("DSER"), 1);
}

// Runs on PostgreSQL alone, as SQLite has no server session to end. Tests of the base fixture are
// not repeated here, since they are registered under their own suite name.
INSTANTIATE_TEST_SUITE_P(Server, TransferOnServer, ::testing::Values(Backend::PostgreSql),
                         [](const ::testing::TestParamInfo<testing::BackendOnPath>&) {
                             // A fixed name will do while there is a single parameter; with more,
                             // the names would have to differ.
                             return std::string("PostgreSql");
                         });

// Runs the tests of Transfer on both backends and on both transfer paths, with the parameter's
// name in the test's name.
INSTANTIATE_TEST_SUITE_P(Backends, Transfer, testing::bothBackendsOnBothPaths(),
                         testing::backendOnPathName);

}  // namespace
}  // namespace nuvrel
