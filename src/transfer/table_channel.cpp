#include "transfer/table_channel.h"

#include "data/access/cs_connection.h"
#include "data/access/cs_state.h"
#include "transfer/sqlite_channel.h"

namespace nuvrel {

std::unique_ptr<TableChannel> openTableChannel() {
    if (!defaultDatastoreSettings().transferThroughDataLibrary) {
        GxCsConnect();
        if (const std::optional<SqliteDatabaseFile> sqlite = sqliteDatabaseOf(csState().GxConnId)) {
            return sqliteChannel(*sqlite);
        }
    }
    return dataLibraryChannel();
}

}  // namespace nuvrel
