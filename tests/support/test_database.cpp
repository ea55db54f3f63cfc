/*
 * Makes a throwaway SQLite or PostgreSQL database for a test and points the program's data layer
 * at it through ODBC. Creation checks that the backend can be used, writes an odbc.ini, creates
 * the database and loads the schema, in that order. A test's own SQL goes around ODBC, through the
 * sqlite3 library or a psql process, so it can check what the program stored independently.
 * DefaultDatastoreOn swaps the global datastore settings and must end before the database it
 * points at, which is why the test fixture resets it on teardown.
 */
#include "support/test_database.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <stdexcept>

#include "data/access/cs_state.h"

#ifndef NUVREL_SOURCE_DIR
#error "NUVREL_SOURCE_DIR must name the repository"
#endif

namespace nuvrel::testing {

namespace {

const char* const kSqliteDataSource = "nuvrel_test_sqlite";
const char* const kPostgresDataSource = "nuvrel_test_pg";
const char* const kSqliteDriver = "SQLite3";
const char* const kPostgresDriver = "PostgreSQL Unicode";

// The options make the output fit for parsing: -X ignores the user's psqlrc, -q drops notices of
// progress, and -At prints bare rows with "|" between columns, the same form SqliteFile::query
// builds. ON_ERROR_STOP turns an error within a script read from standard input into a nonzero
// exit code, which runPsql relies on.
QStringList psqlArguments(const QString& database) {
    return {QStringLiteral("-X"),
            QStringLiteral("-q"),
            QStringLiteral("-At"),
            QStringLiteral("-v"),
            QStringLiteral("ON_ERROR_STOP=1"),
            QStringLiteral("-h"),
            postgresSetting("UTILNUVREL_TEST_PG_HOST"),
            QStringLiteral("-p"),
            postgresSetting("UTILNUVREL_TEST_PG_PORT"),
            QStringLiteral("-U"),
            postgresSetting("UTILNUVREL_TEST_PG_USER"),
            QStringLiteral("-d"),
            database};
}

QString runPsql(const QString& database, const QStringList& extra, const QByteArray& input = {}) {
    QProcess psql;
    psql.start(QStringLiteral("psql"), psqlArguments(database) + extra);
    if (!input.isEmpty()) {
        psql.write(input);
    }
    // Ends psql's input once the pending data is written. Without it a psql that reads its script
    // from standard input would wait for more until the timeout.
    psql.closeWriteChannel();
    // The wait also fails when psql could not be started, so a missing program ends in the same
    // exception as an SQL error or a run of more than 60 seconds.
    if (!psql.waitForFinished(60000) || psql.exitCode() != 0) {
        throw std::runtime_error("psql failed: " + psql.readAllStandardError().toStdString());
    }
    return QString::fromUtf8(psql.readAllStandardOutput());
}

class SqliteFile {
public:
    explicit SqliteFile(const QString& path) {
        // SQLite creates a file that does not exist yet, so the first script run on a new path is
        // what makes the database.
        if (sqlite3_open(path.toUtf8().constData(), &handle_) != SQLITE_OK) {
            throw std::runtime_error("cannot open " + path.toStdString());
        }
    }
    ~SqliteFile() { sqlite3_close(handle_); }
    QStringList query(const QString& sql) const {
        QStringList rows;
        char* error = nullptr;
        // sqlite3_exec runs all the statements in the text, one after another, so the same method
        // serves single queries and whole scripts. The callback is called once per result row;
        // statements without rows add nothing.
        const int code = sqlite3_exec(
            handle_, sql.toUtf8().constData(),
            [](void* target, int columns, char** values, char**) {
                QStringList row;
                for (int i = 0; i < columns; ++i) {
                    // NULL arrives as a null pointer and becomes an empty text, so a test cannot
                    // tell the two apart here.
                    row.append(QString::fromUtf8(values[i] ? values[i] : ""));
                }
                static_cast<QStringList*>(target)->append(row.join(QLatin1Char('|')));
                return 0;
            },
            &rows, &error);
        if (code != SQLITE_OK) {
            // The message belongs to SQLite and has to be released with sqlite3_free, so it is
            // copied before the throw.
            const std::string message = error ? error : "sqlite error";
            sqlite3_free(error);
            throw std::runtime_error(message);
        }
        return rows;
    }

private:
    sqlite3* handle_ = nullptr;
};

// The names of the installed ODBC drivers.
QStringList installedDrivers() {
    // Read once per process; later changes to the driver file or its environment variables are not
    // seen.
    static const QStringList names = [] {
        QStringList names;
        for (const QByteArray& line : installedDriverEntries().split('\n')) {
            const QByteArray trimmed = line.trimmed();
            // Only section headers name drivers: "[SQLite3]" has 9 characters, and the 7 from
            // position 1 give "SQLite3".
            if (trimmed.startsWith('[') && trimmed.endsWith(']')) {
                names.append(QString::fromUtf8(trimmed.mid(1, trimmed.size() - 2)));
            }
        }
        return names;
    }();
    return names;
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("cannot read " + path.toStdString());
    }
    return file.readAll();
}

}  // namespace

