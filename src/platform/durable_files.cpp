/*
 * Replaces a file by renaming another over it, with flushes around the rename, and tests whether a
 * process is alive. Each task has a Windows and a POSIX branch behind the same function.
 */
#include "platform/durable_files.h"

#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace nuvrel {

namespace {

std::filesystem::path nativePath(const QString& hostPath) {
#ifdef Q_OS_WIN
    return std::filesystem::path(hostPath.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(hostPath).toStdString());
#endif
}

#ifndef Q_OS_WIN
// A descriptor closed whatever path leaves the scope.
class Descriptor {
public:
    // O_CLOEXEC keeps the descriptor from being inherited by programs started meanwhile.
    Descriptor(const QString& hostPath, int flags)
        : descriptor_(::open(QFile::encodeName(hostPath).constData(), flags | O_CLOEXEC)) {}
    ~Descriptor() {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
    }
    // A copy would close the same descriptor a second time.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    bool sync() const { return descriptor_ >= 0 && ::fsync(descriptor_) == 0; }

private:
    int descriptor_;
};

bool syncPath(const QString& hostPath, int flags) {
    return Descriptor(hostPath, flags).sync();
}
#endif

}  // namespace

bool syncFileToDisk(const QString& hostPath) {
#ifdef Q_OS_WIN
    // Opened for writing although nothing is written, because _commit needs a writable handle.
    QFile file(hostPath);
    return file.open(QIODevice::ReadWrite) && _commit(file.handle()) == 0;
#else
    return syncPath(hostPath, O_RDONLY);
#endif
}

QString replaceFileDurably(const QString& source, const QString& target) {
    // Must precede the rename: otherwise a power loss could leave the target's name on data that
    // never reached the disk. On failure the target is still the old file.
    if (!syncFileToDisk(source)) {
        return QStringLiteral("os dados não puderam ser gravados no disco");
    }
    std::error_code error;
    std::filesystem::rename(nativePath(source), nativePath(target), error);
    if (error) {
        return QString::fromStdString(error.message());
    }
#ifndef Q_OS_WIN
    // The new name itself lives in the folder.
    syncPath(QFileInfo(target).absolutePath(), O_RDONLY | O_DIRECTORY);
#endif
    // An empty text means the rename succeeded; the result of the folder flush is not reported.
    return {};
}

bool isProcessRunning(qint64 processId) {
    // For kill, zero and negative numbers address groups of processes rather than one.
    if (processId <= 0) {
        return false;
    }
#ifdef Q_OS_WIN
    HANDLE process =
        OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(processId));
    if (process == nullptr) {
        // Being denied access proves that the process exists.
        return GetLastError() == ERROR_ACCESS_DENIED;
    }
    DWORD code = 0;
    const bool running = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    CloseHandle(process);
    return running;
#else
    // Signal 0 delivers nothing and only checks the target; EPERM means it exists but may not be
    // signalled by this user.
    return ::kill(static_cast<pid_t>(processId), 0) == 0 || errno == EPERM;
#endif
}

}  // namespace nuvrel
