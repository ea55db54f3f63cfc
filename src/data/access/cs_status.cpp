/*
 * Turns the return codes of the data library into the layer's own statuses and actions, and
 * repeats calls that meet a lock. On the usual path, GxCheckRetry has GxCsMapStatus translate the
 * code and then GxCsReport act on the result: go on, ask for a repeat, or end the library and
 * throw. The outcome stays in the shared CsState, where repeatWhileRetry reads the action after
 * each attempt. GxMapOnly stops after the translation and leaves the action to its caller.
 */
#include "data/access/cs_status.h"

#include <QElapsedTimer>
#include <utility>

#include "data/access/cs_connection.h"
#include "data/access/cs_state.h"
#include "data/library/data_library.h"
#include "platform/platform_services.h"
#include "platform/runtime_error.h"

namespace nuvrel {

namespace {

// The platform's rendering of a number: a leading blank for values of 0 and above.
QString numberWithSignPlace(qint64 value) {
    return value >= 0 ? QLatin1Char(' ') + QString::number(value) : QString::number(value);
}

struct MappedStatus {
    short err;
    short action;
    // True for codes that end in the fallback of mapSqlServerCode; GxCsMapStatus then puts the
    // code itself into errNative for the error text.
    bool keepCodeAsNative = false;
};

// Markers in the statement text change what a code means: 3701 counts as success when the text
// contains "FNF" and as kOtherError when it does not. A case that breaks out of the switch goes to
// the fallback at the end.
MappedStatus mapSqlServerCode(qint32 code, const QString& text) {
    const auto has = [&](const char* marker) { return text.contains(QLatin1String(marker)); };
    switch (code) {
        case 0:
            return {cs_status::kSuccess, cs_action::kGoOn};
        case 100:
            return {cs_status::kNoMoreRows, cs_action::kReport};
        case 2601:
        case 2627:
            return {has("UDK") ? cs_status::kDuplicateKeyUdk : cs_status::kDuplicateKey,
                    cs_action::kReport};
        case 903:
        case 1222:
            // With "ULCK" in the text the lock becomes kOtherError, which is raised instead of
            // being retried.
            if (!has("ULCK")) {
                return {cs_status::kLocked, cs_action::kReport};
            }
            break;
        case 3701:
        case 3703:
        case 3731:
        case 4902:
        case 3728:
            if (has("FNF")) {
                return {cs_status::kSuccess, cs_action::kGoOn};
            }
            break;
        case 1801:
        case 15032:
            if (has("DAE")) {
                return {cs_status::kSuccess, cs_action::kGoOn};
            }
            break;
        case 503:
        case 547:
            if (!has("FKNF")) {
                return {cs_status::kForeignKey, cs_action::kNoReport};
            }
            break;
        default:
            break;
    }
    // 547 arrives here only with "FKNF" in the text. It keeps the status kForeignKey but gets
    // kReport, so GxCsReport throws; without the marker, kNoReport lets the caller go on with the
    // status.
    const short err = code == 503 || code == 547 ? cs_status::kForeignKey : cs_status::kOtherError;
    return {err, cs_action::kReport, true};
}

LockWaitObserver& defaultLockWaitObserver() {
    // Empty until a DefaultLockWaitObserver installs one; while it is empty, repeatWhileRetry sets
    // no limit to the wait.
    static LockWaitObserver observer;
    return observer;
}

QString location() {
    const QString& program = csState().programName;
    // Without a recorded procedure the error text names " 0" as the place.
    return program.isEmpty() ? numberWithSignPlace(0) : program;
}

}  // namespace

void GxCheckSetup(short status, const QString& text) {
    if (status == 0) {
        return;
    }
    GX_DB_End();
    throw RuntimeError(runtime_errors::kDataLayerFailure,
                       QStringLiteral("CS / Error # %1 Module %2").arg(status).arg(text));
}

void GxCsMapStatus(short connectionId, short cursorIndex, short status,
                   const QString& statementText, short& err, qint32& errNative, QString& errText,
                   short& errAction, short dbms) {
    err = 0;
    errNative = 0;
    errAction = 0;
    errText.clear();
    qint32 code = status;
    // Status 1 says that the details are in the connection's error record, so the native code
    // found there is mapped in its place. Other statuses, such as 100, are mapped directly.
    if (status == 1) {
        errNative = 1;
        QString message;
        QString second;
        qint32 native = 0;
        GX_DB_GetFirstConnError(connectionId, message, second, native);
        errText = message + QStringLiteral("\r\n") + second.trimmed() + QStringLiteral("\r\n") +
                  QStringLiteral("Native Code: ") + QString::number(native);
        code = native;
    }
    // The library signalled an error but its record holds native code 0. Mapping that 0 would read
    // as success, so the error is set here.
    if (code == 0 && errNative != 0) {
        err = cs_status::kOtherError;
        errAction = cs_action::kReport;
    } else if (dbms == kSqlServerDbms) {
        const MappedStatus mapped = mapSqlServerCode(code, statementText);
        err = mapped.err;
        errAction = mapped.action;
        // After status 1 a code with its own mapping leaves errNative at 1; a fallback code such
        // as 208 replaces it.
        if (mapped.keepCodeAsNative) {
            errNative = code;
        }
    }
    GxCsSetStatus(cursorIndex, err, csState().GxLastStatus);
}

// The action is both input and output: it comes in as the mapping chose it and goes out as what
// the caller has to do.
void GxCsReport(short& action, short status, qint32 nativeError, const QString& errorText,
                short retryFlag) {
    switch (action) {
        case cs_action::kEnded:
            GxCsEnd();
            return;
        case cs_action::kNoReport:
            action = cs_action::kGoOn;
            return;
        case cs_action::kReport:
            break;
        default:
            return;
    }
    action = cs_action::kGoOn;
    // Expected outcomes that the caller handles by the status. kDuplicateKeyUdk is not among them
    // and goes on to the throw.
    if (status == cs_status::kDuplicateKey || status == cs_status::kNoMoreRows) {
        return;
    }
    if (status == cs_status::kLocked) {
        // Pending events run between two attempts, so other code may execute before the repeat.
        // Without the retry flag the action stays kGoOn and the caller sees kLocked as the status.
        if (retryFlag != 0) {
            action = cs_action::kRepeat;
            platformServices().eventPump().processPendingEvents();
        }
        return;
    }
    // The library is ended and the action set before the throw, so a handler already finds the
    // connection flags cleared.
    GxCsEnd();
    action = cs_action::kEnded;
    throw RuntimeError(runtime_errors::kDataLayerFailure,
                       QStringLiteral("Error code: ") + numberWithSignPlace(nativeError) +
                           QStringLiteral(" in ") + location() + QStringLiteral(" Text is: '") +
                           errorText + QStringLiteral("'."));
}

short GxCheck(short status, short connectionId, const QString& statementText,
              const QString& programName, short dbms) {
    // The library call is not repeated here, so a lock cannot be waited out: it comes back as
    // its status instead of mapping the same error for ever.
    return GxCheckRetry(status, connectionId, statementText, programName, dbms, 0);
}

short GxCheckRetry(short status, short connectionId, const QString& statementText,
                   const QString& programName, short dbms, short retryFlag) {
    CsState& state = csState();
    // Stored first, because the text of an exception thrown below takes its place from here.
    state.programName = programName;
    GxCsMapStatus(connectionId, -1, status, statementText, state.GxErr, state.GxErrNative,
                  state.GxErrText, state.GxErrAction, dbms);
    GxCsReport(state.GxErrAction, state.GxErr, state.GxErrNative, state.GxErrText, retryFlag);
    return state.GxErr;
}

short GxMapOnly(short status, short connectionId, const QString& statementText,
                const QString& /*programName*/, short dbms) {
    CsState& state = csState();
    // The action is stored but not carried out, so kReport can remain in GxErrAction; programName
    // also keeps its earlier value.
    GxCsMapStatus(connectionId, -1, status, statementText, state.GxErr, state.GxErrNative,
                  state.GxErrText, state.GxErrAction, dbms);
    return state.GxErr;
}

void GxCsSetStatus(short cursorIndex, short status, short& lastStatus) {
    if (cursorIndex != -1) {
        GxCsStoreCursorStatus(cursorIndex, status);
    }
    lastStatus = status;
}

short GxCsStoreCursorStatus(short index, short status) {
    // Valid slots are 0 to 399: index 400 answers -3 and stores nothing.
    if (index < 0 || index >= kCursorStatusCount) {
        return -3;
    }
    csState().GxCursorStatus[index] = status;
    return 0;
}

short GxCsCursorStatus(short index) {
    if (index < 0 || index >= kCursorStatusCount) {
        return -1;
    }
    return csState().GxCursorStatus[index];
}

DefaultLockWaitObserver::DefaultLockWaitObserver(LockWaitObserver observer)
    : previous_(std::exchange(defaultLockWaitObserver(), std::move(observer))) {}

DefaultLockWaitObserver::~DefaultLockWaitObserver() {
    defaultLockWaitObserver() = std::move(previous_);
}

short repeatWhileRetry(const std::function<short()>& libraryCall, const QString& programName,
                       const LockWaitObserver& onLockWait) {
    // An observer given with the call takes precedence over the installed default.
    const LockWaitObserver& observer = onLockWait ? onLockWait : defaultLockWaitObserver();
    CsState& state = csState();
    QElapsedTimer sinceFirstAttempt;
    sinceFirstAttempt.start();
    short err = 0;
    do {
        // The call first: a connect writes the connection id that the check then reads.
        const short status = libraryCall();
        // The statement text is empty, so no marker applies: 1222 maps to kLocked and is repeated,
        // while 3701 is raised as an error.
        err = GxCheckRetry(status, state.GxConnId, QString(), programName, kSqlServerDbms, 1);
        // The observer gets the milliseconds since before the first attempt. When it answers
        // false, the loop ends with kLocked as the result and kRepeat still in GxErrAction.
        if (state.GxErrAction == cs_action::kRepeat && observer &&
            !observer(sinceFirstAttempt.elapsed())) {
            break;
        }
    } while (state.GxErrAction != cs_action::kGoOn);
    // Besides success, this can be a status that GxCsReport lets pass, such as kNoMoreRows; other
    // errors leave the loop as an exception.
    return err;
}

}  // namespace nuvrel
