#pragma once

#include <QString>
#include <array>

namespace nuvrel {

// Runtime statuses of the data-access layer.
namespace cs_status {
inline constexpr short kSuccess = 0;
inline constexpr short kDuplicateKey = 1;
inline constexpr short kDuplicateKeyUdk = 2;
inline constexpr short kNoMoreRows = 101;
inline constexpr short kLocked = 103;
inline constexpr short kForeignKey = 500;
inline constexpr short kOtherError = 999;
}  // namespace cs_status

// What the caller does after a check.
namespace cs_action {
inline constexpr short kGoOn = 0;
inline constexpr short kRepeat = 1;
inline constexpr short kEnded = 2;
inline constexpr short kReport = 3;
inline constexpr short kNoReport = 4;
}  // namespace cs_action

inline constexpr short kSqlServerDbms = 3;
inline constexpr int kCursorStatusCount = 400;

// The layer's state for the whole run.
struct CsState {
    short GxConnId = -1;
    bool GxCsReady = false;
    bool GxCsConnected = false;
    short GxErr = 0;
    qint32 GxErrNative = 0;
    QString GxErrText;
    short GxErrAction = 0;
    short GxLastStatus = 0;
    std::array<short, kCursorStatusCount> GxCursorStatus{};
    // The procedure whose call failed last, for the error report.
    QString programName;
};

CsState& csState();

}  // namespace nuvrel
