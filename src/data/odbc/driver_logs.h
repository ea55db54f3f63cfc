#pragma once

namespace nuvrel::odbc {

// psqlODBC takes its process-wide log switches from its entry in odbcinst.ini (Debian's asks for
// a communication log), not from the connection string, and follows them once the process's last
// connection has closed. Points the driver manager, for this process and the programs it starts,
// at a copy of the installed drivers' entries with those switches off. Works only before the
// driver manager first reads the drivers' entries; does its work once.
void keepDriverLogsOff();

}  // namespace nuvrel::odbc
