#pragma once

#include <QString>

#include "platform/runtime_error.h"

namespace nuvrel {

// Run-time errors of the file channels and the log, with the numbers callers know them by.
namespace channel_errors {
inline constexpr int kBadFileNumber = 52;
inline constexpr int kFileNotFound = 53;
inline constexpr int kFileAlreadyOpen = 55;
inline constexpr int kDeviceError = 57;
inline constexpr int kFileAccessError = 75;
inline constexpr int kPathNotFound = 76;
}  // namespace channel_errors

// The text of the run-time error report: the error, then where it came from.
QString runTimeErrorReport(const QString& origin, const QString& option, const QString& parameter,
                           const RuntimeError& error);

// Shows the report with an OK button. It is a warning, not a failure of the caller's work: a
// headless run writes it to stderr and keeps its exit status.
void ReportRunTimeError(const QString& origin, const QString& option, const QString& parameter,
                        const RuntimeError& error);

}  // namespace nuvrel
