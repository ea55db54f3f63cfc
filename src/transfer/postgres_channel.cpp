#include "transfer/postgres_channel.h"

#include <libpq-fe.h>

#include <QElapsedTimer>
#include <QStringList>
#include <algorithm>
#include <vector>

#include "data/access/cs_state.h"
#include "data/odbc/sql_dialect.h"
#include "platform/platform_services.h"
#include "platform/runtime_error.h"
#include "transfer/column_text.h"
#include "transfer/copy_text.h"

namespace nuvrel {

namespace {

constexpr int kConnectTimeoutSeconds = 15;
// COPY data gathered before it goes to the server: large enough that a row costs no call.
constexpr qsizetype kCopyChunkBytes = 256 * 1024;

// SQLSTATEs the data layer classifies.
constexpr std::string_view kLockNotAvailable = "55P03";
constexpr std::string_view kUniqueViolation = "23505";
constexpr std::string_view kForeignKeyViolation = "23503";

struct ConnectionFinish {
    void operator()(PGconn* connection) const { PQfinish(connection); }
};
struct ResultClear {
    void operator()(PGresult* result) const { PQclear(result); }
};
using ConnectionHandle = std::unique_ptr<PGconn, ConnectionFinish>;
using Result = std::unique_ptr<PGresult, ResultClear>;

bool succeeded(const PGresult* result) {
    switch (PQresultStatus(result)) {
        case PGRES_COMMAND_OK:
        case PGRES_TUPLES_OK:
        case PGRES_COPY_OUT:
        case PGRES_COPY_IN:
            return true;
        default:
            return false;
    }
}

std::string_view sqlStateOf(const PGresult* result) {
    const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
    return state == nullptr ? std::string_view() : std::string_view(state);
}

// A failure of libpq or the server, raised as the data library raises what it cannot classify:
// the result's reason, else the connection's.
[[noreturn]] void raiseFailure(PGconn* connection, const PGresult* result, const QString& what) {
    const char* why = result != nullptr ? PQresultErrorMessage(result) : "";
    throw RuntimeError(
        runtime_errors::kDataLayerFailure,
        what + QStringLiteral(": ") +
            QString::fromUtf8(*why != '\0' ? why : PQerrorMessage(connection)).trimmed());
}

QString quotedName(const char* name) {
    // The three tables and their columns: fixed names without quotes.
    return QLatin1Char('"') + QLatin1String(name) + QLatin1Char('"');
}

QString loadTableName(const TransferTable& table) {
    return QStringLiteral("\"nuvrel_load_%1\"").arg(QLatin1String(table.name));
}

QString postgresSql(const QString& sql) {
    return odbc::rewriteSql(odbc::withoutNoLockHints(sql), odbc::Dialect::PostgreSql);
}

// What an INSERT's VALUES (…) holds, and where the clause starts.
struct InsertedValues {
    qsizetype clause;
    QStringView values;
};
InsertedValues insertedValues(QStringView insert) {
    const qsizetype clause = insert.indexOf(QLatin1String(" VALUES ("), 0, Qt::CaseInsensitive);
    const qsizetype open = insert.indexOf(QLatin1Char('('), clause);
    const qsizetype close = insert.lastIndexOf(QLatin1Char(')'));
    return {clause, insert.sliced(open + 1, close - open - 1)};
}

// The import's INSERT of a table with its parameters taken from the load table's columns, in
// the order of the file's lines, the first line of a key winning as the INSERT of each line
// would have it.
QString moveSql(const TransferTable& table) {
    const QString insert = postgresSql(table.insertSql);
    const InsertedValues inserted = insertedValues(insert);
    QString selected;
    int parameter = 0;
    for (const QChar c : inserted.values) {
        if (c != QLatin1Char('?')) {
            selected += c;
            continue;
        }
        ++parameter;
        for (const TransferColumn& column : table.columns) {
            if (column.parameter == parameter) {
                selected += quotedName(column.name);
            }
        }
    }
    return insert.left(inserted.clause) + QStringLiteral(" SELECT ") + selected +
           QStringLiteral(" FROM ") + loadTableName(table) +
           QStringLiteral(" ORDER BY nuvrel_line ON CONFLICT DO NOTHING");
}

// Whether the table's INSERT stores the file's fields alone, so that COPY can do its work.
bool insertsOnlyTheFields(const TransferTable& table) {
    const QStringView values = insertedValues(table.insertSql).values;
    return std::all_of(values.begin(), values.end(), [](QChar c) {
        return c == QLatin1Char('?') || c == QLatin1Char(',') || c == QLatin1Char(' ');
    });
}

QString columnList(const TransferTable& table) {
    QStringList names;
    for (const TransferColumn& column : table.columns) {
        names.append(quotedName(column.name));
    }
    return names.join(QStringLiteral(", "));
}

// A table's rows as COPY TO writes them, one line of text per row.
class PostgresRows final : public TableRows {
public:
    PostgresRows(PGconn* connection, const TransferTable& table)
        : connection_(connection), table_(table) {
        for (const TransferColumn& column : table.columns) {
            held_.emplace_back(boundKindOf(column.kind), column.width);
        }
    }
    // Rows left unread are read to their end: the connection serves the next statement then. A
    // failure meanwhile is already on its way, or shows in that statement.
    ~PostgresRows() override {
        try {
            while (copying_ && fetch()) {
            }
        } catch (const RuntimeError&) {
        }
    }
    PostgresRows(const PostgresRows&) = delete;
    PostgresRows& operator=(const PostgresRows&) = delete;

