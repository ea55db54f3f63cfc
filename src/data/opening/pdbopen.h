#pragma once

#include <QString>

namespace nuvrel {

// Opens the database as the suite's connection configuration file describes it: brings numbered
// files up to date, reads the item, applies its login to the datastore, reconnects and registers
// the program. Without a file the design-time connection stays and the operator is told.
// The database type is set from the file's item when one was read.
void PDBOPEN(short& databaseType, short mode);

// Copies numbered XML files with the item's first line to their .cfg names and removes empty
// ones, in the fixed or the relative places.
void MigrateConfigFiles(bool relativeMode, const QString& programFolder);

}  // namespace nuvrel
