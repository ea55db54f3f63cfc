#include "cli/command_session.h"

#include <cstdio>

#include "data/access/cs_connection.h"
#include "data/opening/pdbopen.h"
#include "runtime/program_settings.h"
#include "transfer/transfer_progress.h"

namespace nuvrel::cli {

namespace {

// Before the console: the settings name the program whose messages it shows.
ConsoleMessageBox::Information preparedProgram(ConsoleMessageBox::Information information) {
    ProgramSettings& settings = programSettings();
    readFolderSettings(settings);
    settings.operatorName = operatorNameFromEnvironment();
    settings.programName = QStringLiteral("UUTILNUVREL");
    return information;
}

}  // namespace

CommandSession::CommandSession(ConsoleMessageBox::Information information)
    : console_(preparedProgram(information)),
      messages_(console_),
      otherWaits_(lockWaitReporter(&progress_, {})) {}

CommandSession::~CommandSession() {
    progress_.finished();
    GxCsEnd();
}

void CommandSession::openDatabase() {
    short databaseType = 0;
    PDBOPEN(databaseType, 1);
}

void CommandSession::reportFailure(const QString& report) {
    progress_.finished();
    std::fprintf(stderr, "%s\n", qPrintable(report));
}

}  // namespace nuvrel::cli
