#pragma once

#include <QString>

#include "platform/runtime_error.h"

namespace nuvrel {

// The last local-database error, kept between calls of GxLocalDbError.
struct LocalDbErrorState {
    short number = 0;
    QString description;
};

LocalDbErrorState& localDbErrorState();

// Turns a local-database error into a status and an answer, telling the operator what it means.
// pending is the error the caller caught, if any; without one the remembered number counts.
// Error 1060 shows its description and ends the program through GxEndProgram.
short GxLocalDbError(short& status, const RuntimeError* pending = nullptr);

// Ends the program after GxEndHook.
void GxEndProgram();
// Runs before the program ends; it does nothing.
void GxEndHook();

}  // namespace nuvrel
