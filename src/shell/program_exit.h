#pragma once

namespace nuvrel {

// Closes the local database, disposes of the work database and ends the data library.
void releaseProgramResources();
// Ends the process at once, without any window's close handling.
void endProgramNow();

}  // namespace nuvrel
