#pragma once

#include <QString>

namespace nuvrel {

// Opens (true) or disposes of (false) the temporary work database.
void GxWorkDb(bool open);

bool workDatabaseIsOpen();
// Host path of the open work database, or an empty text.
QString workDatabaseFile();

}  // namespace nuvrel
