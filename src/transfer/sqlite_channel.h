#pragma once

#include <memory>

#include "data/library/data_library.h"
#include "transfer/table_channel.h"

namespace nuvrel {

// The channel through SQLite's own library, on the database file the data source names: rows
// are read straight from the database, with the data library's lock wait.
std::unique_ptr<TableChannel> sqliteChannel(const SqliteDatabaseFile& database);

}  // namespace nuvrel
