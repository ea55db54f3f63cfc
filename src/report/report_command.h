#pragma once

#include "cli/command.h"

namespace nuvrel {

// "report": the printable listing of the parameter tables, on the screen, the printer, a PDF or
// an HTML page. It needs the report library, so the program's wiring adds it to the commands.
const cli::Command& reportCommand();

}  // namespace nuvrel
