/*
 * Builds random file names and checks the disk for each until one is unused. GxTempFileName seeds
 * the shared generator from the clock, then tries the given or temporary folder and, after that,
 * the program's folder, with the same number of attempts in both. When both fail it shows a
 * message.
 */
#include "runtime/temp_names.h"

#include <QDir>
#include <cmath>

#include "platform/message_box.h"
#include "runtime/file_functions.h"
#include "runtime/program_settings.h"
#include "runtime/runtime_random.h"

namespace nuvrel {

namespace {

constexpr int kAttempts = 11;

QString withBackslash(QString folder) {
    folder = folder.trimmed();
    if (!folder.endsWith(QLatin1Char('\\')) && !folder.endsWith(QLatin1Char('/'))) {
        folder += QLatin1Char('\\');
    }
    return folder;
}

// A free name in folder, or nothing after the attempts ran out.
std::optional<QString> freeName(const QString& folder, QString& lastTried) {
    // Each attempt overwrites lastTried, so the caller has a name to answer with even when all
    // attempts fail.
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        lastTried = folder + GxRandomName() + QStringLiteral(".TMP");
        if (GxFileExists(lastTried) == 0) {
            return lastTried;
        }
    }
    return std::nullopt;
}

}  // namespace

QString GxRandomName() {
    // Adding 100000 keeps the leading zeros: a draw of 0.00425 gives 42.5 + 100000, floored to
    // 100042, whose last five digits make "00042_gx".
    const auto number = static_cast<long>(std::floor(runtimeRandom().next() * 10000 + 100000));
    return QString::number(number).right(5) + QStringLiteral("_gx");
}

QString temporaryFolderText() {
    for (const char* variable : {"TEMP", "TMP"}) {
        const QString value = qEnvironmentVariable(variable).trimmed();
        if (!value.isEmpty()) {
            return value;
        }
    }
    // Unix sets neither; its own temporary folder is the natural place.
    return QDir::tempPath();
}

QString GxTempFileName(const std::optional<QString>& folder) {
    runtimeRandom().seedFromClock();
    const QString directory = withBackslash(folder ? *folder : temporaryFolderText());
    QString lastTried;
    if (const auto name = freeName(directory, lastTried)) {
        return *name;
    }
    const QString programFolder = programFolderText();
    if (const auto name = freeName(programFolder, lastTried)) {
        return *name;
    }
    showMessage(QStringLiteral("Error Cannot Open File in ") + programFolder);
    // After the message the answer is the last name tried, not an empty text.
    return lastTried;
}

}  // namespace nuvrel
