/*
 * Builds and runs the SQL that defines tables and indexes, and begins the write transaction in
 * which a row is edited. GxAddField only collects column text in a LocalTableDefinition;
 * createTable later joins it into one statement, so fields added after that call have no effect on
 * the table. GxAddIndex works on a table that already exists. GxRecEdit leaves its transaction
 * open, so ending it falls to the caller.
 */
#include "runtime/local_schema.h"

#include <QElapsedTimer>
#include <array>

#include "platform/platform_services.h"
#include "platform/runtime_error.h"
#include "runtime/program_settings.h"

namespace nuvrel {

namespace {

constexpr std::array kLockingErrors{3008, 3009, 3046, 3158, 3186, 3187,
                                    3188, 3189, 3202, 3211, 3212, 3260};
constexpr qint64 kLockWaitMilliseconds = 2000;

// The size counts for text only: 30 gives VARCHAR(30). Types without a case of their own, dates
// and memos among them, are stored as TEXT.
QString typeName(short type, short size) {
    switch (type) {
        case local_field_type::kBoolean:
        case local_field_type::kInteger:
        case local_field_type::kLong:
            return QStringLiteral("INTEGER");
        case local_field_type::kCurrency:
            return QStringLiteral("NUMERIC");
        case local_field_type::kDouble:
            return QStringLiteral("REAL");
        case local_field_type::kText:
            return QStringLiteral("VARCHAR(%1)").arg(size);
        default:
            return QStringLiteral("TEXT");
    }
}

bool isLockingError(int number) {
    return std::find(kLockingErrors.begin(), kLockingErrors.end(), number) != kLockingErrors.end();
}

// Pending events are processed during the wait, so the program keeps reacting. Handlers may
// therefore run in the middle of GxRecEdit.
void waitForOtherUsers() {
    QElapsedTimer waited;
    waited.start();
    EventPump& pump = platformServices().eventPump();
    while (waited.elapsed() < kLockWaitMilliseconds) {
        pump.processPendingEvents();
        // Waits in slices of at most 100 ms, and near the end only for what is left: 50 ms when
        // 1950 have passed.
        pump.waitForInput(
            static_cast<int>(std::min<qint64>(100, kLockWaitMilliseconds - waited.elapsed())));
    }
}

}  // namespace

void createTable(LocalDatabase& database, const LocalTableDefinition& table) {
    database.execute(
        QStringLiteral("CREATE TABLE %1 (%2)")
            .arg(quotedIdentifier(table.name), table.fields.join(QStringLiteral(", "))));
}

void GxRunSql(const QString& sql) {
    try {
        programSettings().localDb.execute(sql);
    } catch (const RuntimeError&) {
        // Errors are of no interest here.
    }
}

void GxAddField(LocalTableDefinition& table, const QString& name, short type, short size,
                bool autoIncrement) {
    if (autoIncrement) {
        // The counter is an integer whatever type was asked for.
        table.fields.append(quotedIdentifier(name) +
                            QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT"));
        return;
    }
    QString field = quotedIdentifier(name) + QLatin1Char(' ') + typeName(type, size);
    // With this default, a row inserted without the column holds an empty text instead of NULL.
    // Date columns are TEXT as well but get no default.
    if (type == local_field_type::kText || type == local_field_type::kMemo) {
        field += QStringLiteral(" DEFAULT ''");
    }
    table.fields.append(field);
}

// Replaces an index of the same name, so the call can be repeated with other columns. The fields
// come as one text: "Code; Name" gives two quoted columns. Errors of the drop are swallowed, those
// of the creation reach the caller, for instance when a unique index meets duplicate rows.
void GxAddIndex(LocalDatabase& database, const QString& table, const QString& index,
                const QString& fields, bool unique, bool primary) {
    try {
        database.execute(QStringLiteral("DROP INDEX IF EXISTS %1").arg(quotedIdentifier(index)));
    } catch (const RuntimeError&) {
        // An index that is not there is what is wanted.
    }
    QStringList columns;
    for (const QString& field : fields.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        columns.append(quotedIdentifier(field.trimmed()));
    }
    // The engine adds no primary key to an existing table; a unique index keeps its promise.
    database.execute(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                         .arg(unique || primary ? QStringLiteral("UNIQUE ") : QString(),
                              quotedIdentifier(index), quotedIdentifier(table),
                              columns.join(QStringLiteral(", "))));
}

bool GxRecEdit(LocalRecordset& recordset) {
    bool retried = false;
    while (true) {
        try {
            // IMMEDIATE asks for the write lock now and not at the first change, so a conflict
            // shows up before the caller has altered anything.
            recordset.database->execute(QStringLiteral("BEGIN IMMEDIATE"));
            return retried;
        } catch (const RuntimeError& error) {
            // Only errors from the locking list are retried, and without a limit on attempts;
            // others go straight to the caller.
            if (!isLockingError(error.number())) {
                throw;
            }
        }
        waitForOtherUsers();
        recordset.database->releaseReadLocks();
        retried = true;
    }
}

}  // namespace nuvrel
