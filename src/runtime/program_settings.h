#pragma once

#include <QString>

#include "platform/local_database.h"
#include "platform/mouse_pointer.h"

namespace nuvrel {

// The program-wide settings that start-up writes once and the rest of the program reads.
struct ProgramSettings {
    // Folder texts, always ending in "\".
    QString dataPath;
    QString menuPath;
    QString graphPath;
    QString auxPath;
    QString operatorName;
    QString programName;
    PointerShape savedPointer = PointerShape::Default;
    LocalDatabase localDb;
    short openWindowCount = 0;
};

ProgramSettings& programSettings();

// The folder of the program as a folder text ending in "\".
QString programFolderText();

// The operator: LOGNAME without surrounding blanks, "GUEST" when that is empty.
QString operatorNameFromEnvironment();

// Reads DataPath, MenuPath, GraphPath, ChartPath and AuxPath from the program's INI into the
// settings; ChartPath is read and not kept.
void readFolderSettings(ProgramSettings& settings);

}  // namespace nuvrel
