#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <string>

#include "data/access/cs_connection.h"

namespace nuvrel::testing {

enum class Backend { Sqlite, PostgreSql };

// How the transfer reaches the tables: the path the program chooses (a database's own client
// library where it has one), or the data library alone ([Transfer] BulkPath=odbc).
enum class TransferPath { Chosen, DataLibrary };

// A backend, and the transfer's path to it: it stands for its backend wherever one is asked for.
struct BackendOnPath {
    BackendOnPath(Backend backend, TransferPath path = TransferPath::Chosen)  // NOLINT
        : backend(backend), path(path) {}
    operator Backend() const { return backend; }  // NOLINT

    Backend backend;
    TransferPath path;
};

// A fresh database with the program's schema on a real backend, reachable through an ODBC data
// source of its own (an odbc.ini of the test's, never the user's). PostgreSQL needs the cluster
// that scripts/test.sh starts (UTILNUVREL_TEST_PG_*).
class TestDatabase {
public:
    // Nothing when the backend is not available here; reason says why.
    static std::unique_ptr<TestDatabase> create(Backend backend, QString* reason = nullptr);
    ~TestDatabase();

    Backend backend() const { return backend_; }
    QString name() const;
    // Settings for the datastore: the data source and the extra connection attributes.
    QString dataSource() const;
    QString connectionData() const;

    // Runs SQL outside the program's layer (sqlite3 or psql) and answers the rows, their columns
    // joined by "|".
    QStringList query(const QString& sql) const;
    void execute(const QString& sql) const;
    QString scalar(const QString& sql) const;

    // Loads a script of the backend's own dialect.
    void runScript(const QString& path) const;
    // The repository's db/<backend>/<file>.
    QString scriptPath(const QString& file) const;

private:
    explicit TestDatabase(Backend backend);
    void installDataSources() const;

    Backend backend_;
    QTemporaryDir directory_;
    QString databaseName_;
};

// Points the datastore "Default" at a test database for its lifetime, with the data layer
// started afresh at both ends.
class DefaultDatastoreOn {
public:
    explicit DefaultDatastoreOn(const TestDatabase& database, int lockTimeoutMilliseconds = 300,
                                TransferPath path = TransferPath::Chosen);
    ~DefaultDatastoreOn();
    DefaultDatastoreOn(const DefaultDatastoreOn&) = delete;
    DefaultDatastoreOn& operator=(const DefaultDatastoreOn&) = delete;

private:
    DefaultDatastoreSettings previous_;
};

// A test on each backend, with the datastore "Default" on a fresh database of it; skipped where
// the backend is not available here. A subclass's SetUp calls this one first and returns when
// the test is skipped.
class BackendTest : public ::testing::TestWithParam<BackendOnPath> {
protected:
    void SetUp() override;
    void TearDown() override { datastore_.reset(); }

    std::unique_ptr<TestDatabase> database_;
    std::optional<DefaultDatastoreOn> datastore_;
};

// Both backends as test parameters, named "Sqlite" and "PostgreSql":
//   INSTANTIATE_TEST_SUITE_P(Backends, Suite, bothBackends(), backendName);
inline auto bothBackends() {
    return ::testing::Values(Backend::Sqlite, Backend::PostgreSql);
}
inline std::string backendName(const ::testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::Sqlite ? "Sqlite" : "PostgreSql";
}

// Both backends on both of the transfer's paths, named "Sqlite", "SqliteDataLibrary",
// "PostgreSql" and "PostgreSqlDataLibrary":
//   INSTANTIATE_TEST_SUITE_P(Backends, Suite, bothBackendsOnBothPaths(), backendOnPathName);
inline auto bothBackendsOnBothPaths() {
    return ::testing::Values(BackendOnPath(Backend::Sqlite),
                             BackendOnPath(Backend::Sqlite, TransferPath::DataLibrary),
                             BackendOnPath(Backend::PostgreSql),
                             BackendOnPath(Backend::PostgreSql, TransferPath::DataLibrary));
}
inline std::string backendOnPathName(const ::testing::TestParamInfo<BackendOnPath>& info) {
    return std::string(info.param.backend == Backend::Sqlite ? "Sqlite" : "PostgreSql") +
           (info.param.path == TransferPath::DataLibrary ? "DataLibrary" : "");
}

// The INI lines that put the transfer on the path ("" for the program's choice).
inline QString transferPathIniLines(TransferPath path) {
    return path == TransferPath::DataLibrary ? QStringLiteral("[Transfer]\nBulkPath=odbc\n")
                                             : QString();
}

// The installed ODBC drivers' entries (odbcinst.ini) as the driver manager reads them.
QByteArray installedDriverEntries();

// The value a key has in the test's PostgreSQL settings, or an empty text.
QString postgresSetting(const char* name);

}  // namespace nuvrel::testing
