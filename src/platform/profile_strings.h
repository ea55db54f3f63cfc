#pragma once

#include <QString>
#include <optional>

namespace nuvrel {

// INI files with the semantics the program relies on: sections and keys without regard to
// case, values trimmed and stripped of one pair of surrounding quotes, the first match wins,
// ";" starts a comment line, the file is ANSI text. Paths are host paths.

// The value, or the default when the file, section or key is missing; at most
// bufferSize - 1 characters, as a caller-supplied buffer would hold.
QString readProfileString(const QString& hostFile, const QString& section, const QString& key,
                          const QString& defaultValue, int bufferSize = 2048);

// Sets key = value in section, creating the file, section or key as needed. No value removes
// the key. Answers false when the file could not be written.
bool writeProfileString(const QString& hostFile, const QString& section, const QString& key,
                        const std::optional<QString>& value);

// Removes a whole section. Answers false when the file could not be written.
bool deleteProfileSection(const QString& hostFile, const QString& section);

}  // namespace nuvrel
