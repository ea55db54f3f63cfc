#pragma once

#include <memory>

#include "data/library/data_library.h"
#include "transfer/table_channel.h"

namespace nuvrel {

// The channel through PostgreSQL's own client library, to the server the data source reaches:
// reads and loads with COPY, with the data library's lock wait. Nothing when the library cannot
// log in where the driver did; the data library serves then.
std::unique_ptr<TableChannel> postgresChannel(const PostgresServer& server);

}  // namespace nuvrel