QByteArray installedDriverEntries() {
    const QString name = qEnvironmentVariable("ODBCINSTINI", QStringLiteral("odbcinst.ini"));
    QFile file(qEnvironmentVariable("ODBCSYSINI", QStringLiteral("/etc")) + QLatin1Char('/') +
               name);
    // An unreadable file counts as an empty one, so create reports the driver as not installed
    // instead of failing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString postgresSetting(const char* name) {
    return qEnvironmentVariable(name);
}

DefaultDatastoreOn::DefaultDatastoreOn(const TestDatabase& database, int lockTimeoutMilliseconds,
                                       TransferPath path)
    : previous_(defaultDatastoreSettings()) {
    // The data layer is ended and its state replaced before the settings change, so that nothing
    // built on the previous settings carries over. The settings to restore were already copied in
    // the initializer list.
    GxCsEnd();
    csState() = CsState();
    DefaultDatastoreSettings& settings = defaultDatastoreSettings();
    settings.dataSource = database.dataSource();
    settings.connectionData = database.connectionData();
    settings.lockTimeoutMilliseconds = lockTimeoutMilliseconds;
    settings.transferThroughDataLibrary = path == TransferPath::DataLibrary;
}

DefaultDatastoreOn::~DefaultDatastoreOn() {
    // Ends the data layer while the test database's settings still stand, then restores the
    // earlier ones.
    GxCsEnd();
    defaultDatastoreSettings() = previous_;
}

TestDatabase::TestDatabase(Backend backend) : backend_(backend) {
    // The process id and a random number keep test runs that share a cluster apart. The name has
    // only lower-case letters, digits and underscores, so it can stand unquoted in CREATE DATABASE
    // and DROP DATABASE. SQLite does not use it, since its file lies in a folder of its own.
    databaseName_ = QStringLiteral("nuvrel_test_%1_%2")
                        .arg(QCoreApplication::applicationPid())
                        .arg(QRandomGenerator::global()->generate());
}

std::unique_ptr<TestDatabase> TestDatabase::create(Backend backend, QString* reason) {
    // The port setting is the sign that a test cluster is running. A backend that is not available
    // gives null and a reason; a failure after these checks throws, so a broken schema fails the
    // test instead of skipping it.
    if (backend == Backend::PostgreSql && postgresSetting("UTILNUVREL_TEST_PG_PORT").isEmpty()) {
        if (reason != nullptr) {
            *reason = QStringLiteral("no PostgreSQL test cluster (run scripts/test.sh)");
        }
        return nullptr;
    }
    const QString driver =
        QString::fromLatin1(backend == Backend::Sqlite ? kSqliteDriver : kPostgresDriver);
    if (!installedDrivers().contains(driver)) {
        if (reason != nullptr) {
            *reason = QStringLiteral("no ODBC driver \"%1\" installed").arg(driver);
        }
        return nullptr;
    }
    // The object exists before the database does, so if a later step throws, its destructor still
    // cleans up.
    std::unique_ptr<TestDatabase> database(new TestDatabase(backend));
    database->installDataSources();
    if (backend == Backend::PostgreSql) {
        // psql must connect to some database, and the new one does not exist yet, so the command
        // goes through "postgres".
        runPsql(QStringLiteral("postgres"),
                {QStringLiteral("-c"),
                 QStringLiteral("CREATE DATABASE %1").arg(database->databaseName_)});
    }
    database->runScript(database->scriptPath(QStringLiteral("schema.sql")));
    return database;
}

