#pragma once

#include "platform/drive_map.h"
#include "platform/program_environment.h"
#include "platform/regional_settings.h"

namespace nuvrel {

// What the program reads of its machine: its own folder and INI, the drive letters and the
// regional separators.
struct PlatformSettings {
    ProgramEnvironment environment;
    DriveMap drives;
    RegionalSettings regional;
};

PlatformSettings& platformSettings();

// Settings of the given program, with drives and separators read from its INI.
PlatformSettings loadPlatformSettings(const ProgramEnvironment& environment);

// Installs settings for the lifetime of this object (start-up, tests) and restores the
// previous ones after.
class ScopedPlatformSettings {
public:
    explicit ScopedPlatformSettings(PlatformSettings settings);
    ~ScopedPlatformSettings();
    ScopedPlatformSettings(const ScopedPlatformSettings&) = delete;
    ScopedPlatformSettings& operator=(const ScopedPlatformSettings&) = delete;

private:
    PlatformSettings previous_;
};

}  // namespace nuvrel
