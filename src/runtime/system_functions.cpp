#include "runtime/system_functions.h"

#include <QSysInfo>
#include <QThread>

#include "platform/message_box.h"
#include "platform/platform_services.h"

#ifndef Q_OS_WIN
#include <pwd.h>
#include <unistd.h>

#include <vector>
#endif

namespace nuvrel {

namespace {

constexpr qint32 kLongestWait = 32768;

// The user's account name from the system's user database (the environment on Windows), not
// from a login the program was given.
QString accountName() {
#ifdef Q_OS_WIN
    return qEnvironmentVariable("USERNAME");
#else
    const long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr) {
        return qEnvironmentVariable("LOGNAME");
    }
    return QString::fromLocal8Bit(found->pw_name);
#endif
}

// What a name service writes into a buffer of the given length, trimmed.
QString fitted(const QString& name, qint32 bufferLength) {
    return bufferLength <= 0 ? QString() : name.left(bufferLength).trimmed();
}

}  // namespace

short GxWaitSeconds(qint32 seconds) {
    if (seconds < 0 || seconds > kLongestWait) {
        return 1;
    }
    QThread::sleep(static_cast<unsigned long>(seconds));
    return 0;
}

QString GxUserName(qint32 bufferLength) {
    return fitted(accountName(), bufferLength);
}

QString GxWorkstation(qint32 bufferLength) {
    return fitted(QSysInfo::machineHostName(), bufferLength);
}

void GxShowMessage(const QString& text, short buttons) {
    platformServices().messageBox().show(messageRequestOfStyle(text, buttons));
}

}  // namespace nuvrel
