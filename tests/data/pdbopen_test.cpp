/*
 * Runs the opening of the suite's database, through PDBOPEN and through openConfiguredDatabase, on
 * PostgreSQL and SQLite test databases. Each test lays out connection files on a simulated drive
 * C, opens, and then looks at three results: the database type handed back, the messages shown and
 * the rows added to GXSESSAO. The default datastore points at the test database before any
 * opening, so an opening that finds no usable file still has a connection to register on. Tests
 * that need passwords run on PostgreSQL alone.
 */
#include "data/opening/pdbopen.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <optional>

#include "data/access/cs_connection.h"
#include "data/access/cs_state.h"
#include "data/access/cs_values.h"
#include "data/config/connection_file.h"
#include "data/opening/opening_settings.h"
#include "platform/host_path.h"
#include "platform/platform_services.h"
#include "platform/runtime_error.h"
#include "support/qt_printers.h"
#include "support/recording_services.h"
#include "support/test_database.h"
#include "support/test_machine.h"

namespace nuvrel {
namespace {

using testing::Backend;
using testing::TestDatabase;

const QString kRoot = QStringLiteral("<DBconn.DBconnItem xmlns=\"qelvk603_P6X\">");
// The whole text is compared, including both places searched, so a change to the wording or the
// paths has to be made here too.
const QString kMissing = QStringLiteral(
    "Arquivo c:\\qelv\\imagens\\kestrdb.xml ou c:\\kestravo\\kestrdb.cfg Não encontrado!!!");

class DatabaseOpening : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        QString reason;
        database_ = TestDatabase::create(GetParam(), &reason);
        // A backend that is not available skips its tests, with the reason given, instead of
        // failing them.
        if (!database_) {
            GTEST_SKIP() << reason.toStdString();
        }
        datastore_.emplace(*database_);
        previousOpening_ = openingSettings();
        // The token must be hexadecimal: with any other text the opening registers nothing, and
        // the row counts below would stay at 0.
        openingSettings().registrationToken = "0123456789ABCDEF0123456789ABCDEF";
    }
    void TearDown() override {
        // The datastore was set up from *database_, so it is released while the database still
        // exists.
        datastore_.reset();
        openingSettings() = previousOpening_;
    }

    // PostgreSQL folds unquoted names to lower case, so a table created as GXSESSAO is found only
    // when quoted. SQLite compares names without regard to case and takes the bare name.
    QString q(const QString& name) const {
        return GetParam() == Backend::PostgreSql ? QLatin1Char('"') + name + QLatin1Char('"')
                                                 : name;
    }
    int registrations() const {
        return database_->scalar("SELECT count(*) FROM " + q("GXSESSAO")).toInt();
    }

    // The root element stands alone on the first line because files are recognised by that line
    // when they are migrated.
    QString itemXml(const QString& children) const {
        return kRoot + "\n" + children + "\n</DBconn.DBconnItem>\n";
    }

    short open() {
        // PDBOPEN changes its first argument in place. No file in these tests holds type -7, so
        // getting -7 back means that no type was read.
        short type = -7;
        PDBOPEN(type, 1);
        return type;
    }

    testing::TestMachine machine_;
    std::unique_ptr<TestDatabase> database_;
    std::optional<testing::DefaultDatastoreOn> datastore_;
    OpeningSettings previousOpening_;
    testing::RecordingMessageBox messages_;
    ScopedService<MessageBoxService> messageScope_{messages_};
};

TEST_P(DatabaseOpening, WithoutAFileRegistersOnTheDesignTimeConnectionAndSaysSo) {
    EXPECT_EQ(open(), -7) << "the type stays as passed";
    EXPECT_EQ(messages_.texts(), QStringList{kMissing});
    EXPECT_EQ(registrations(), 1);
    EXPECT_TRUE(QDir(machine_.driveC() + "/kestravo").exists()) << "the folder is made";
    // The second opening runs on the state left by the first, with no GxCsEnd between them, and
    // must add a second row.
    open();
    EXPECT_EQ(registrations(), 2) << "the declared statement is used again";
}

