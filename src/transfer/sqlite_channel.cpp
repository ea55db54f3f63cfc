#include "transfer/sqlite_channel.h"

#include <sqlite3.h>

#include <QByteArrayView>
#include <QElapsedTimer>
#include <QThread>
#include <array>
#include <functional>
#include <map>
#include <vector>

#include "data/access/cs_state.h"
#include "data/access/cs_values.h"
#include "data/odbc/sql_dialect.h"
#include "platform/platform_services.h"
#include "platform/runtime_error.h"
#include "transfer/column_text.h"
#include "transfer/transfer_fields.h"
#include "transfer/transfer_progress.h"

namespace nuvrel {

namespace {

// Pages the transfer's connection keeps in memory (negative: KiB), so that a table read in key
// order does not read its pages again.
constexpr int kCacheKibibytes = 4096;
// How often a wait for another's lock looks again.
constexpr int kLockPollMilliseconds = 20;

struct DatabaseClose {
    void operator()(sqlite3* database) const { sqlite3_close_v2(database); }
};
struct StatementFinalize {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using DatabaseHandle = std::unique_ptr<sqlite3, DatabaseClose>;
using StatementHandle = std::unique_ptr<sqlite3_stmt, StatementFinalize>;

// A failure of SQLite's library, raised as the data library raises what it cannot classify.
[[noreturn]] void raiseFailure(sqlite3* database, const QString& what) {
    throw RuntimeError(runtime_errors::kDataLayerFailure,
                       what + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(database)));
}

// Waits out another connection's lock as the data library does: the observer hears how long it
// has waited after each lock wait of the connection's, and stops the wait by answering false.
// Without an observer the wait goes on.
class LockWait {
public:
    explicit LockWait(int timeoutMilliseconds) : timeout_(std::max(timeoutMilliseconds, 1)) {}

    // Watches the waits of one call with the caller's observer.
    class Watch {
    public:
        Watch(LockWait& wait, const LockWaitObserver& observer) : wait_(wait) {
            wait_.watch(&observer);
        }
        ~Watch() { wait_.watch(nullptr); }
        Watch(const Watch&) = delete;
        Watch& operator=(const Watch&) = delete;

    private:
        LockWait& wait_;
    };

    // The observer of the waits to come, which the caller keeps alive while it is watched.
    void watch(const LockWaitObserver* observer) {
        observer_ = observer;
        stopped_ = false;
    }
    // True when the observer stopped the last wait.
    bool stopped() const { return stopped_; }

    // SQLite's busy handler: non-zero to try again.
    static int retry(void* self, int attempts) {
        return static_cast<LockWait*>(self)->waitOnce(attempts);
    }

private:
    int waitOnce(int attempts) {
        if (attempts == 0) {
            waited_.start();
            told_ = 0;
        }
        const qint64 elapsed = waited_.elapsed();
        if (elapsed - told_ >= timeout_) {
            told_ = elapsed;
            // As between the data library's repeats: the window stays alive meanwhile.
            platformServices().eventPump().processPendingEvents();
            if (observer_ != nullptr && *observer_ && !(*observer_)(elapsed)) {
                stopped_ = true;
                return 0;
            }
        }
        QThread::msleep(kLockPollMilliseconds);
        return 1;
    }

