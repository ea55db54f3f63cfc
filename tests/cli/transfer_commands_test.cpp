/*
 * Runs the built program as a script would, one process per command, and checks the exit status,
 * both output streams, the files left behind and the rows in the database. CommandsOnDatabase
 * holds the demo database, the INI and the call that starts the program; the fixtures derived from
 * it choose the backends. Many tests begin with an export, whose file then serves as input to
 * check, import, diff or restore. The last two tests stand apart and follow a stored password,
 * from the command that writes it to the login or the file permissions.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include "support/qt_printers.h"
#include "support/test_database.h"
#include "support/test_machine.h"

#ifndef UTILNUVREL_PROGRAM
#error "UTILNUVREL_PROGRAM must name the executable"
#endif

namespace nuvrel {
namespace {

using testing::Backend;
using testing::TestDatabase;

// Printed where neither connection file exists. Export and import put it on standard output ahead
// of their own messages, whereas diff sends it to standard error, so the tests compare it in
// different streams.
const QString kNoConfiguration = QStringLiteral(
    "Arquivo c:\\qelv\\imagens\\kestrdb.xml ou c:\\kestravo\\kestrdb.cfg Não encontrado!!!\n");

struct CommandRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// The headless commands, as a script would run them, against a database with the demo rows.
class CommandsOnDatabase {
protected:
    // False, with the reason, when the backend is not available here.
    bool setUpOn(testing::BackendOnPath backend, QString& reason) {
        // The reason is handed back instead of skipping here: GTEST_SKIP returns only from the
        // function it stands in, so it has to be in the SetUp of the fixtures.
        database_ = TestDatabase::create(backend, &reason);
        if (!database_) {
            return false;
        }
        // The drive letter C is mapped to the folder c of the test machine, which is why the log
        // is later found under c/txt/Log. The last placeholder takes the lines that select the
        // transfer path under test.
        ini_ = machine_.writeFile(
            "utilnuvrel.ini",
            QStringLiteral("[Drives]\nC=c\n[Datastore]\nDataSource=%1\nConnectionData=%2\n"
                           "[Registration]\nToken=0123456789ABCDEF0123456789ABCDEF\n%3")
                .arg(database_->dataSource(), database_->connectionData(),
                     testing::transferPathIniLines(backend.path))
                .toUtf8());
        database_->runScript(database_->scriptPath("demo.sql"));
        return true;
    }

    // Starts the program with the fixture's INI and waits up to a minute. Both streams are pipes
    // here and not terminals, and they are kept apart because the tests check which of the two a
    // message goes to.
    CommandRun run(const QStringList& arguments) const {
        QProcess program;
        program.start(QStringLiteral(UTILNUVREL_PROGRAM), QStringList{"--ini", ini_} + arguments);
        program.waitForFinished(60000);
        return {program.exitCode(), QString::fromLocal8Bit(program.readAllStandardOutput()),
                QString::fromLocal8Bit(program.readAllStandardError())};
    }

    testing::TestMachine machine_;
    std::unique_ptr<TestDatabase> database_;
    QString ini_;
};

class TransferCommands : public ::testing::Test, protected CommandsOnDatabase {
protected:
    // This fixture runs on SQLite alone, so its tests write table and column names in their
    // queries without quotes.
    void SetUp() override {
        if (QString reason; !setUpOn(Backend::Sqlite, reason)) {
            GTEST_SKIP() << reason.toStdString();
        }
    }
};

// An export followed by an import of the same file is a round trip: the tables must hold the same
// number of rows afterwards, and the import must have kept a copy of what it replaced.
TEST_F(TransferCommands, ExportAndImportReportOnTheTerminal) {
    const QString file = machine_.root() + "/transfer.txt";
    const CommandRun exported = run({"export", "--file", file});
    EXPECT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    EXPECT_EQ(exported.out, kNoConfiguration + QStringLiteral("Operação concluída!!!\n"));
    EXPECT_EQ(exported.err, "") << "no progress when stderr is not a terminal";
    EXPECT_EQ(QFile(file).size() > 0, true);

    const CommandRun imported = run({"import", "--file", file});
    EXPECT_EQ(imported.exitCode, 0) << imported.err.toStdString();
    const QStringList backups = QDir(machine_.root()).entryList({"transfer-*.txt"}, QDir::Files);
    ASSERT_EQ(backups.size(), 1) << "the old rows kept beside the file";
    // The path reported has to be that of the copy actually found in the folder, so the message is
    // put together from the directory listing.
    EXPECT_EQ(imported.out, kNoConfiguration + QStringLiteral("Operação concluída!!!\n") +
                                QStringLiteral("Cópia das tabelas antes da importação: ") +
                                machine_.root() + "/" + backups.front() + "\n");
    // The export and the import each opened the database once, which makes two rows.
    EXPECT_EQ(database_->scalar("SELECT count(*) FROM GXSESSAO"), "2")
        << "registered at each opening";
    EXPECT_EQ(database_->scalar("SELECT count(*) FROM DSER"), "20");
}

TEST_F(TransferCommands, EveryTransferLeavesItsLineInTheDaysLogWhichNeverFailsIt) {
    const QString file = machine_.root() + "/transfer.txt";
    ASSERT_EQ(run({"export", "--file", file}).exitCode, 0);
    ASSERT_EQ(run({"check", "--file", file}).exitCode, 0);
    // Emptied so that the import fails: a transfer that fails has to leave a line in the log as
    // well.
    QFile::resize(file, 0);
    EXPECT_NE(run({"import", "--file", file}).exitCode, 0);

    const QDir logFolder(machine_.root() + "/c/txt/Log");
    const QStringList logs = logFolder.entryList(QDir::Files);
    // The three runs share one log file, so the log is extended and not begun anew.
    ASSERT_EQ(logs.size(), 1);
    EXPECT_TRUE(logs.front().startsWith("utilnuvrel_")) << logs.front().toStdString();
    QFile log(logFolder.filePath(logs.front()));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromLatin1(log.readAll()).split("\r\n");
    // Three lines that each end in a line break give four pieces, the last of them empty.
    ASSERT_EQ(lines.size(), 4) << lines.join('\n').toStdString();
    // The export and the check must log the same numbers as the database holds, because the file
    // contains all its rows. The failed import logs zeros.
    const QString counts = QString(" | DSER %1, GOBJ %2, FMSG %3 | ")
                               .arg(database_->scalar("SELECT count(*) FROM DSER"),
                                    database_->scalar("SELECT count(*) FROM GOBJ"),
                                    database_->scalar("SELECT count(*) FROM FMSG"));
    EXPECT_TRUE(lines[0].endsWith(" | exportação | " + file + counts + "Operação concluída!!!"))
        << lines[0].toStdString();
    EXPECT_TRUE(
        lines[1].endsWith(" | conferência | " + file + counts + "a importação gravaria o arquivo"))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[2].contains(" | importação | " + file +
                                  " | DSER 0, GOBJ 0, FMSG 0 | Erro: -4 ao ler o arquivo"))
        << lines[2].toStdString();
    // A line begins with the date, the time and one word without spaces before the first bar.
    EXPECT_TRUE(QRegularExpression("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d - \\S+ \\| ")
                    .match(lines[0])
                    .hasMatch())
        << lines[0].toStdString();

    QDir(logFolder).removeRecursively();
    // A plain file in the place of the folder makes it impossible to write the log, whatever the
    // permissions of the user who runs the tests.
    machine_.writeFile("c/txt/Log", "a file where the folder should be");
    const CommandRun exported = run({"export", "--file", file});
    EXPECT_EQ(exported.exitCode, 0) << "the log does not fail the transfer";
    EXPECT_EQ(exported.out, kNoConfiguration + QStringLiteral("Operação concluída!!!\n"));
    // The logging error is reported once on standard error, while the export keeps its status 0
    // and its usual output.
    EXPECT_EQ(exported.err.count("Erro em tempo de execução"), 1) << exported.err.toStdString();
    EXPECT_TRUE(exported.err.contains("Origem: GeraLog\r\nOpção: GabrirLog"));
}

TEST_F(TransferCommands, FailuresGoToStderrWithANonZeroStatus) {
    // The folder is missing, so the file cannot be created. Standard output then lacks the closing
    // message, and the error names both the file and the folder.
    const CommandRun exported = run({"export", "--file", machine_.root() + "/missing/x.txt"});
    EXPECT_NE(exported.exitCode, 0);
    EXPECT_EQ(exported.out, kNoConfiguration);
    EXPECT_EQ(exported.err, "Erro: -8 ao gravar o arquivo: " + machine_.root() +
                                "/missing/x.txt (a pasta " + machine_.root() +
                                "/missing não existe)\n");

    // Without --file the import uses its default path, which is shown in its Windows form and does
    // not exist on the test machine.
    const CommandRun imported = run({"import"});
    EXPECT_NE(imported.exitCode, 0);
    EXPECT_TRUE(imported.err.startsWith("Erro: -1 ao ler o arquivo: c:\\txt\\UTILNUVREL.TXT ("))
        << imported.err.toStdString();

    // The byte A4 ends each field. The literals are split after it because a hexadecimal escape
    // takes in all the hexadecimal digits that follow: written in one piece, the 1 of the first
    // field would become part of the escape.
    const QString bad = machine_.writeFile("bad.txt",
                                           "DSER\xA4"
                                           "1\xA4"
                                           "A\xA4\r\nFMSG\xA4"
                                           "70000\xA4\r\n");
    const CommandRun checked = run({"check", "--file", bad});
    EXPECT_NE(checked.exitCode, 0);
    // The valid first line is still counted, and a table the file does not mention is listed with
    // 0. The rejected line adds nothing to the count of FMSG.
    EXPECT_EQ(checked.out,
              "DSER: 1 linha a gravar\nGOBJ: 0 linhas a gravar\nFMSG: 0 linhas a gravar\n")
        << "the tables in the file's order";
    // The largest signed 16-bit integer is 32767, so 70000 does not fit. The message gives the
    // line, the table, the field and the value.
    EXPECT_TRUE(
        checked.err.contains("linha 2: tabela FMSG, campo fmDestcod, valor \"70000\": "
                             "fora do intervalo de um inteiro de 16 bits"))
        << checked.err.toStdString();

    // A wrong command line has a status of its own, 2, which a script can tell from a transfer
    // that failed.
    const CommandRun wrong = run({"export", "extra"});
    EXPECT_EQ(wrong.exitCode, 2);
}

TEST_F(TransferCommands, AnOpeningThatCannotRegisterWarnsAndTheTransferStillSucceeds) {
    // Replaces the fixture's INI with one that lacks the [Registration] section, so there is no
    // token to register with.
    machine_.writeFile(
        "utilnuvrel.ini",
        QStringLiteral("[Drives]\nC=c\n[Datastore]\nDataSource=%1\nConnectionData=%2\n")
            .arg(database_->dataSource(), database_->connectionData())
            .toUtf8());
    const QString warning = QStringLiteral(
        "Aviso: o token de registro ([Registration] Token) não tem 32 dígitos hexadecimais; o "
        "programa não foi registrado no banco.\n");
    const QString file = machine_.root() + "/transfer.txt";
    // The export comes first because the other two read its file. The diff answers 0 since nothing
    // has changed in between.
    for (const char* command : {"export", "diff", "import"}) {
        const CommandRun result = run({command, "--file", file});
        EXPECT_EQ(result.exitCode, 0) << command << ": " << result.err.toStdString();
        EXPECT_TRUE(result.err.startsWith(warning)) << command << ": " << result.err.toStdString();
    }
    // Three runs opened the database and none was registered.
    EXPECT_EQ(database_->scalar("SELECT count(*) FROM GXSESSAO"), "0");
}

TEST_F(TransferCommands, ACopyCutInItsLastLineIsRefusedAndChangesNothing) {
    const QString file = machine_.root() + "/transfer.txt";
    ASSERT_EQ(run({"export", "--file", file}).exitCode, 0);
    QFile exported(file);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = exported.readAll().split('\n');
    exported.close();
    // Cut in the third line, two characters into its dserpar: the copy ends in a row of DSER.
    const QByteArray copy =
        lines[0] + '\n' + lines[1] + '\n' + lines[2].left(lines[2].indexOf('\xA4', 5) + 3);
    machine_.writeFile("transfer.txt", copy);
    // The rows of all three tables as one text, compared again after the commands have run.
    const QString before = database_->query("SELECT * FROM DSER").join('\n') +
                           database_->query("SELECT * FROM GOBJ").join('\n') +
                           database_->query("SELECT * FROM FMSG").join('\n');
    // The three commands report the cut with the same words, each in a frame of its own.
    const QString cut =
        QStringLiteral("a última linha termina sem o fim do campo: o arquivo parece cortado");

    const CommandRun checked = run({"check", "--file", file});
    // The check and the import answer 1 for a refused file. The diff below answers 2, because its
    // 1 already means that differences were found.
    EXPECT_EQ(checked.exitCode, 1);
    EXPECT_TRUE(checked.err.contains("linha 3: tabela DSER: " + cut + "\n"))
        << checked.err.toStdString();

    const CommandRun imported = run({"import", "--file", file});
    EXPECT_EQ(imported.exitCode, 1);
    EXPECT_EQ(imported.err, "Erro na linha 3 do arquivo " + file + ": " + cut +
                                ". Nenhuma tabela foi alterada.\n");

    const CommandRun compared = run({"diff", "--file", file});
    EXPECT_EQ(compared.exitCode, 2);
    EXPECT_TRUE(compared.err.contains(
        "a importação recusaria o arquivo: linha 3: tabela DSER: " + cut + "\n"))
        << compared.err.toStdString();

    // The import was refused as a whole: even the two complete lines before the cut have not been
    // stored.
    EXPECT_EQ(database_->query("SELECT * FROM DSER").join('\n') +
                  database_->query("SELECT * FROM GOBJ").join('\n') +
                  database_->query("SELECT * FROM FMSG").join('\n'),
              before);
}

class DiffCommand : public ::testing::TestWithParam<testing::BackendOnPath>,
                    protected CommandsOnDatabase {
protected:
    void SetUp() override {
        if (QString reason; !setUpOn(GetParam(), reason)) {
            GTEST_SKIP() << reason.toStdString();
        }
    }

    // PostgreSQL needs the mixed-case names in double quotes, since it folds bare names to lower
    // case.
    QString q(const QString& name) const {
        return GetParam() == Backend::PostgreSql ? '"' + name + '"' : name;
    }
    // The order is fixed by the first two columns; without it the same rows could come back in a
    // different order and look like a change.
    QStringList allRows() const {
        QStringList rows;
        for (const char* table : {"DSER", "GOBJ", "FMSG"}) {
            rows += database_->query("SELECT * FROM " + q(table) + " ORDER BY 1, 2");
        }
        return rows;
    }
    QString countOf(const char* table) const {
        return database_->scalar("SELECT count(*) FROM " + q(table));
    }
};

// Compares an unchanged export first, then the same file with one row altered and one added, in
// both output formats. The rows are read before and after to show that diff writes nothing.
TEST_P(DiffCommand, TellsWhatAnImportWouldChangeAndChangesNothing) {
    const QString file = machine_.root() + "/transfer.txt";
    ASSERT_EQ(run({"export", "--file", file}).exitCode, 0);
    const QStringList before = allRows();
    const QString sameCounts =
        QStringLiteral(
            "DSER: 0 a incluir, 0 a excluir, 0 a alterar, %1 sem alteração\n"
            "GOBJ: 0 a incluir, 0 a excluir, 0 a alterar, %2 sem alteração\n"
            "FMSG: 0 a incluir, 0 a excluir, 0 a alterar, %3 sem alteração\n")
            .arg(countOf("DSER"), countOf("GOBJ"), countOf("FMSG"));
    const CommandRun same = run({"diff", "--file", file});
    // Status 0 means no difference, 1 that there are some, and 2 that no comparison was possible.
    EXPECT_EQ(same.exitCode, 0) << same.err.toStdString();
    EXPECT_EQ(same.out, sameCounts + "Nenhuma alteração.\n");
    EXPECT_EQ(same.err, kNoConfiguration) << "standard output carries the result alone";

    // A first line with the key of the first row changes it; the row's own line is left out.
    const QString first =
        " FROM " + q("DSER") + " ORDER BY " + q("dserEst") + ", " + q("dserpar") + " LIMIT 1";
    // Builds the key as diff prints it, with its two columns joined by a slash. The trim removes
    // the padding, which the printed key does not have.
    const QString key = database_->scalar("SELECT " + q("dserEst") + " || '/' || trim(" +
                                          q("dserpar") + ")" + first);
    const QString name = database_->scalar("SELECT trim(" + q("dsernome") + ")" + first);
    QFile transfer(file);
    ASSERT_TRUE(transfer.open(QIODevice::ReadOnly));
    const QByteArray exported = transfer.readAll();
    transfer.close();
    // The new description contains a tab on purpose, to show how the two formats treat it.
    const QByteArray changedLine = "DSER\xA4" + key.section('/', 0, 0).toLatin1() + "\xA4" +
                                   key.section('/', 1).toLatin1() + "\xA4Mudado\tdepois\xA4\r\n";
    machine_.writeFile("transfer.txt", changedLine + exported +
                                           "DSER\xA4"
                                           "999\xA4NOVO\xA4\r\n");

    const CommandRun changed = run({"diff", "--file", file});
    EXPECT_EQ(changed.exitCode, 1) << changed.err.toStdString();
    // The altered row is no longer among the unchanged ones: with 20 rows in the table, 19 remain.
    EXPECT_TRUE(changed.out.startsWith(
        QStringLiteral("DSER: 1 a incluir, 0 a excluir, 1 a alterar, %1 sem alteração\n")
            .arg(countOf("DSER").toInt() - 1)))
        << changed.out.toStdString();
    EXPECT_TRUE(changed.out.contains("DSER " + key + " (linha 1): alterar\n    dsernome: \"" +
                                     name + "\" → \"Mudado\tdepois\"\n"))
        << changed.out.toStdString();
    EXPECT_TRUE(changed.out.contains("DSER 999/NOVO (linha ")) << changed.out.toStdString();
    EXPECT_TRUE(changed.out.contains("aviso: linha 2: tabela DSER, chave " + key +
                                     ": chave já gravada pela linha 1: linha ignorada\n"))
        << changed.out.toStdString();

    const CommandRun tsv = run({"diff", "--file", file, "--format", "tsv"});
    EXPECT_EQ(tsv.exitCode, 1) << tsv.err.toStdString();
    const QStringList lines = tsv.out.split('\n', Qt::SkipEmptyParts);
    // In the TSV form the tab in the value is written as a backslash and a t, while the text form
    // above prints the tab itself.
    EXPECT_TRUE(
        lines.contains("DSER\t" + key + "\tdsernome\t" + name + "\tMudado\\tdepois\talterar"))
        << tsv.out.toStdString();
    // A row to be inserted has no old value, so that column stays empty.
    EXPECT_TRUE(lines.contains("DSER\t999/NOVO\tdserpar\t\tNOVO\tincluir"))
        << tsv.out.toStdString();
    // Five tabs separate the six columns: table, key, field, old value, new value and action. A
    // tab left as it is inside a value would make it six.
    for (const QString& line : lines) {
        EXPECT_EQ(line.count('\t'), 5) << line.toStdString();
    }
    // With TSV the warnings go to standard error, so that standard output holds nothing but rows.
    // The text form prints them among its results.
    EXPECT_TRUE(tsv.err.contains("aviso: linha 2: tabela DSER")) << tsv.err.toStdString();
    EXPECT_EQ(allRows(), before) << "the comparison changes nothing";
}

TEST_P(DiffCommand, SaysWhyItCouldNotCompare) {
    const QString bad = machine_.writeFile("bad.txt",
                                           "DSER\xA4"
                                           "70000\xA4\r\n");
    // Two files that cannot be compared, one for its content and one because it is missing, and
    // two wrong uses of --format. All end with 2 and an empty standard output, so a script cannot
    // take a failure for a result without differences.
    const struct {
        QStringList arguments;
        const char* error;
    } cases[] = {
        {{"diff", "--file", bad}, "a importação recusaria o arquivo: linha 1: tabela DSER"},
        {{"diff", "--file", machine_.root() + "/missing.txt"}, "Erro: -1 ao ler o arquivo"},
        {{"diff", "--format", "xml"}, "--format de diff é text|tsv"},
        {{"check", "--format", "tsv"}, "--format vale só para diff e restore"},
    };
    for (const auto& c : cases) {
        const CommandRun result = run(c.arguments);
        EXPECT_EQ(result.exitCode, 2) << c.error;
        EXPECT_EQ(result.out, "") << c.error;
        EXPECT_TRUE(result.err.contains(QString::fromUtf8(c.error))) << result.err.toStdString();
    }
}

// Each test runs for the combinations of backend and transfer path; the path is set through the
// INI lines that setUpOn adds.
INSTANTIATE_TEST_SUITE_P(Backends, DiffCommand, testing::bothBackendsOnBothPaths(),
                         testing::backendOnPathName);

class BackupCommands : public ::testing::TestWithParam<Backend>, protected CommandsOnDatabase {
protected:
    void SetUp() override {
        if (QString reason; !setUpOn(GetParam(), reason)) {
            GTEST_SKIP() << reason.toStdString();
        }
    }

    // The present state of the tables as the bytes of an export. It goes to a file of its own, so
    // the transfer file and the copies named after it are left alone.
    QByteArray exported() const {
        const QString file = machine_.root() + "/now.txt";
        EXPECT_EQ(run({"export", "--file", file}).exitCode, 0);
        QFile read(file);
        EXPECT_TRUE(read.open(QIODevice::ReadOnly));
        return read.readAll();
    }
    // The listing's lines after its header, newest first.
    QStringList listed(const QString& file) const {
        const CommandRun backups = run({"backups", "--file", file});
        EXPECT_EQ(backups.exitCode, 0) << backups.err.toStdString();
        QStringList lines = backups.out.split('\n', Qt::SkipEmptyParts);
        EXPECT_FALSE(lines.isEmpty());
        if (!lines.isEmpty()) {
            // The header is taken off the list inside the expectation, so the lines returned are
            // without it whether or not it matches.
            EXPECT_TRUE(QRegularExpression("^Data e hora +Operador +DSER +GOBJ +FMSG  Arquivo$")
                            .match(lines.takeFirst())
                            .hasMatch())
                << lines.join('\n').toStdString();
        }
        return lines;
    }
    // Joins whatever log files there are, so that a test need not know the name of the day's file.
    QString logLines() const {
        QString all;
        const QDir logFolder(machine_.root() + "/c/txt/Log");
        for (const QString& name : logFolder.entryList(QDir::Files)) {
            QFile log(logFolder.filePath(name));
            EXPECT_TRUE(log.open(QIODevice::ReadOnly));
            all += QString::fromLatin1(log.readAll());
        }
        return all;
    }
};

// Goes through three states: the original rows, the rows after a changed import, and the original
// again after a restore. A second restore, from the copy made by the first, leads back to the
// changed rows. Exports are compared byte for byte at each step.
TEST_P(BackupCommands, ARestoreGivesBackTheRowsByteForByteAndCanItselfBeUndone) {
    const QString file = machine_.root() + "/transfer.txt";
    const QByteArray original = exported();
    // An import that changes one row and leaves the others.
    QByteArray changed = original;
    // Finds the start of the third field in the first line. The inner search starts at 5, past the
    // separator after the table name, and finds the end of the first field; the outer one finds
    // the end of the second. The first two fields are the key, so the X inserted here alters a
    // description and does not create a new row.
    const qsizetype firstField = changed.indexOf("\xA4", changed.indexOf("\xA4", 5) + 1) + 1;
    changed.insert(firstField + 0, "X");
    machine_.writeFile("transfer.txt", changed);
    ASSERT_EQ(run({"import", "--file", file}).exitCode, 0);
    const QByteArray afterImport = exported();
    // Makes sure that the import had an effect; otherwise the restore below would have nothing to
    // prove.
    ASSERT_NE(afterImport, original);

    const QStringList first = listed(file);
    ASSERT_EQ(first.size(), 1);
    // The groups are the operator, the rows of DSER, GOBJ and FMSG, and the path of the copy.
    const QRegularExpression line(
        "^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d  (\\S+) +(\\d+) +(\\d+) +(\\d+)  (.+)$");
    const QRegularExpressionMatch backup = line.match(first.front());
    ASSERT_TRUE(backup.hasMatch()) << first.front().toStdString();
    EXPECT_NE(backup.captured(1), "-") << "the operator, from the import's log line";
    // Counts the lines that begin with the table's name. The line break put before the text lets
    // the first line count too, and the one in the search keeps a name inside a field from
    // counting.
    const auto linesOf = [&](const QByteArray& table) {
        return ("\n" + original).count("\n" + table + "\xA4");
    };
    EXPECT_EQ(backup.captured(2).toLong(), linesOf("DSER"));
    EXPECT_EQ(backup.captured(3).toLong(), linesOf("GOBJ"));
    EXPECT_EQ(backup.captured(4).toLong(), linesOf("FMSG"));
    // If nothing were counted on either side, the comparisons above would hold without showing
    // anything.
    EXPECT_GT(linesOf("DSER"), 0);
    const QString backupPath = backup.captured(5);
    EXPECT_TRUE(backupPath.startsWith(machine_.root() + "/transfer-")) << backupPath.toStdString();

    const CommandRun dryRun = run({"restore", "--file", file, "--dry-run"});
    // A dry run answers like diff: 1 because there is a difference, here the one row that the
    // restore would change back.
    EXPECT_EQ(dryRun.exitCode, 1) << dryRun.err.toStdString();
    EXPECT_TRUE(dryRun.out.contains(" 0 a incluir, 0 a excluir, 1 a alterar,"))
        << dryRun.out.toStdString();
    EXPECT_EQ(exported(), afterImport) << "a dry run changes nothing";

    const CommandRun restored = run({"restore", "--file", file});
    EXPECT_EQ(restored.exitCode, 0) << restored.err.toStdString();
    // A restore reports like an import, and like an import it first keeps a copy of the rows it
    // replaces.
    EXPECT_TRUE(
        restored.out.contains("Operação concluída!!!\nCópia das tabelas antes da importação: "))
        << restored.out.toStdString();
    EXPECT_EQ(exported(), original);
    EXPECT_TRUE(logLines().contains(" | restauração | " + backupPath + " | "))
        << logLines().toStdString();

    // The restore kept what it replaced: restoring that, by name, undoes the restore.
    const QStringList second = listed(file);
    ASSERT_EQ(second.size(), 2);
    EXPECT_TRUE(second[1].endsWith(backupPath)) << "newest first";
    // The newest copy comes first, so this is the one the restore has just made.
    const QString undo = line.match(second[0]).captured(5);
    // The copy is given by its file name alone, without the folder, and is looked for among the
    // copies of the file named by --file.
    const CommandRun undone = run({"restore", "--file", file, undo.section('/', -1)});
    EXPECT_EQ(undone.exitCode, 0) << undone.err.toStdString();
    EXPECT_EQ(exported(), afterImport);
}

TEST_P(BackupCommands, SayWhyNothingCanBeRestored) {
    const QString file = machine_.root() + "/transfer.txt";
    // A restore that finds no copy answers 1, but a dry run answers 2, as its 1 is reserved for
    // differences. Wrong arguments are 2 in any case.
    const struct {
        QStringList arguments;
        int status;
        const char* error;
    } cases[] = {
        {{"restore", "--file", file}, 1, "Nenhuma cópia de "},
        {{"restore", "--file", file, "--dry-run"}, 2, "Nenhuma cópia de "},
        {{"restore", "--file", file, "other.txt"}, 1, "other.txt não é uma cópia de "},
        {{"restore", "a", "b"}, 2, "restore recebe uma cópia só"},
        {{"restore", "--format", "tsv"}, 2, "--format de restore vale só com --dry-run"},
        {{"import", "--dry-run"}, 2, "--dry-run vale só para restore"},
        {{"backups", "extra"}, 2, "backups não recebe argumentos além de --file"},
    };
    for (const auto& c : cases) {
        const CommandRun result = run(c.arguments);
        EXPECT_EQ(result.exitCode, c.status) << c.error;
        EXPECT_TRUE(result.err.contains(QString::fromUtf8(c.error))) << result.err.toStdString();
    }
    const CommandRun none = run({"backups", "--file", file});
    // For the listing, having no copies is a valid answer: status 0, nothing on standard output,
    // and the explanation on standard error.
    EXPECT_EQ(none.exitCode, 0);
    EXPECT_EQ(none.out, "");
    EXPECT_TRUE(none.err.contains("Nenhuma cópia de " + file)) << none.err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Backends, BackupCommands, testing::bothBackends(), testing::backendName);

// The administrator writes the connection file; the headless transfer then logs in with it.
TEST(ConnectionFileCommand, TheTransferConnectsWithTheWrittenLogin) {
    QString reason;
    // PostgreSQL alone is used here, because the test needs a role with a password of its own.
    const auto database = TestDatabase::create(Backend::PostgreSql, &reason);
    if (!database) {
        GTEST_SKIP() << reason.toStdString();
    }
    // A role belongs to the server and not to one database, so it may remain from an earlier run.
    // CREATE ROLE has no form that tolerates this, hence the check in a block.
    database->execute(
        "DO $$ BEGIN IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'nuvrel_cli') THEN "
        "CREATE ROLE nuvrel_cli LOGIN PASSWORD 'senha do operador'; END IF; END $$");
    // These grants cover the objects that exist at this moment, so they must come after the tables
    // have been created.
    database->execute(
        "GRANT ALL ON ALL TABLES IN SCHEMA public TO nuvrel_cli; "
        "GRANT ALL ON ALL SEQUENCES IN SCHEMA public TO nuvrel_cli; "
        "GRANT EXECUTE ON ALL PROCEDURES IN SCHEMA public TO nuvrel_cli");
    testing::TestMachine machine;
    // The program looks for kestrdb.cfg in the kestravo folder of drive C, and the INI maps that
    // drive to the test machine.
    QDir().mkpath(machine.driveC() + "/kestravo");
    const QString ini = machine.writeFile(
        "utilnuvrel.ini",
        QStringLiteral("[Drives]\nC=c\n[Datastore]\nDataSource=%1\nConnectionData=%2\n"
                       "[Registration]\nToken=0123456789ABCDEF0123456789ABCDEF\n")
            .arg(database->dataSource(), database->connectionData())
            .toUtf8());
    QProcess writer;
    writer.start(
        QStringLiteral(UTILNUVREL_PROGRAM),
        {"--ini", ini, "write-connection", "--file", machine.driveC() + "/kestravo/kestrdb.cfg",
         "data-source=" + database->dataSource(), "user=nuvrel_cli",
         "connection-data=" + database->connectionData()});
    // The password is given on standard input and not among the arguments. Closing the channel
    // afterwards tells the program that no more is coming.
    writer.write("senha do operador\n");
    writer.closeWriteChannel();
    writer.waitForFinished(60000);
    ASSERT_EQ(writer.exitCode(), 0) << writer.readAllStandardError().toStdString();

    QProcess exporter;
    // The export receives no user or password here, and the INI names none, so the login has to
    // come from the connection file.
    exporter.start(QStringLiteral(UTILNUVREL_PROGRAM),
                   {"--ini", ini, "export", "--file", machine.root() + "/out.txt"});
    exporter.waitForFinished(60000);
    EXPECT_EQ(exporter.exitCode(), 0) << exporter.readAllStandardError().toStdString();
    // The session row records the user of the connection, which proves that the login written
    // above was the one used.
    EXPECT_EQ(database->scalar("SELECT \"sesUser\" FROM \"GXSESSAO\""), "nuvrel_cli");
}

// Both commands store a password next to what decrypts it: whatever the file was before, it ends
// readable by its owner only.
TEST(SecretFileCommands, LeaveTheirFilesToTheOwnerAlone) {
    testing::TestMachine machine;
    const QString ini = machine.writeFile("utilnuvrel.ini",
                                          "[Security]\nSiteKey=B3F05C1A9D7E4860C2A1F9B05E3D7C14\n");
    const QString existing = machine.writeFile("existing.cfg", "<old/>\n");
    // The existing files start out readable by the group and by others, so the test passes only if
    // the commands take those rights away.
    const QFileDevice::Permissions everyone = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ReadGroup | QFileDevice::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(ini, everyone));
    ASSERT_TRUE(QFile::setPermissions(existing, everyone));
    // Covers an INI that is changed, a connection file that is created, and one that is
    // overwritten.
    const struct {
        QStringList arguments;
        QString file;
    } runs[] = {
        {{"--ini", ini, "set-login", "operador"}, ini},
        {{"write-connection", "--file", machine.root() + "/new.cfg", "data-source=dbqelSQL"},
         machine.root() + "/new.cfg"},
        {{"write-connection", "--file", existing, "data-source=dbqelSQL"}, existing},
    };
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther | QFileDevice::ExeOther;
    for (const auto& run : runs) {
        QProcess program;
        program.start(QStringLiteral(UTILNUVREL_PROGRAM), run.arguments);
        program.write("senha secreta\n");
        program.closeWriteChannel();
        program.waitForFinished(60000);
        ASSERT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
        const QFileDevice::Permissions permissions = QFile::permissions(run.file);
        // The owner must still be able to read the file; without this check, a file with no
        // permissions at all would satisfy the next one.
        EXPECT_TRUE(permissions & QFileDevice::ReadOwner) << run.file.toStdString();
        EXPECT_EQ(permissions & others, QFileDevice::Permissions()) << run.file.toStdString();
    }
}

}  // namespace
}  // namespace nuvrel
