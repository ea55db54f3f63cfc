/*
 * Waits for input or for a process without freezing the program's windows. GxShellWait splits and
 * starts a command, then GxWaitProcess alternates very short waits with rounds of pending events
 * until the process has ended.
 */
#include "runtime/waits.h"

#include <QProcess>

#include "platform/host_path.h"
#include "platform/platform_services.h"

namespace nuvrel {

namespace {

constexpr int kPollMilliseconds = 1;

bool looksLikePath(const QString& program) {
    return program.contains(QLatin1Char('\\')) || program.contains(QLatin1Char('/')) ||
           program.contains(QLatin1Char(':'));
}

}  // namespace

void GxSleep(qint32 milliseconds) {
    platformServices().eventPump().waitForInput(milliseconds);
}

void GxWaitProcess(QProcess& process) {
    // A process that is not running (never started, or already reaped) has nothing to wait for.
    while (process.state() != QProcess::NotRunning) {
        // This short wait paces the loop: without it the loop would spin, and a longer one would
        // hold up window messages.
        if (process.waitForFinished(kPollMilliseconds)) {
            break;
        }
        platformServices().eventPump().processPendingEvents();
    }
}

int GxShellWait(const QString& program, const QString& parameters) {
    QStringList arguments = QProcess::splitCommand(program + QLatin1Char(' ') + parameters);
    if (arguments.isEmpty()) {
        return 0;
    }
    QString executable = arguments.takeFirst();
    // A bare name is passed on unchanged, so that the system's search path can find it.
    if (looksLikePath(executable)) {
        executable = toHostPath(executable);
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setInputChannelMode(QProcess::ForwardedInputChannel);
    process.start(executable, arguments);
    // After a failed start the process is not running, so the wait below returns at once and the
    // answer is still 0.
    process.waitForStarted();
    GxWaitProcess(process);
    return 0;
}

}  // namespace nuvrel
