#pragma once

#include <QString>

#include "platform/local_database.h"

namespace nuvrel {

// Opens the local database at the trimmed path unless the object already holds one.
void GxJetOpen(LocalDatabase& database, const QString& path, bool exclusive, bool readOnly,
               const QString& connectText);
void GxJetClose(LocalDatabase& database);

}  // namespace nuvrel