    bool fetch() override {
        if (!copying_) {
            return false;
        }
        char* line = nullptr;
        const int length = PQgetCopyData(connection_, &line, 0);
        if (length > 0) {
            row_.read(QByteArrayView(line, length), table_.columns.size());
            PQfreemem(line);
            return true;
        }
        copying_ = false;
        const Result result(PQgetResult(connection_));
        while (Result further{PQgetResult(connection_)}) {
        }
        if (length == -2 || !succeeded(result.get())) {
            raiseFailure(
                connection_, result.get(),
                QStringLiteral("The rows of %1 cannot be read").arg(QLatin1String(table_.name)));
        }
        return false;
    }

    void values(std::span<BoundValue> row) override {
        for (std::size_t i = 0; i < held_.size() && i < row.size(); ++i) {
            if (row_.isNull(i)) {
                held_[i].setNull();
            } else {
                holdColumnText(held_[i], table_.columns[i].kind, row_.field(i));
            }
            row[i] = held_[i].value();
        }
    }

    QString renderedField(std::size_t column, QString& untransferable) override {
        return renderedColumnText(table_.columns[column], row_.field(column), untransferable);
    }

    QString key() override {
        return keyText(table_,
                       [&](int index) { return row_.field(static_cast<std::size_t>(index)); });
    }

private:
    PGconn* connection_;
    const TransferTable& table_;
    CopyTextRow row_;
    std::vector<HeldValue> held_;
    bool copying_ = true;
};

// A read transaction that sees one state of the database.
class Snapshot final : public HeldState {
public:
    explicit Snapshot(PGconn* connection) : connection_(connection) {}
    ~Snapshot() override { Result(PQexec(connection_, "COMMIT")); }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

private:
    PGconn* connection_;
};

class PostgresChannel final : public TableChannel {
public:
    explicit PostgresChannel(ConnectionHandle connection) : connection_(std::move(connection)) {}

    Kind kind() const override { return Kind::PostgreSql; }

    std::unique_ptr<HeldState> holdState(TransferProgress* /*progress*/) override {
        // Within the import's transaction its locks already keep the tables as they are.
        if (writing_) {
            return std::make_unique<HeldState>();
        }
        run("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY", QStringLiteral("The tables"));
        return std::make_unique<Snapshot>(connection_.get());
    }

    std::unique_ptr<TableRows> rows(const TransferTable& table,
                                    const LockWaitObserver& onLockWait) override {
        // The read's lock is waited for first, where a wait can be told and given up; it lasts
        // to the end of the transaction that holds the state.
        if (inTransaction() &&
            runWaitingForLocks(
                QStringLiteral("LOCK TABLE %1 IN ACCESS SHARE MODE").arg(quotedName(table.name)),
                onLockWait) != cs_status::kSuccess) {
            return std::make_unique<NoRows>();
        }
        const QByteArray copy =
            QStringLiteral("COPY (%1) TO STDOUT").arg(postgresSql(table.selectSql)).toUtf8();
        const Result result(PQexec(connection_.get(), copy.constData()));
        if (PQresultStatus(result.get()) != PGRES_COPY_OUT) {
            raiseFailure(result.get(),
                         QStringLiteral("The rows of %1").arg(QLatin1String(table.name)));
        }
        return std::make_unique<PostgresRows>(connection_.get(), table);
    }

    // From the first table on, one transaction; the tables are held as the data library holds
    // them, so that others may still read them.
    WriteResult holdTable(const TransferTable& table, const LockWaitObserver& onLockWait) override {
        if (!writing_) {
            run("BEGIN", QStringLiteral("The transaction"));
            writing_ = true;
        }
        return writeResult(runWaitingForLocks(odbc::lockTableSql(QLatin1String(table.name),
                                                                 odbc::Dialect::PostgreSql),
                                              onLockWait),
                           RefusedWrite::Step::Holding, table);
    }

    WriteResult emptyTable(const TransferTable& table,
                           const LockWaitObserver& onLockWait) override {
        if (const WriteResult loaded = finishLoad()) {
            return loaded;
        }
        return writeResult(runWaitingForLocks(postgresSql(table.deleteSql), onLockWait),
                           RefusedWrite::Step::Emptying, table);
    }

