#pragma once

#include <QString>
#include <memory>

namespace nuvrel {

class st2DBconnIt;

// The program's start: folder settings, screen metrics, operator, data library, local
// database, the main window and the utility window. Returns with the utility window shown.
void Main();

// Counts document windows opening (+1) and closing (-1); at zero the program ends.
void AdjustWindowCount(short delta);
// Hides every window and waits, at least once, while a report viewer is still open.
void WaitForReports();
// Code 0 closes the main window; 50 and above ask the active window for help.
void ExitOrHelp(short code);
// Displays the window of that name ("WGXABOUT", "UUTILNUVREL").
void CallObject(const QString& name);
// A new object of a structured type by its name ("DBconn.DBconnItem"), or none.
std::unique_ptr<st2DBconnIt> CreateSdtObject(const QString& typeName);

}  // namespace nuvrel