TEST_P(DatabaseOpening, PrefersTheCfgFileAndKeepsTheDesignTimeLoginForABlankUser) {
    // This older file would be no valid item if it were read. The empty message list below shows
    // that the cfg file was taken instead.
    machine_.writeFile("c/qelv/imagens/kestrdb.xml", "not the item\n");
    // The user is two blanks, which counts as no login: the type 5 is taken from the file, while
    // the registration still reaches the test's own database through the existing connection.
    machine_.writeFile("c/kestravo/kestrdb.cfg",
                       itemXml("<DBtipo>5</DBtipo><UserName>  </UserName>").toUtf8());
    EXPECT_EQ(open(), 5);
    EXPECT_TRUE(messages_.shown().isEmpty());
    EXPECT_EQ(registrations(), 1);
}

// Each numbered file is judged by itself: the first and fourth begin with the item's root and are
// copied as cfg files, the second begins with another element and is not, and the third is empty
// and is deleted. A file that does not qualify must not end the search, or the fourth would never
// be copied.
TEST_P(DatabaseOpening, MigratesNumberedFilesByTheirOwnFirstLine) {
    machine_.writeFile("c/qelv/imagens/KESTRDB.xml", itemXml("<DBtipo>3</DBtipo>").toUtf8());
    machine_.writeFile("c/qelv/imagens/KESTRDB2.xml", "<other/>\n");
    machine_.writeFile("c/qelv/imagens/KESTRDB3.xml", "");
    machine_.writeFile("c/qelv/imagens/KESTRDB4.xml", itemXml("<DBtipo>4</DBtipo>").toUtf8());
    // The type 3 comes from the file without a number; the 4 in KESTRDB4 does not replace it.
    EXPECT_EQ(open(), 3) << "the copy is read";
    EXPECT_TRUE(QFile::exists(toHostPath("c:\\kestravo\\KESTRDB.cfg")));
    EXPECT_FALSE(QFile::exists(toHostPath("c:\\kestravo\\KESTRDB2.cfg")));
    EXPECT_FALSE(QFile::exists(machine_.driveC() + "/qelv/imagens/KESTRDB3.xml"))
        << "an empty file goes";
    EXPECT_TRUE(QFile::exists(toHostPath("c:\\kestravo\\KESTRDB4.cfg")));
}

TEST_P(DatabaseOpening, TheSwitchFileMovesThePlacesBesideTheProgram) {
    // The mere presence of this file moves the search to the program's folder; no content is given
    // for it.
    machine_.writeFile("c/kestrrpl.9000");
    // A valid file with type 8 waits in the usual place, so an answer of 8 would show that the
    // switch had been ignored.
    machine_.writeFile("c/kestravo/kestrdb.cfg", itemXml("<DBtipo>8</DBtipo>").toUtf8());
    EXPECT_EQ(open(), -7) << "the fixed place is not read";
    EXPECT_TRUE(messages_.texts().front().endsWith(machine_.programFolder() +
                                                   "\\kestrdb.cfg Não encontrado!!!"))
        << messages_.texts().front().toStdString();
    // The name is in upper case here while the message above has it in lower case: the file must
    // be found whatever its case.
    machine_.writeFile("program/KESTRDB.cfg", itemXml("<DBtipo>6</DBtipo>").toUtf8());
    EXPECT_EQ(open(), 6);
    // Both openings registered, the one that found no file as well as the one that read type 6.
    EXPECT_EQ(registrations(), 2);
}

TEST_P(DatabaseOpening, AFileThatIsNotAnItemIsReported) {
    // An element the item does not know makes the structure invalid. The user is told, and the
    // opening still registers on the connection it had.
    machine_.writeFile("c/kestravo/kestrdb.cfg", itemXml("<Unknown>x</Unknown>").toUtf8());
    open();
    EXPECT_EQ(messages_.texts(), QStringList{"Estrutura do Arquivo Inválida!!!"});
    EXPECT_EQ(registrations(), 1);
}

TEST_P(DatabaseOpening, ATokenThatIsNotHexadecimalNeverReachesTheSql) {
    // The quote and parenthesis would end a literal and start a second statement if the token were
    // pasted into the SQL text. It has to be refused before any statement is built, so no row
    // appears.
    openingSettings().registrationToken = "x'); DROP TABLE GXSESSAO; --123";
    open();
    EXPECT_FALSE(messages_.shown().front().isError) << "a warning: the opening goes on";
    EXPECT_EQ(messages_.shown().front().icon, MessageIcon::Exclamation);
    EXPECT_EQ(registrations(), 0);
}