    int timeout_;
    const LockWaitObserver* observer_ = nullptr;
    QElapsedTimer waited_;
    qint64 told_ = 0;
    bool stopped_ = false;
};

QByteArrayView columnBytes(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text == nullptr ? QByteArrayView()
                           : QByteArrayView(text, sqlite3_column_bytes(statement, column));
}

class SqliteRows final : public TableRows {
public:
    SqliteRows(sqlite3* database, LockWait& lockWait, const TransferTable& table,
               const LockWaitObserver& onLockWait)
        : database_(database), lockWait_(lockWait), table_(table), onLockWait_(onLockWait) {
        lockWait_.watch(&onLockWait_);
        const QByteArray sql =
            odbc::rewriteSql(odbc::withoutNoLockHints(table.selectSql), odbc::Dialect::Sqlite)
                .toUtf8();
        sqlite3_stmt* prepared = nullptr;
        if (sqlite3_prepare_v2(database_, sql.constData(), static_cast<int>(sql.size()), &prepared,
                               nullptr) != SQLITE_OK) {
            raiseFailure(
                database_,
                QStringLiteral("The rows of %1 cannot be read").arg(QLatin1String(table.name)));
        }
        statement_.reset(prepared);
        for (const TransferColumn& column : table.columns) {
            held_.emplace_back(boundKindOf(column.kind), column.width);
        }
    }
    ~SqliteRows() override { lockWait_.watch(nullptr); }
    SqliteRows(const SqliteRows&) = delete;
    SqliteRows& operator=(const SqliteRows&) = delete;

    bool fetch() override {
        lockWait_.watch(&onLockWait_);
        const int step = sqlite3_step(statement_.get());
        if (step == SQLITE_ROW) {
            return true;
        }
        // A wait the operator cancelled ends the rows; the transfer tells of the cancellation.
        if (step != SQLITE_DONE && !(step == SQLITE_BUSY && lockWait_.stopped())) {
            raiseFailure(
                database_,
                QStringLiteral("The rows of %1 cannot be read").arg(QLatin1String(table_.name)));
        }
        return false;
    }

    void values(std::span<BoundValue> row) override {
        for (std::size_t i = 0; i < held_.size() && i < row.size(); ++i) {
            hold(i);
            row[i] = held_[i].value();
        }
    }

    QString renderedField(std::size_t column, QString& untransferable) override {
        return renderedColumnText(table_.columns[column],
                                  columnBytes(statement_.get(), static_cast<int>(column)),
                                  untransferable);
    }

    QString key() override {
        return keyText(table_, [&](int index) { return columnBytes(statement_.get(), index); });
    }

private:
    // The column's value as the ODBC driver would give it: numbers from their text.
    void hold(std::size_t column) {
        HeldValue& value = held_[column];
        const int index = static_cast<int>(column);
        sqlite3_stmt* statement = statement_.get();
        const FieldKind kind = table_.columns[column].kind;
        const int type = sqlite3_column_type(statement, index);
        if (type == SQLITE_NULL) {
            value.setNull();
        } else if (kind == FieldKind::Short || kind == FieldKind::Long) {
            value.setInteger(sqlite3_column_int64(statement, index));
        } else if (kind == FieldKind::Decimal && type == SQLITE_INTEGER) {
            // The number its text would give, without writing and reading the text.
            value.setNumber(static_cast<double>(sqlite3_column_int64(statement, index)));
        } else {
            holdColumnText(value, kind, columnBytes(statement, index));
        }
    }