TestDatabase::~TestDatabase() {
    if (backend_ == Backend::PostgreSql) {
        try {
            // A database cannot be dropped from a connection to itself, so this goes through
            // "postgres" too. FORCE ends sessions that are still open, and IF EXISTS covers a
            // creation that failed halfway.
            runPsql(QStringLiteral("postgres"),
                    {QStringLiteral("-c"),
                     QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(databaseName_)});
        } catch (const std::exception&) {
            // A database left behind goes with the throwaway cluster.
        }
    }
}

QString TestDatabase::name() const {
    return backend_ == Backend::Sqlite ? directory_.filePath(QStringLiteral("nuvrel.db"))
                                       : databaseName_;
}

QString TestDatabase::dataSource() const {
    return QString::fromLatin1(backend_ == Backend::Sqlite ? kSqliteDataSource
                                                           : kPostgresDataSource);
}

QString TestDatabase::connectionData() const {
    return QStringLiteral("Database=") + name();
}

void TestDatabase::installDataSources() const {
    const QString ini = directory_.filePath(QStringLiteral("odbc.ini"));
    QFile file(ini);
    if (!file.open(QIODevice::WriteOnly)) {
        throw std::runtime_error("cannot write odbc.ini");
    }
    // The sections name no database; connectionData supplies it at connect time. The data source
    // names can therefore stay fixed while the database differs from test to test.
    file.write(QStringLiteral(
                   "[%1]\nDriver=SQLite3\nTimeout=2000\n\n"
                   "[%2]\nDriver=PostgreSQL Unicode\nServername=%3\nPort=%4\nUsername=%5\n"
                   "UseDeclareFetch=1\nFetch=100\nProtocol=7.4-2\nCommLog=0\nDebug=0\n\n"
                   "[nuvrel_test_tds]\nDriver=FreeTDS\nServer=127.0.0.1\nPort=1\nTDS_Version=7.4\n")
                   .arg(QLatin1String(kSqliteDataSource), QLatin1String(kPostgresDataSource),
                        postgresSetting("UTILNUVREL_TEST_PG_HOST"),
                        postgresSetting("UTILNUVREL_TEST_PG_PORT"),
                        postgresSetting("UTILNUVREL_TEST_PG_USER"))
                   .toUtf8());
    file.close();
    // The variable holds for the whole process. It is set after the file is closed, when the
    // content has been written out.
    qputenv("ODBCINI", QFile::encodeName(ini));
}

QStringList TestDatabase::query(const QString& sql) const {
    if (backend_ == Backend::Sqlite) {
        return SqliteFile(name()).query(sql);
    }
    // psql ends each row with a line break, so "1|a\n2|b\n" splits into three parts, the last one
    // empty. Just that one is removed: a final row whose only column is empty stays. A line break
    // within a value splits its row in two.
    QStringList rows = runPsql(databaseName_, {QStringLiteral("-c"), sql}).split(QLatin1Char('\n'));
    if (!rows.isEmpty() && rows.back().isEmpty()) {
        rows.removeLast();
    }
    return rows;
}

void TestDatabase::execute(const QString& sql) const {
    query(sql);
}

QString TestDatabase::scalar(const QString& sql) const {
    const QStringList rows = query(sql);
    // No row and an empty or NULL first value both compare equal to an empty text. With several
    // columns the answer is the whole joined row.
    return rows.isEmpty() ? QString() : rows.front();
}

void TestDatabase::runScript(const QString& path) const {
    if (backend_ == Backend::Sqlite) {
        SqliteFile(name()).query(QString::fromUtf8(readFile(path)));
    } else {
        runPsql(databaseName_, {}, readFile(path));
    }
}

QString TestDatabase::scriptPath(const QString& file) const {
    return QStringLiteral(NUVREL_SOURCE_DIR "/db/%1/%2")
        .arg(backend_ == Backend::Sqlite ? QStringLiteral("sqlite") : QStringLiteral("postgresql"),
             file);
}

void BackendTest::SetUp() {
    QString reason;
    // The parameter converts to its plain backend here; its path is used only for the datastore
    // below.
    database_ = TestDatabase::create(GetParam(), &reason);
    if (!database_) {
        // The skip returns from this method alone and leaves datastore_ empty.
        GTEST_SKIP() << reason.toStdString();
    }
    datastore_.emplace(*database_, 300, GetParam().path);
}

}  // namespace nuvrel::testing
