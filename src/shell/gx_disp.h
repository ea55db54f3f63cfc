#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace nuvrel {

class WindowProtocol;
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

// Where the named windows come from: a factory answers the window, creating it when needed.
using WindowFactory = std::function<WindowProtocol*()>;
void setWindowFactory(const QString& name, WindowFactory factory);
WindowProtocol* windowNamed(const QString& name);

// Closes the local database, disposes of the work database and ends the data library.
void releaseProgramResources();
// Ends the process at once, without any window's close handling.
void endProgramNow();

}  // namespace nuvrel
