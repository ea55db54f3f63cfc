/*
 * Holds the one settings record of the program and finds the values for its folders and operator
 * name. readFolderSettings uses the program folder as the base of each INI lookup and fills the
 * record its caller passes.
 */
#include "runtime/program_settings.h"

#include "platform/platform_settings.h"
#include "runtime/folder_settings.h"

namespace nuvrel {

ProgramSettings& programSettings() {
    // Built on the first call; later calls answer a reference to the same record.
    static ProgramSettings settings;
    return settings;
}

QString programFolderText() {
    QString folder = platformSettings().environment.programFolder();
    if (!folder.endsWith(QLatin1Char('\\'))) {
        folder += QLatin1Char('\\');
    }
    return folder;
}

void readFolderSettings(ProgramSettings& settings) {
    const QString base = programFolderText();
    settings.dataPath = GxIniPath(base, QStringLiteral("DataPath"));
    settings.menuPath = GxIniPath(base, QStringLiteral("MenuPath"));
    settings.graphPath = GxIniPath(base, QStringLiteral("GraphPath"));
    GxIniPath(base, QStringLiteral("ChartPath"));
    settings.auxPath = GxIniPath(base, QStringLiteral("AuxPath"));
}

QString operatorNameFromEnvironment() {
    const QString name = qEnvironmentVariable("LOGNAME").trimmed();
    return name.isEmpty() ? QStringLiteral("GUEST") : name;
}

}  // namespace nuvrel
