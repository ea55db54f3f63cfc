#pragma once

#include <QString>

#include "shell/gx_menu_bar.h"

namespace nuvrel {

class ProgramFrame;

// The GXMoveMnu code of a navigation or action command; -1 for other commands.
short moveMenuCode(const QString& commandId);

// Carries out a standard command ("Gx_copy", "Gx_toolbar", …) for the active document window.
// Raises error 438 when that window has no GXMoveMnu for a navigation or action command.
void GxStandardCommand(ProgramFrame& form, MenuBarRef& menuBar, const QString& commandId);

}  // namespace nuvrel
