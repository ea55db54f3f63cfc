/*
 * Checks that psqlODBC leaves no log files in /tmp, whether the data source's entry or the
 * driver's entry asks for them. One test connects through a data source of its own and reads the
 * log attributes from the connection handle. Another connects the default datastore and looks for
 * files named after this process. The last starts a child program under a changed driver
 * configuration and looks for files named after the child.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "data/access/cs_connection.h"
#include "data/library/connection.h"
#include "support/qt_printers.h"
#include "support/test_database.h"

namespace nuvrel {
namespace {

using testing::Backend;
using testing::TestDatabase;

// psqlODBC's own connection attributes.
constexpr SQLINTEGER kDebugLog = 65536;
constexpr SQLINTEGER kCommunicationLog = 65537;

class PostgreSqlDriverLog : public ::testing::Test {
protected:
    // Without a PostgreSQL database the test is skipped with the reason create gave, so the test
    // bodies can use database_ without checking it.
    void SetUp() override {
        QString reason;
        database_ = TestDatabase::create(Backend::PostgreSql, &reason);
        if (!database_) {
            GTEST_SKIP() << reason.toStdString();
        }
    }

    std::unique_ptr<TestDatabase> database_;
};

// psqlODBC writes its logs to this folder whatever TMPDIR says, named after the program, the
// user and the process.
QStringList logFilesOf(qint64 process) {
    // For user "tester" and process 812 the patterns are psqlodbc_*tester812.log and
    // mylog_*tester812.log. A user without a passwd entry leaves the name part empty. The names
    // come back without their folder.
    const passwd* user = getpwuid(getuid());
    const QString owner = QString::fromLocal8Bit(user != nullptr ? user->pw_name : "") +
                          QString::number(process) + QStringLiteral(".log");
    return QDir(QStringLiteral("/tmp"))
        .entryList({QStringLiteral("psqlodbc_*") + owner, QStringLiteral("mylog_*") + owner},
                   QDir::Files);
}

// The installed drivers' entries, each asking for psqlODBC's process-wide logs as Debian's does.
QByteArray driverEntriesAskingForLogs() {
    // Existing CommLog and Debug lines are dropped and new ones follow each section header, so no
    // old value competes with them. Keys are compared trimmed and in lower case: "CommLog = 0"
    // goes too.
    QByteArray entries;
    for (const QByteArray& line : testing::installedDriverEntries().split('\n')) {
        const QByteArray key = line.left(line.indexOf('=')).trimmed().toLower();
        if (key != "commlog" && key != "debug") {
            entries += line + '\n';
        }
        if (line.trimmed().startsWith('[')) {
            entries += "CommLog=1\nDebug=1\n";
        }
    }
    return entries;
}

TEST_F(PostgreSqlDriverLog, TheConnectionKeepsNoLogWhenItsDataSourceAsksForOne) {
    QTemporaryDir folder;
    const QString ini = folder.filePath("odbc.ini");
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("[nuvrel_logging]\nDriver=PostgreSQL Unicode\nServername=%1\n"
                              "Port=%2\nUsername=%3\nCommLog=1\nDebug=1\n")
                   .arg(testing::postgresSetting("UTILNUVREL_TEST_PG_HOST"),
                        testing::postgresSetting("UTILNUVREL_TEST_PG_PORT"),
                        testing::postgresSetting("UTILNUVREL_TEST_PG_USER"))
                   .toUtf8());
    // Closing flushes the entries to disk before ODBCINI points the driver manager at them.
    file.close();
    const QByteArray previousIni = qgetenv("ODBCINI");
    qputenv("ODBCINI", QFile::encodeName(ini));
    {
        // The connection is declared after the environment and the id pool, so it is destroyed
        // before them; ODBC wants connections freed before their environment. The block also ends
        // before ODBCINI is put back.
        odbc::Handle environment(SQL_HANDLE_ENV, SQL_NULL_HANDLE);
        // ODBC requires the version to be set before a connection handle is allocated on the
        // environment.
        SQLSetEnvAttr(environment.get(), SQL_ATTR_ODBC_VERSION,
                      reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        db::IdPool statementIds;
        db::Connection connection(1, QStringLiteral("Default"), environment.get(), statementIds);
        connection.settings().dataSource = QStringLiteral("nuvrel_logging");
        connection.settings().connectionData = database_->connectionData();
        ASSERT_TRUE(connection.connect());
        for (const SQLINTEGER attribute : {kDebugLog, kCommunicationLog}) {
            // Starts at -1 so that a call that fills in nothing fails the check instead of passing
            // as 0.
            SQLINTEGER value = -1;
            SQLGetConnectAttr(connection.handle(), attribute, &value, 0, nullptr);
            EXPECT_EQ(value, 0) << "attribute " << attribute;
        }
    }
    qputenv("ODBCINI", previousIni);
}

TEST_F(PostgreSqlDriverLog, TheTestsLeaveNoCommunicationLogBehind) {
    {
        // The block ends before the folder is searched, because the driver writes its logs when
        // the last connection closes.
        testing::DefaultDatastoreOn datastore(*database_);
        GxCsConnect();
    }
    EXPECT_EQ(logFilesOf(QCoreApplication::applicationPid()), QStringList());
}

// The driver writes its logs when the process's last connection closes: a process of its own.
TEST_F(PostgreSqlDriverLog, AProcessLeavesNoLogWhenTheDriversEntryAsksForOne) {
    QTemporaryDir folder;
    QFile entries(folder.filePath(QStringLiteral("odbcinst.ini")));
    ASSERT_TRUE(entries.open(QIODevice::WriteOnly));
    entries.write(driverEntriesAskingForLogs());
    entries.close();
    // unixODBC looks for odbcinst.ini in the folder ODBCSYSINI names, while ODBCINSTINI could name
    // another file and is taken out. Only the child sees this environment.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ODBCSYSINI"), folder.path());
    environment.remove(QStringLiteral("ODBCINSTINI"));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QStringLiteral(NUVREL_DRIVER_LOG_CHILD),
                {database_->dataSource(), database_->connectionData()});
    ASSERT_TRUE(child.waitForStarted());
    // Has to be read while the child runs: QProcess answers 0 once it has finished.
    const qint64 process = child.processId();
    ASSERT_TRUE(child.waitForFinished(60000));
    // The child exits with 3 when it cannot connect. Without this check such a run would pass,
    // having had no connection to log.
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
    const QStringList logs = logFilesOf(process);
    EXPECT_EQ(logs, QStringList());
    for (const QString& log : logs) {
        QFile::remove(QStringLiteral("/tmp/") + log);
    }
}

}  // namespace
}  // namespace nuvrel
