/*
 * Picks the way to the open database, trying SQLite's library, then PostgreSQL's, then the data
 * library, and turns the data layer's statuses into write results in which an empty optional means
 * success.
 */
#include "transfer/table_channel.h"

#include "data/access/cs_connection.h"
#include "data/access/cs_state.h"
#include "transfer/postgres_channel.h"
#include "transfer/sqlite_channel.h"

namespace nuvrel {

std::unique_ptr<TableChannel> openTableChannel() {
    if (!defaultDatastoreSettings().transferThroughDataLibrary) {
        // Connects before csState().GxConnId is read, since both lookups below go by that id.
        GxCsConnect();
        if (const std::optional<SqliteDatabaseFile> sqlite = sqliteDatabaseOf(csState().GxConnId)) {
            return sqliteChannel(*sqlite);
        }
        if (const std::optional<PostgresServer> server = postgresServerOf(csState().GxConnId)) {
            // A null channel is no failure here: control leaves both ifs and takes the data
            // library.
            if (std::unique_ptr<TableChannel> channel = postgresChannel(*server)) {
                return channel;
            }
        }
    }
    return dataLibraryChannel();
}

WriteResult writeResult(short status, RefusedWrite::Step step, const TransferTable& table,
                        long line) {
    if (status == cs_status::kSuccess) {
        return std::nullopt;
    }
    return RefusedWrite{status, step, QLatin1String(table.name), line};
}

WriteResult commitResult(short status) {
    if (status == cs_status::kSuccess) {
        return std::nullopt;
    }
    return RefusedWrite{status, RefusedWrite::Step::Committing, QString(), 0};
}

}  // namespace nuvrel
