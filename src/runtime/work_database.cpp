/*
 * Keeps one temporary database for the whole program, held in a single shared state.
 * GxWorkDb(true) picks a file name, creates the database, closes it and opens it again;
 * GxWorkDb(false) closes it and deletes the file. Calls that ask for the state already reached do
 * nothing.
 */
#include "runtime/work_database.h"

#include <QDir>
#include <QFile>
#include <functional>

#include "platform/host_path.h"
#include "platform/local_database.h"
#include "platform/message_box.h"
#include "platform/platform_services.h"
#include "platform/runtime_error.h"
#include "runtime/file_functions.h"
#include "runtime/runtime_random.h"
#include "runtime/temp_names.h"

namespace nuvrel {

namespace {

constexpr int kDraws = 11;
constexpr int kAlreadyExistsRetries = 3;
const QString kLocale = QStringLiteral(";LANGID=0x0409;CP=1252;COUNTRY=0");

struct WorkDatabaseState {
    bool open = false;
    QString fileName;  // host path
    LocalDatabase database;
};

WorkDatabaseState& state() {
    static WorkDatabaseState workDatabase;
    return workDatabase;
}

// Draws names in folder until one is free or the draws run out; answers the last one drawn.
QString drawName(const QString& folder, const QString& extension, bool& free) {
    QString name;
    free = false;
    for (int draw = 0; draw < kDraws && !free; ++draw) {
        name = folder + QLatin1Char('\\') + GxRandomName() + extension;
        free = GxFileExists(name) == 0;
    }
    return name;
}

QString workDatabaseName() {
    runtimeRandom().seedFromClock();
    bool free = false;
    const QString name = drawName(temporaryFolderText(), QStringLiteral(".MDB"), free);
    if (free) {
        return name;
    }
    // The outcome of this second series is not checked: if every name was taken, the last one is
    // used and runStep deletes the database in its way.
    return drawName(QDir::currentPath(), QStringLiteral(".TMP"), free);
}

// Runs a step; a database already there is deleted and the step tried again.
void runStep(const QString& hostPath, const std::function<void()>& step) {
    for (int attempt = 0;; ++attempt) {
        try {
            step();
            return;
        } catch (const RuntimeError& error) {
            // Only an existing database is worth another try. Attempts count from 0, so the step
            // runs at most four times before the error goes to the caller; other errors go there
            // at once.
            if (error.number() != local_db_errors::kAlreadyExists ||
                attempt >= kAlreadyExistsRetries) {
                throw;
            }
            QFile::remove(hostPath);
        }
    }
}

void openWorkDatabase() {
    const QString hostPath = toHostPath(workDatabaseName());
    try {
        runStep(hostPath, [&] { LocalDatabase::create(hostPath, kLocale).close(); });
        runStep(hostPath, [&] { state().database = LocalDatabase::open(hostPath); });
    } catch (const RuntimeError& error) {
        showMessage(QStringLiteral(" Error no. ") + QString::number(error.number()) +
                    QLatin1Char(' ') + error.description());
        // The state is filled in only after both steps succeed, so a failure leaves the work
        // database marked as not open.
        platformServices().programEnd().endProgram(1);
        return;
    }
    state().fileName = hostPath;
    state().open = true;
}

void disposeOfWorkDatabase() {
    // The database is closed before its file is deleted, because Windows refuses to delete a file
    // that is in use. The name is cleared last, as the deletion needs it.
    state().database.close();
    state().open = false;
    QFile::remove(state().fileName);
    state().fileName.clear();
}

}  // namespace

void GxWorkDb(bool open) {
    if (open) {
        if (!state().open) {
            openWorkDatabase();
        }
    } else if (state().open) {
        disposeOfWorkDatabase();
    }
}

bool workDatabaseIsOpen() {
    return state().open;
}

QString workDatabaseFile() {
    return state().fileName;
}

}  // namespace nuvrel
