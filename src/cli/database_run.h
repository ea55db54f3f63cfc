#pragma once

#include <functional>

#include "cli/command.h"
#include "platform/failure.h"

namespace nuvrel::cli {

// Opens the database as the transfer does (the configuration file's, as the window's start
// does), runs the work with its notices and progress on the terminal and closes the data library.
// Answers 0, or the failure of the opening or the work (a run-time error of either included).
CommandResult runOnDatabase(const std::function<Expected<void>()>& work);

}  // namespace nuvrel::cli