TEST_P(DatabaseOpening, ARefusedReconnectionIsReportedWithTheDriversOwnReason) {
    ConnectionFileSettings settings;
    settings.dataSource = database_->dataSource();
    settings.user = GetParam() == Backend::PostgreSql
                        ? testing::postgresSetting("UTILNUVREL_TEST_PG_USER")
                        : QStringLiteral("operador");
    // Each backend gets a target that cannot exist: a missing database on the server, or a file in
    // a missing folder for SQLite.
    settings.connectionData = GetParam() == Backend::PostgreSql
                                  ? QStringLiteral("Database=nuvrel_no_such_database")
                                  : QStringLiteral("Database=/nuvrel_no_such_folder/x.db");
    // The opening makes this folder itself, but here the file has to be in place before the first
    // opening.
    QDir().mkpath(machine_.driveC() + "/kestravo");
    ASSERT_TRUE(writeConnectionFile(toHostPath("c:\\kestravo\\kestrdb.cfg"), settings));
    const QString reason = GetParam() == Backend::PostgreSql
                               ? QStringLiteral("\"nuvrel_no_such_database\" does not exist")
                               : QStringLiteral("connect failed");
    try {
        open();
        ADD_FAILURE() << "the reconnection was not refused";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.number(), 1060);
        EXPECT_TRUE(error.description().contains(reason)) << error.description().toStdString();
        // 08003 is the SQLSTATE for a connection that is not open. Seeing it would mean that the
        // driver's reason had been replaced by the error of a later call on the failed connection.
        EXPECT_FALSE(error.description().contains("08003")) << error.description().toStdString();
    }
}

// The opening itself shows nothing: its notices and its failure are values for the caller.
TEST_P(DatabaseOpening, TheOpeningAnswersItsNoticesAndFailureAsValues) {
    // With no file present the type passed in comes back unchanged, and the missing file is a
    // notice, not a failure.
    Expected<OpenedDatabase> opened = openConfiguredDatabase(-7, 1);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->databaseType, -7);
    ASSERT_EQ(opened->notices.size(), 1u);
    EXPECT_EQ(opened->notices.front().text, kMissing);
    EXPECT_EQ(opened->notices.front().icon, MessageIcon::Information);

    ConnectionFileSettings settings;
    settings.dataSource = "nuvrel_no_such_data_source";
    settings.user = "operador";
    // No folder is made first: the opening above has already created it.
    ASSERT_TRUE(writeConnectionFile(toHostPath("c:\\kestravo\\kestrdb.cfg"), settings));
    opened = openConfiguredDatabase(-7, 1);
    ASSERT_FALSE(opened);
    EXPECT_EQ(opened.error().kind, Failure::Kind::RunTime);
    EXPECT_EQ(opened.error().status, 1060);
    EXPECT_TRUE(opened.error().message.startsWith("Run-time error 1060: "))
        << opened.error().message.toStdString();
    // Neither opening has shown a box so far. Only the next line goes through PDBOPEN, which turns
    // the same kind of failure into an exception.
    EXPECT_TRUE(messages_.shown().isEmpty());
    EXPECT_THROW(open(), RuntimeError) << "the suite's procedure raises it, as it always did";
}

// Logins of their own need a server that asks for passwords.
class DatabaseOpeningOnServer : public DatabaseOpening {
protected:
    void createRole(const QString& role, const QString& password) const {
        // A role belongs to the whole PostgreSQL server, not to one database, so it may remain
        // from an earlier test and a plain CREATE ROLE would then fail. A role that already exists
        // keeps the password it has.
        database_->execute(
            QStringLiteral("DO $$ BEGIN IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = '%1') "
                           "THEN CREATE ROLE %1 LOGIN PASSWORD '%2'; END IF; END $$")
                .arg(role, password));
        // Rights on tables, sequences and procedures belong to the database, so they are granted
        // again even when the role was already there.
        database_->execute(QStringLiteral("GRANT ALL ON ALL TABLES IN SCHEMA public TO %1; "
                                          "GRANT ALL ON ALL SEQUENCES IN SCHEMA public TO %1; "
                                          "GRANT EXECUTE ON ALL PROCEDURES IN SCHEMA public TO %1")
                               .arg(role));
    }
};

