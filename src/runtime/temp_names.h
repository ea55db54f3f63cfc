#pragma once

#include <QString>
#include <optional>

namespace nuvrel {

// "0", four random digits, "_gx".
QString GxRandomName();

// A name ending ".TMP" that no file had when it was tried, in folder (else TEMP, TMP, the
// system's temporary folder); the file is not created.
QString GxTempFileName(const std::optional<QString>& folder = std::nullopt);

// The temporary folder as a folder text (TEMP, else TMP, else the system's), without the
// final separator.
QString temporaryFolderText();

}  // namespace nuvrel
