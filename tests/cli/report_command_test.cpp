/*
 * Runs the built program's report command as a separate process and reads back what it wrote, a
 * PDF through pdftotext and an HTML page through xmllint. For each test on a backend the fixture
 * creates a database with the demo rows and an INI that points the program at it, and the listing
 * is compared with rows read straight from that database. Exit status 1 means that the listing
 * failed, 2 that the request was refused. The two tests outside the fixture check such refusals
 * and need no database.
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

// The listing of the demo database, as a script would ask for it, on each backend.
class ReportCommand : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        QString reason;
        database_ = TestDatabase::create(GetParam(), &reason);
        // The skip returns from SetUp at once, so nothing below touches the null database, and the
        // test's body is not run.
        if (!database_) {
            GTEST_SKIP() << reason.toStdString();
        }
        ini_ = machine_.writeFile(
            "utilnuvrel.ini",
            QStringLiteral("[Drives]\nC=c\n[Datastore]\nDataSource=%1\nConnectionData=%2\n"
                           "[Registration]\nToken=0123456789ABCDEF0123456789ABCDEF\n")
                .arg(database_->dataSource(), database_->connectionData())
                .toUtf8());
        database_->runScript(database_->scriptPath("demo.sql"));
    }

    // Every row of the three tables as the database has it: key columns and description.
    QList<QStringList> everyRow() const {
        const bool postgres = GetParam() == Backend::PostgreSql;
        // PostgreSQL folds unquoted names to lower case, so a mixed-case column such as dserEst is
        // found there only in double quotes. The other backend takes the names bare.
        const auto quoted = [&](const QString& name) { return postgres ? '"' + name + '"' : name; };
        // The columns whose values the tests look for in the listing, with the table each set is
        // read from.
        const std::pair<QStringList, QString> listed[] = {
            {{"dserEst", "dserpar", "dsernome"}, "DSER"},
            {{"gobjCod", "gobjobs"}, "GOBJ"},
            {{"fmDestcod", "fmcod", "fmdesc"}, "FMSG"},
        };
        QList<QStringList> rows;
        for (const auto& [columns, table] : listed) {
            QStringList selected;
            for (const QString& column : columns) {
                selected.append(quoted(column));
            }
            for (const QString& row :
                 database_->query("SELECT " + selected.join(", ") + " FROM " + quoted(table))) {
                // A row arrives as one text with its columns joined by bars: "1|ABC  |Nome"
                // becomes the three fields 1, ABC and Nome. The trimming drops the padding around
                // a value, which the listing need not repeat.
                QStringList fields = row.split('|');
                for (QString& field : fields) {
                    field = field.trimmed();
                }
                rows.append(fields);
            }
        }
        return rows;
    }

    // Runs without a display, on the platform named (the program's own choice when empty).
    int run(const QStringList& arguments, QString* err = nullptr,
            const QString& platform = QString()) const {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Both variables are taken out so that the desktop or the settings of whoever runs the
        // tests cannot change the result.
        environment.remove("DISPLAY");
        environment.remove("QT_QPA_PLATFORM");
        if (!platform.isEmpty()) {
            environment.insert("QT_QPA_PLATFORM", platform);
        }
        program.setProcessEnvironment(environment);
        // The INI is passed to each run by name, so the program uses this test's database and not
        // a configuration found on the computer.
        program.start(QStringLiteral(UTILNUVREL_PROGRAM), QStringList{"--ini", ini_} + arguments);
        program.waitForFinished(120000);
        if (err != nullptr) {
            *err = QString::fromLocal8Bit(program.readAllStandardError());
        }
        return program.exitCode();
    }

    // Runs a reading tool and returns what it printed. A failure does not stop the test here: it
    // comes back as a text in angle brackets with the tool's error output, so the search that
    // follows fails and, where it prints the text, shows the cause.
    static QString output(const QString& program, const QStringList& arguments) {
        QProcess reader;
        reader.start(program, arguments);
        if (!reader.waitForFinished(60000) || reader.exitCode() != 0) {
            return "<" + program +
                   " failed: " + QString::fromLocal8Bit(reader.readAllStandardError()) + ">";
        }
        return QString::fromUtf8(reader.readAllStandardOutput());
    }

    testing::TestMachine machine_;
    std::unique_ptr<TestDatabase> database_;
    QString ini_;
};

// Extracts the text of the PDF and looks for each field as a substring, so the test proves that
// the values were printed but says nothing of their place on the page.
TEST_P(ReportCommand, APdfHoldsEveryTablesTitleAndRows) {
    const QString pdf = machine_.root() + "/listagem.pdf";
    QString err;
    ASSERT_EQ(run({"report", "--to", "pdf", "--file", pdf}, &err), 0) << err.toStdString();
    // Compared in compatibility form: a font's ligature ("ﬁ") reads back as its letters.
    const QString text = output("pdftotext", {pdf, "-"}).normalized(QString::NormalizationForm_KC);
    for (const char* title : {"Tabela DSER", "Tabela GOBJ", "Tabela FMSG", "Página 1"}) {
        EXPECT_TRUE(text.contains(title)) << title << '\n' << text.toStdString();
    }
    const QList<QStringList> rows = everyRow();
    // Without this guard an empty result would let the loop below pass without checking anything.
    ASSERT_GT(rows.size(), 40) << "the demo's rows";
    for (const QStringList& row : rows) {
        for (const QString& field : row) {
            // The field is normalised like the extracted text; otherwise a compatibility character
            // in the data would not match its plain form.
            EXPECT_TRUE(text.contains(field.normalized(QString::NormalizationForm_KC)))
                << field.toStdString();
        }
    }
}

TEST_P(ReportCommand, AnHtmlPageParsesAndHoldsEveryRow) {
    // The file exists beforehand, so the run also has to replace an older listing.
    const QString page = machine_.writeFile("listagem.htm", "yesterday's listing");
    QString err;
    ASSERT_EQ(run({"report", "--to", "html", "--file", page}, &err), 0) << err.toStdString();
    // The finished page must be the only trace: after a successful run no file ending in .partial
    // may remain in the folder.
    EXPECT_EQ(QDir(machine_.root()).entryList({"*.partial"}, QDir::Files), QStringList());
    // libxml2's HTML parser, as browsers do, reads the page into elements.
    const QString rowTexts = output("xmllint", {"--html", "--xpath", "//span[@id='R']", page});
    const QString titles = output("xmllint", {"--html", "--xpath", "//span[@id='T']", page});
    for (const char* table : {"DSER", "GOBJ", "FMSG"}) {
        EXPECT_TRUE(titles.contains(QStringLiteral("<span id=\"T\">Tabela ") + table + "</span>"))
            << titles.toStdString();
    }
    for (const QStringList& row : everyRow()) {
        for (const QString& field : row) {
            // The field must fill a whole span, and it is escaped first because the page holds an
            // ampersand or an angle bracket as an entity.
            EXPECT_TRUE(rowTexts.contains("<span id=\"R\">" + field.toHtmlEscaped() + "</span>"))
                << field.toStdString();
        }
    }
}

// The parent folder does not exist. The arguments themselves are in order, so the status is 1 and
// not the 2 of a refused request.
TEST_P(ReportCommand, APdfThatCannotBeWrittenIsAnError) {
    QString err;
    EXPECT_EQ(
        run({"report", "--to", "pdf", "--file", machine_.root() + "/no/such/folder/x.pdf"}, &err),
        1);
}

// Printed, nothing is cut: a key of the widest letters, a description that passes the right
// margin, and one with a line break.
TEST_P(ReportCommand, APdfPrintsLongKeysAndDescriptionsWhole) {
    const bool postgres = GetParam() == Backend::PostgreSql;
    const auto quoted = [&](const QString& name) { return postgres ? '"' + name + '"' : name; };
    // An SQL expression for carriage return and line feed: chr takes one code at a time on
    // PostgreSQL, while char takes both at once on the other backend.
    const QString lineBreak = postgres ? "chr(13) || chr(10)" : "char(13, 10)";
    // ZEBRA is the last word, so finding it shows that the end of the text was printed and not cut
    // at the margin.
    const QString longDescription =
        "Mensagem de oitenta caracteres que passa bem da margem direita e acaba em ZEBRA";
    ASSERT_LE(longDescription.size(), 80);
    database_->execute(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ('WWWWWWWWWWWWWWW', "
                                      "'Primeira linha' || %4 || 'segunda linha')")
                           .arg(quoted("GOBJ"), quoted("gobjCod"), quoted("gobjobs"), lineBreak));
    database_->execute(QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (9, 123456, '%5')")
                           .arg(quoted("FMSG"), quoted("fmDestcod"), quoted("fmcod"),
                                quoted("fmdesc"), longDescription));
    const QString pdf = machine_.root() + "/listagem.pdf";
    QString err;
    ASSERT_EQ(run({"report", "--to", "pdf", "--file", pdf}, &err), 0) << err.toStdString();
    const QString text = output("pdftotext", {pdf, "-"}).normalized(QString::NormalizationForm_KC);
    QStringList expected{"WWWWWWWWWWWWWWW", "Primeira linha", "segunda linha"};
    // The description is looked for word by word, because the listing may wrap it and the
    // extracted text then has a line break where a space was. The two halves of the other
    // description are separate for the same reason.
    expected += longDescription.split(' ');
    for (const QString& piece : expected) {
        EXPECT_TRUE(text.contains(piece)) << piece.toStdString() << '\n' << text.toStdString();
    }
}

// A listing that fails midway leaves the old file as it was, and no partial file beside it.
TEST_P(ReportCommand, APlatformWithoutFontsIsNamedWithTheFontAskedFor) {
    // The old content is there to be compared afterwards: a program that opened its target
    // directly would have emptied it before the failure.
    const QString pdf = machine_.writeFile("x.pdf", "yesterday's listing");
    QString err;
    EXPECT_EQ(run({"report", "--to", "pdf", "--file", pdf}, &err, "minimal"), 1);
    // The size is left open in the pattern; what counts is that the message names the font and the
    // reason.
    EXPECT_TRUE(err.contains(QRegularExpression(
        "The font Arial of \\d+ points cannot be set: the platform has no fonts")))
        << err.toStdString();
    QFile old(pdf);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "yesterday's listing");
    EXPECT_EQ(QDir(machine_.root()).entryList({"*.partial"}, QDir::Files), QStringList());
}

// Three refusals: a target that does not exist, a file given together with the printer, and --to
// for a command that does not take it.
TEST(ReportCommandLine, WrongTargetsAndFilesAreRefused) {
    for (const QStringList& arguments : {QStringList{"report", "--to", "fax"},
                                         QStringList{"report", "--to", "printer", "--file", "x"},
                                         QStringList{"export", "--to", "pdf"}}) {
        QProcess program;
        program.start(QStringLiteral(UTILNUVREL_PROGRAM), arguments);
        program.waitForFinished(60000);
        EXPECT_EQ(program.exitCode(), 2) << arguments.join(' ').toStdString();
    }
}

// A viewer that nobody can see or close would hold a script for ever: without a display the
// screen, also the default target, is refused at once.
TEST(ReportCommandLine, TheScreenWithoutADisplayIsRefusedAtOnce) {
    struct Case {
        const char* platform;
        const char* display;
    };
    // A DISPLAY does not help when the platform named draws nothing on it, and options after the
    // colon, as in minimal:enable_fonts, must not hide which platform it is. The empty name leaves
    // the choice of platform open.
    const Case cases[] = {{"offscreen", nullptr},
                          {"minimal", nullptr},
                          {"offscreen", ":0"},
                          {"minimal:enable_fonts", nullptr},
                          {"", nullptr}};
    for (const Case& c : cases) {
        for (const QStringList& arguments :
             {QStringList{"report"}, QStringList{"report", "--to", "screen"}}) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            // The display variables of the computer are removed first, and a case that wants one
            // sets its own below.
            environment.remove("DISPLAY");
            environment.remove("WAYLAND_DISPLAY");
            environment.insert("QT_QPA_PLATFORM", c.platform);
            if (c.display != nullptr) {
                environment.insert("DISPLAY", c.display);
            }
            QProcess program;
            program.setProcessEnvironment(environment);
            program.start(QStringLiteral(UTILNUVREL_PROGRAM), arguments);
            const bool ended = program.waitForFinished(20000);
            // A viewer that did open is ended here, before the assertion below leaves the test.
            if (!ended) {
                program.kill();
                program.waitForFinished();
            }
            // The platform and the arguments go into the failure messages, since the nested loops
            // would not show which combination failed.
            const std::string what =
                std::string(c.platform) + ' ' + arguments.join(' ').toStdString();
            ASSERT_TRUE(ended) << what;
            EXPECT_EQ(program.exitCode(), 2) << what;
            // The message must say that it is about the screen, "tela" in Portuguese.
            EXPECT_TRUE(QString::fromLocal8Bit(program.readAllStandardError()).contains("tela"))
                << what;
        }
    }
}

// Runs each test of the fixture once per backend; the two plain tests above run once.
INSTANTIATE_TEST_SUITE_P(Backends, ReportCommand, testing::bothBackends(), testing::backendName);

}  // namespace
}  // namespace nuvrel
