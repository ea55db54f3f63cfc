#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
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
    void SetUp() override {
        QString reason;
        database_ = TestDatabase::create(Backend::PostgreSql, &reason);
        if (!database_) {
            GTEST_SKIP() << reason.toStdString();
        }
    }

    std::unique_ptr<TestDatabase> database_;
};

// psqlODBC writes its communication log to this folder whatever TMPDIR says.
QStringList logFilesOfThisProcess() {
    return QDir(QStringLiteral("/tmp"))
        .entryList({QStringLiteral("psqlodbc_*%1.log").arg(QCoreApplication::applicationPid())},
                   QDir::Files);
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
    file.close();
    const QByteArray previousIni = qgetenv("ODBCINI");
    qputenv("ODBCINI", QFile::encodeName(ini));
    {
        odbc::Handle environment(SQL_HANDLE_ENV, SQL_NULL_HANDLE);
        SQLSetEnvAttr(environment.get(), SQL_ATTR_ODBC_VERSION,
                      reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        db::Connection connection(1, QStringLiteral("Default"), environment.get());
        connection.settings().dataSource = QStringLiteral("nuvrel_logging");
        connection.settings().connectionData = database_->connectionData();
        ASSERT_TRUE(connection.connect());
        for (const SQLINTEGER attribute : {kDebugLog, kCommunicationLog}) {
            SQLINTEGER value = -1;
            SQLGetConnectAttr(connection.handle(), attribute, &value, 0, nullptr);
            EXPECT_EQ(value, 0) << "attribute " << attribute;
        }
    }
    qputenv("ODBCINI", previousIni);
}

TEST_F(PostgreSqlDriverLog, TheTestsLeaveNoCommunicationLogBehind) {
    {
        testing::DefaultDatastoreOn datastore(*database_);
        GxCsConnect();
    }
    EXPECT_EQ(logFilesOfThisProcess(), QStringList());
}

}  // namespace
}  // namespace nuvrel
