#pragma once

#include <QString>

namespace nuvrel {

// Stores the login of the datastore "Default" in the INI: the user as it is, the password read
// from standard input (without echo on a terminal) and kept encrypted. Answers the exit status.
int runSetLoginCommand(const QString& iniHostFile, const QString& user);

// A password from standard input, without echo on a terminal (with a prompt there).
QString readPasswordFromInput();

}  // namespace nuvrel
