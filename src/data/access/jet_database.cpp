#include "data/access/jet_database.h"

#include "platform/host_path.h"

namespace nuvrel {

void GxJetOpen(LocalDatabase& database, const QString& path, bool exclusive, bool readOnly,
               const QString& /*connectText*/) {
    if (database.isOpen()) {
        return;
    }
    // The connect text names options of the original engine; SQLite has none to take.
    database = LocalDatabase::open(
        toHostPath(path.trimmed()),
        exclusive ? LocalDatabase::Sharing::Exclusive : LocalDatabase::Sharing::Shared,
        readOnly ? LocalDatabase::Access::ReadOnly : LocalDatabase::Access::ReadWrite);
}

void GxJetClose(LocalDatabase& database) {
    database.close();
}

}  // namespace nuvrel