    sqlite3* database_;
    LockWait& lockWait_;
    const TransferTable& table_;
    LockWaitObserver onLockWait_;
    StatementHandle statement_;
    std::vector<HeldValue> held_;
};

// A read transaction: the rows read within it are one state of the database.
class ReadTransaction final : public HeldState {
public:
    explicit ReadTransaction(sqlite3* database) : database_(database) {
        // The read lock comes with the first read, which waits for it as the tables' reads do.
        if (sqlite3_exec(database_, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
            raiseFailure(database_, QStringLiteral("The tables cannot be read"));
        }
    }
    ~ReadTransaction() override { sqlite3_exec(database_, "COMMIT", nullptr, nullptr, nullptr); }
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
    sqlite3* database_;
};

class SqliteChannel final : public TableChannel {
public:
    explicit SqliteChannel(const SqliteDatabaseFile& database)
        : lockWait_(database.lockTimeoutMilliseconds) {
        sqlite3* opened = nullptr;
        const int code = sqlite3_open_v2(database.path.toUtf8().constData(), &opened,
                                         SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        database_.reset(opened);
        if (code != SQLITE_OK) {
            raiseFailure(database_.get(),
                         QStringLiteral("The database %1 cannot be opened").arg(database.path));
        }
        sqlite3_busy_handler(database_.get(), &LockWait::retry, &lockWait_);
    }

    Kind kind() const override { return Kind::Sqlite; }

    std::unique_ptr<HeldState> holdState(TransferProgress* /*progress*/) override {
        // Within the import's transaction its write lock already keeps the tables as they are.
        if (writing_) {
            return std::make_unique<HeldState>();
        }
        return std::make_unique<ReadTransaction>(database_.get());
    }

    std::unique_ptr<TableRows> rows(const TransferTable& table,
                                    const LockWaitObserver& onLockWait) override {
        prepareSession(onLockWait);
        return std::make_unique<SqliteRows>(database_.get(), lockWait_, table, onLockWait);
    }

    // One write lock for the three tables, taken with the first: SQLite locks the database.
    WriteResult holdTable(const TransferTable& table, const LockWaitObserver& onLockWait) override {
        if (writing_) {
            return std::nullopt;
        }
        prepareSession(onLockWait);
        const LockWait::Watch watching(lockWait_, onLockWait);
        const int code =
            sqlite3_exec(database_.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        writing_ = code == SQLITE_OK;
        return writeResult(statusOf(code), RefusedWrite::Step::Holding, table);
    }

    WriteResult emptyTable(const TransferTable& table,
                           const LockWaitObserver& onLockWait) override {
        sqlite3_stmt* statement =
            statementFor(table.deleteName, [&] { return sqliteSql(table.deleteSql); });
        const LockWait::Watch watching(lockWait_, onLockWait);
        const int code = sqlite3_step(statement);
        sqlite3_reset(statement);
        return writeResult(statusOf(code), RefusedWrite::Step::Emptying, table);
    }

    WriteResult insertRow(const TransferTable& table, long line, std::span<const FieldValue> values,
                          const LockWaitObserver& onLockWait) override {
        sqlite3_stmt* statement = statementFor(table.insertName, [&] {
            return odbc::multiRowInsertIgnoringDuplicates(sqliteSql(table.insertSql), 1,
                                                          odbc::Dialect::Sqlite);
        });
        for (std::size_t i = 0; i < table.columns.size() && i < values.size(); ++i) {
            bind(statement, table.columns[i], values[i]);
        }
        const LockWait::Watch watching(lockWait_, onLockWait);
        const int code = sqlite3_step(statement);
        sqlite3_reset(statement);
        return writeResult(statusOf(code), RefusedWrite::Step::Inserting, table, line);
    }

    WriteResult commit(const LockWaitObserver& onLockWait) override {
        const LockWait::Watch watching(lockWait_, onLockWait);
        const int code = sqlite3_exec(database_.get(), "COMMIT", nullptr, nullptr, nullptr);
        if (code == SQLITE_OK) {
            writing_ = false;
        }
        return commitResult(statusOf(code));
    }

    void rollBack() override {
        if (writing_) {
            sqlite3_exec(database_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            writing_ = false;
        }
    }

private:
    static QString sqliteSql(const QString& sql) {
        return odbc::rewriteSql(odbc::withoutNoLockHints(sql), odbc::Dialect::Sqlite);
    }

    // The statement prepared once per run under its name, from the SQL sql() gives.
    sqlite3_stmt* statementFor(const char* name, const std::function<QString()>& sql) {
        StatementHandle& statement = statements_[name];
        if (!statement) {
            const QByteArray text = sql().toUtf8();
            sqlite3_stmt* prepared = nullptr;
            if (sqlite3_prepare_v2(database_.get(), text.constData(), static_cast<int>(text.size()),
                                   &prepared, nullptr) != SQLITE_OK) {
                raiseFailure(
                    database_.get(),
                    QStringLiteral("The statement %1 cannot be prepared").arg(QLatin1String(name)));
            }
            statement.reset(prepared);
        }
        return statement.get();
    }

    // The value as the data library sends it: numbers as numbers, texts and dates as text.
    void bind(sqlite3_stmt* statement, const TransferColumn& column, const FieldValue& value) {
        const int parameter = column.parameter;
        switch (column.kind) {
            case FieldKind::Short:
            case FieldKind::Long:
                sqlite3_bind_int64(statement, parameter, value.integer);
                break;
            case FieldKind::Decimal:
                sqlite3_bind_double(statement, parameter, value.decimal.toDouble());
                break;
            case FieldKind::Text:
                bindText(statement, parameter, value.text.toUtf8());
                break;
            case FieldKind::DateTime:
                bindText(statement, parameter, dateTimeParameterText(value.date).toLatin1());
                break;
            case FieldKind::Date:
                bindText(statement, parameter, dateParameterText(value.date).toLatin1());
                break;
        }
    }

    // In the database's own encoding, from a buffer that lasts until the statement runs again:
    // SQLite neither copies nor converts it.
    void bindText(sqlite3_stmt* statement, int parameter, QByteArray text) {
        QByteArray& held = boundTexts_[static_cast<std::size_t>(parameter)];
        held = std::move(text);
        sqlite3_bind_text(statement, parameter, held.constData(), static_cast<int>(held.size()),
                          SQLITE_STATIC);
    }

    // SQLite's answer as the data layer's status; what the layer cannot classify raises, as the
    // data library's check does.
    short statusOf(int code) {
        switch (code & 0xFF) {
            case SQLITE_OK:
            case SQLITE_DONE:
            case SQLITE_ROW:
                return cs_status::kSuccess;
            case SQLITE_BUSY:
            case SQLITE_LOCKED:
                return cs_status::kLocked;
            default:
                break;
        }
        if (code == SQLITE_CONSTRAINT_FOREIGNKEY ||
            sqlite3_extended_errcode(database_.get()) == SQLITE_CONSTRAINT_FOREIGNKEY) {
            return cs_status::kForeignKey;
        }
        if (code == SQLITE_CONSTRAINT_PRIMARYKEY || code == SQLITE_CONSTRAINT_UNIQUE) {
            return cs_status::kDuplicateKey;
        }
        throw RuntimeError(runtime_errors::kDataLayerFailure,
                           QStringLiteral("Error code: %1 in PUTILNUVREL Text is: '%2'.")
                               .arg(sqlite3_extended_errcode(database_.get()))
                               .arg(QString::fromUtf8(sqlite3_errmsg(database_.get()))));
    }

    // The session's settings read the schema, which may wait for a lock: they go in with the
    // first table's reads, whose waits are told.
    void prepareSession(const LockWaitObserver& onLockWait) {
        if (sessionPrepared_) {
            return;
        }
        const LockWait::Watch watching(lockWait_, onLockWait);
        const QByteArray settings = "PRAGMA cache_size = -" + QByteArray::number(kCacheKibibytes) +
                                    "; PRAGMA foreign_keys = ON;";
        if (sqlite3_exec(database_.get(), settings.constData(), nullptr, nullptr, nullptr) !=
                SQLITE_OK &&
            !lockWait_.stopped()) {
            raiseFailure(database_.get(), QStringLiteral("The database cannot be prepared"));
        }
        sessionPrepared_ = true;
    }

    bool sessionPrepared_ = false;
    bool writing_ = false;
    // The texts bound to the INSERT, by parameter; the statements are finalised first.
    std::array<QByteArray, 32> boundTexts_;
    LockWait lockWait_;
    DatabaseHandle database_;
    // By the transfer tables' statement names, which are constants; finalised before the
    // database closes.
    std::map<const char*, StatementHandle> statements_;
};

}  // namespace

std::unique_ptr<TableChannel> sqliteChannel(const SqliteDatabaseFile& database) {
    return std::make_unique<SqliteChannel>(database);
}

}  // namespace nuvrel
