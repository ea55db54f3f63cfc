#pragma once

#include <QString>
#include <vector>

#include "platform/failure.h"
#include "platform/message_box.h"

namespace nuvrel {

// What the operator is told of an opening that went on: no configuration file, a file without
// the item, a registration token that cannot be used.
struct OpeningNotice {
    QString text;
    MessageIcon icon;
};

struct OpenedDatabase {
    // From the file's item when one was read, else the type the caller had.
    short databaseType = 0;
    std::vector<OpeningNotice> notices;
};

// Opens the database as the suite's connection configuration file describes it: brings numbered
// files up to date, reads the item, applies its login to the datastore, reconnects and registers
// the program. Without a file the design-time connection stays, with a notice. Answers the
// opening, or the data layer's run-time error that stopped it.
Expected<OpenedDatabase> openConfiguredDatabase(short databaseType, short mode);

// The opening as the suite's programs call it: the notices are shown to the operator and a
// run-time error is raised. The database type is set from the file's item when one was read.
void PDBOPEN(short& databaseType, short mode);

// Copies numbered XML files with the item's first line to their .cfg names and removes empty
// ones, in the fixed or the relative places.
void MigrateConfigFiles(bool relativeMode, const QString& programFolder);

}  // namespace nuvrel