    void expectDistinctKeys(const TransferTable& table) override {
        if (insertsOnlyTheFields(table)) {
            straight_.push_back(&table);
        }
    }

    // The rows stream into the emptied table where the file holds each key once and the INSERT
    // stores its fields alone; else into a load table of the transaction, whence they go to the
    // table at the commit, in the order of their lines.
    WriteResult insertRow(const TransferTable& table, long line, std::span<const FieldValue> values,
                          const LockWaitObserver& /*onLockWait*/) override {
        if (loading_ != &table) {
            if (const WriteResult loaded = finishLoad()) {
                return loaded;
            }
            startLoad(table);
        }
        if (loadingStraight_) {
            copyLines_.write(table.columns, values);
        } else {
            copyLines_.write(line, table.columns, values);
        }
        if (copyLines_.size() >= kCopyChunkBytes) {
            sendCopyData();
        }
        return std::nullopt;
    }

    WriteResult commit(const LockWaitObserver& onLockWait) override {
        if (const WriteResult loaded = finishLoad()) {
            return loaded;
        }
        for (const TransferTable& table : transferTables()) {
            if (!contains(loaded_, table)) {
                continue;
            }
            if (const WriteResult moved =
                    writeResult(runWaitingForLocks(moveSql(table), onLockWait),
                                RefusedWrite::Step::Inserting, table)) {
                return moved;
            }
        }
        const Result result(PQexec(connection_.get(), "COMMIT"));
        if (!succeeded(result.get())) {
            return commitResult(statusOf(result.get()));
        }
        writing_ = false;
        return std::nullopt;
    }

    void rollBack() override {
        if (loading_ != nullptr) {
            PQputCopyEnd(connection_.get(), "abandoned");
            while (Result result{PQgetResult(connection_.get())}) {
            }
            loading_ = nullptr;
        }
        if (writing_) {
            Result(PQexec(connection_.get(), "ROLLBACK"));
            writing_ = false;
        }
    }

private:
    class NoRows final : public TableRows {
    public:
        bool fetch() override { return false; }
        void values(std::span<BoundValue> /*row*/) override {}
        QString renderedField(std::size_t /*column*/, QString& /*untransferable*/) override {
            return {};
        }
        QString key() override { return {}; }
    };

    [[noreturn]] void raiseFailure(const PGresult* result, const QString& what) {
        nuvrel::raiseFailure(connection_.get(), result, what);
    }

    bool inTransaction() const { return PQtransactionStatus(connection_.get()) == PQTRANS_INTRANS; }

    void run(const char* sql, const QString& what) {
        const Result result(PQexec(connection_.get(), sql));
        if (!succeeded(result.get())) {
            raiseFailure(result.get(), what);
        }
    }

    // The server's answer as the data layer's status; what the layer cannot classify raises,
    // as the data library's check does.
    short statusOf(const PGresult* result) {
        const std::string_view state = sqlStateOf(result);
        if (state == kLockNotAvailable) {
            return cs_status::kLocked;
        }
        if (state == kUniqueViolation) {
            return cs_status::kDuplicateKey;
        }
        if (state == kForeignKeyViolation) {
            return cs_status::kForeignKey;
        }
        throw RuntimeError(runtime_errors::kDataLayerFailure,
                           QStringLiteral("Error code: %1 in PUTILNUVREL Text is: '%2'.")
                               .arg(QLatin1String(state.data(), state.size()),
                                    QString::fromUtf8(PQresultErrorMessage(result)).trimmed()));
    }

    // Runs the statement, waiting out another's lock as the data library does: after each lock
    // time-out the observer hears how long the wait has lasted, and its false ends the wait with
    // the lock's status. Each attempt is undone alone, so the transaction keeps what it did.
    short runWaitingForLocks(const QString& sql, const LockWaitObserver& onLockWait) {
        const QByteArray text = sql.toUtf8();
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            const bool guarded = inTransaction();
            if (guarded) {
                run("SAVEPOINT nuvrel_attempt", QStringLiteral("The statement"));
            }
            const Result result(PQexec(connection_.get(), text.constData()));
            if (succeeded(result.get())) {
                if (guarded) {
                    run("RELEASE SAVEPOINT nuvrel_attempt", QStringLiteral("The statement"));
                }
                return cs_status::kSuccess;
            }
            if (guarded) {
                run("ROLLBACK TO SAVEPOINT nuvrel_attempt", QStringLiteral("The statement"));
            }
            const short status = statusOf(result.get());
            if (status != cs_status::kLocked) {
                return status;
            }
            // As between the data library's repeats: the window stays alive meanwhile.
            platformServices().eventPump().processPendingEvents();
            if (onLockWait && !onLockWait(waited.elapsed())) {
                return status;
            }
        }
    }