TEST_P(DatabaseOpeningOnServer, ConnectsWithTheFilesLoginAndRefusesAWrongKey) {
    createRole("nuvrel_app", "s3cr3t pass");
    ConnectionFileSettings settings;
    settings.dataSource = database_->dataSource();
    settings.user = "nuvrel_app";
    settings.password = "s3cr3t pass";
    settings.connectionData = database_->connectionData();
    QDir().mkpath(machine_.driveC() + "/kestravo");
    ASSERT_TRUE(writeConnectionFile(toHostPath("c:\\kestravo\\kestrdb.cfg"), settings));
    // The type was not set above, so 1 is what the settings write by default.
    EXPECT_EQ(open(), 1);
    EXPECT_EQ(GxDbUser(), "nuvrel_app");
    EXPECT_EQ(database_->scalar("SELECT \"sesUser\" FROM \"GXSESSAO\""), "nuvrel_app");

    // Ends the session that logged in correctly, so the next opening has to present the altered
    // key to the server.
    GxCsEnd();
    QFile file(toHostPath("c:\\kestravo\\kestrdb.cfg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString xml = QString::fromUtf8(file.readAll());
    file.close();
    // "<DBkey>" is 7 characters long, and 2 more lead to the third character of the key. With the
    // tag at 40, that is position 49.
    const qsizetype key = xml.indexOf("<DBkey>") + 7 + 2;
    // A '0' becomes '1' and anything else becomes '0', so the character is certain to change.
    xml[key] = xml[key] == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
    machine_.writeFile("c/kestravo/kestrdb.cfg", xml.toUtf8());
    EXPECT_THROW(open(), RuntimeError) << "the server refuses the wrong password";
}

TEST_P(DatabaseOpeningOnServer, BlanksAfterTheKeyAreNotPartOfIt) {
    createRole("nuvrel_app", "s3cr3t pass");
    ConnectionFileSettings settings;
    settings.dataSource = database_->dataSource();
    settings.user = "nuvrel_app";
    settings.password = "s3cr3t pass";
    settings.connectionData = database_->connectionData();
    const QString path = toHostPath("c:\\kestravo\\kestrdb.cfg");
    QDir().mkpath(machine_.driveC() + "/kestravo");
    ASSERT_TRUE(writeConnectionFile(path, settings));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString xml = QString::fromUtf8(file.readAll());
    file.close();
    // Five blanks are put between the key and its closing tag; the login must still succeed with
    // the same password.
    xml.replace("</DBkey>", "     </DBkey>");
    machine_.writeFile("c/kestravo/kestrdb.cfg", xml.toUtf8());
    EXPECT_EQ(open(), 1);
    EXPECT_EQ(GxDbUser(), "nuvrel_app");
}

TEST_P(DatabaseOpeningOnServer, TypeTwoConnectsWithTheServerLoginToTheNamedDatabase) {
    createRole("nuvrel_server", "outra senha");
    openingSettings().serverLoginUser = "nuvrel_server";
    openingSettings().serverLoginPassword = "outra senha";
    ConnectionFileSettings settings;
    settings.dataSource = database_->dataSource();
    // For type 2 the login comes from the opening settings. No such user is created here, so the
    // expected user name shows that the file's login was passed over.
    settings.user = "ignored";
    settings.password = "ignored";
    settings.type = 2;
    // Type 2 takes the bare database name here and the host in a field of its own, where the other
    // tests give a full connection text.
    settings.connectionData = database_->name();
    settings.server = testing::postgresSetting("UTILNUVREL_TEST_PG_HOST");
    QDir().mkpath(machine_.driveC() + "/kestravo");
    ASSERT_TRUE(writeConnectionFile(toHostPath("c:\\kestravo\\kestrdb.cfg"), settings));
    EXPECT_EQ(open(), 2);
    EXPECT_EQ(GxDbUser(), "nuvrel_server");
}

INSTANTIATE_TEST_SUITE_P(Backends, DatabaseOpening, testing::bothBackends(), testing::backendName);
// The single backend gets a fixed name, since the suite never runs on another.
INSTANTIATE_TEST_SUITE_P(Server, DatabaseOpeningOnServer, ::testing::Values(Backend::PostgreSql),
                         [](const ::testing::TestParamInfo<Backend>&) {
                             return std::string("PostgreSql");
                         });

}  // namespace
}  // namespace nuvrel
