#pragma once

#include <QString>

namespace nuvrel {

// A folder setting of section "GXFiles" in the INI beside base; base when the file, section
// or key is missing. Always ends with "\".
QString GxIniPath(const QString& base, const QString& key);

// The full name of a picture file (relative names are looked for in GraphPath), or an empty
// text when the file is not there.
QString GxImageFile(const QString& name);

}  // namespace nuvrel