    void startLoad(const TransferTable& table) {
        loadingStraight_ = contains(straight_, table);
        if (loadingStraight_) {
            copyIn(QStringLiteral("COPY %1 (%2) FROM STDIN")
                       .arg(quotedName(table.name), columnList(table)),
                   table);
            return;
        }
        const QString load = loadTableName(table);
        if (!contains(loaded_, table)) {
            // Typed as the table's own columns; gone with the transaction.
            const QString create =
                QStringLiteral(
                    "CREATE TEMPORARY TABLE %1 ON COMMIT DROP AS SELECT 0::bigint AS nuvrel_line, "
                    "%2 FROM %3 WITH NO DATA")
                    .arg(load, columnList(table), quotedName(table.name));
            run(create.toUtf8().constData(), QStringLiteral("The load table"));
            loaded_.push_back(&table);
        }
        copyIn(QStringLiteral("COPY %1 (nuvrel_line, %2) FROM STDIN").arg(load, columnList(table)),
               table);
    }

    void copyIn(const QString& sql, const TransferTable& table) {
        const Result result(PQexec(connection_.get(), sql.toUtf8().constData()));
        if (PQresultStatus(result.get()) != PGRES_COPY_IN) {
            raiseFailure(result.get(),
                         QStringLiteral("The rows of %1").arg(QLatin1String(table.name)));
        }
        loading_ = &table;
    }

    static bool contains(const std::vector<const TransferTable*>& tables,
                         const TransferTable& table) {
        return std::find(tables.begin(), tables.end(), &table) != tables.end();
    }

    void sendCopyData() {
        if (PQputCopyData(connection_.get(), copyLines_.data(),
                          static_cast<int>(copyLines_.size())) != 1) {
            raiseFailure(nullptr,
                         QStringLiteral("The rows of %1").arg(QLatin1String(loading_->name)));
        }
        copyLines_.clear();
    }

    // Ends the COPY under way, if any, with the server's answer to it.
    WriteResult finishLoad() {
        if (loading_ == nullptr) {
            return std::nullopt;
        }
        if (copyLines_.size() > 0) {
            sendCopyData();
        }
        const TransferTable& table = *loading_;
        loading_ = nullptr;
        if (PQputCopyEnd(connection_.get(), nullptr) != 1) {
            raiseFailure(nullptr, QStringLiteral("The rows"));
        }
        const Result result(PQgetResult(connection_.get()));
        while (Result further{PQgetResult(connection_.get())}) {
        }
        if (succeeded(result.get())) {
            return std::nullopt;
        }
        return writeResult(statusOf(result.get()), RefusedWrite::Step::Inserting, table);
    }

    ConnectionHandle connection_;
    bool writing_ = false;
    const TransferTable* loading_ = nullptr;
    bool loadingStraight_ = false;
    // Tables whose rows go straight in, and tables with a load table.
    std::vector<const TransferTable*> straight_;
    std::vector<const TransferTable*> loaded_;
    CopyTextLines copyLines_;
};

}  // namespace

std::unique_ptr<TableChannel> postgresChannel(const PostgresServer& server) {
    const QByteArray host = server.host.toUtf8();
    const QByteArray port = server.port.toUtf8();
    const QByteArray database = server.database.toUtf8();
    const QByteArray user = server.user.toUtf8();
    const QByteArray password = server.password.toUtf8();
    const QByteArray sslMode = server.sslMode.toLower().toUtf8();
    const QByteArray timeout = QByteArray::number(kConnectTimeoutSeconds);
    // The session as the data library's: its lock wait, and dates as the drivers read them.
    const QByteArray options =
        "-c lock_timeout=" + QByteArray::number(std::max(server.lockTimeoutMilliseconds, 1)) +
        " -c DateStyle=ISO";
    std::vector<const char*> keywords{
        "dbname", "user", "client_encoding", "application_name", "connect_timeout", "options"};
    std::vector<const char*> values{database.constData(), user.constData(),    "UTF8",
                                    "utilnuvrel",         timeout.constData(), options.constData()};
    const auto add = [&](const char* keyword, const QByteArray& value) {
        if (!value.isEmpty()) {
            keywords.push_back(keyword);
            values.push_back(value.constData());
        }
    };
    add("host", host);
    add("port", port);
    add("password", password);
    add("sslmode", sslMode);
    keywords.push_back(nullptr);
    values.push_back(nullptr);
    ConnectionHandle connection(PQconnectdbParams(keywords.data(), values.data(), 0));
    if (PQstatus(connection.get()) != CONNECTION_OK) {
        return nullptr;
    }
    return std::make_unique<PostgresChannel>(std::move(connection));
}

}  // namespace nuvrel
