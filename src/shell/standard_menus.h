#pragma once

#include "shell/menu_definition.h"

namespace nuvrel {

// The standard menu and toolbar of the document windows.
MenuDefinition& GXDefMenu();
// The reduced menu and toolbar of the about box.
MenuDefinition& BBINFO();

}  // namespace nuvrel
