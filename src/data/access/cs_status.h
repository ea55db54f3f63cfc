#pragma once

#include <QString>
#include <functional>

namespace nuvrel {

// Raises run-time error 1060 ("CS / Error # status Module text") after ending the library
// when a set-up call of the default datastore failed.
void GxCheckSetup(short status, const QString& text);

// Turns a library status into the layer's status and the caller's next action.
void GxCsMapStatus(short connectionId, short cursorIndex, short status,
                   const QString& statementText, short& err, qint32& errNative, QString& errText,
                   short& errAction, short dbms);
// Acts on a mapped status: passes it on, asks for a repeat while a lock lasts, or ends the
// library and raises run-time error 1060.
void GxCsReport(short& action, short status, qint32 nativeError, const QString& errorText,
                short retryFlag);

short GxCheck(short status, short connectionId, const QString& statementText,
              const QString& programName, short dbms);
short GxCheckRetry(short status, short connectionId, const QString& statementText,
                   const QString& programName, short dbms, short retryFlag);
short GxMapOnly(short status, short connectionId, const QString& statementText,
                const QString& programName, short dbms);

void GxCsSetStatus(short cursorIndex, short status, short& lastStatus);
short GxCsStoreCursorStatus(short index, short status);
short GxCsCursorStatus(short index);

// Hears, between two attempts, how long a lock has been waited out so far; answers false to stop
// waiting (the operator cancelled), which ends the repeats with the lock time-out's status.
using LockWaitObserver = std::function<bool(qint64 elapsedMilliseconds)>;

// While it lives, hears the lock waits of the calls that bring no observer of their own (the
// opening's registration, for one), so that no wait goes untold.
class DefaultLockWaitObserver {
public:
    explicit DefaultLockWaitObserver(LockWaitObserver observer);
    ~DefaultLockWaitObserver();
    DefaultLockWaitObserver(const DefaultLockWaitObserver&) = delete;
    DefaultLockWaitObserver& operator=(const DefaultLockWaitObserver&) = delete;

private:
    LockWaitObserver previous_;
};

// Makes a library call and checks it with GxCheckRetry, again and again while the layer asks for
// a repeat (a lock being waited out); answers the layer's status.
short repeatWhileRetry(const std::function<short()>& libraryCall, const QString& programName,
                       const LockWaitObserver& onLockWait = {});

}  // namespace nuvrel
