/*
 * Keeps the process's one settings object and lets a scope replace it. On first use it holds the
 * running program's environment with default drives and separators; INI values come from
 * loadPlatformSettings(), whose result ScopedPlatformSettings can install.
 */
#include "platform/platform_settings.h"

namespace nuvrel {

PlatformSettings& platformSettings() {
    static PlatformSettings settings{ProgramEnvironment::ofRunningProgram(), DriveMap(),
                                     RegionalSettings()};
    return settings;
}

PlatformSettings loadPlatformSettings(const ProgramEnvironment& environment) {
    PlatformSettings settings{environment, DriveMap(), RegionalSettings()};
    const QString iniFile = environment.iniFile();
    settings.drives.loadFromProfile(iniFile);
    settings.regional = RegionalSettings::fromProfile(iniFile);
    return settings;
}

ScopedPlatformSettings::ScopedPlatformSettings(PlatformSettings settings)
    : previous_(std::move(platformSettings())) {
    platformSettings() = std::move(settings);
}

ScopedPlatformSettings::~ScopedPlatformSettings() {
    // Nested scopes must end in reverse order, or older settings return too early.
    platformSettings() = std::move(previous_);
}

}  // namespace nuvrel
