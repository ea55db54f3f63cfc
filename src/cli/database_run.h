#pragma once

#include <functional>

namespace nuvrel::cli {

// Opens the database as the transfer does (the configuration file's, as the window's start
// does), runs the work with messages on the terminal and closes the data library. Answers the
// exit status: 0 when the work answered true and no error was shown.
int runOnDatabase(const std::function<bool()>& work);

}  // namespace nuvrel::cli
