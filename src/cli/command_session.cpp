/*
 * Sets up what a command needs around the database and takes it down again when the object dies.
 * The members are built in the order the class declares them, and that order matters: the settings
 * are prepared while the console is being initialised, the console is then handed to the message
 * service, and the progress exists before the lock-wait observer takes its address.
 */
#include "cli/command_session.h"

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
    // The argument is only passed through, which lets this function run inside the initialiser of
    // the first member.
    return information;
}

}  // namespace

CommandSession::CommandSession(ConsoleMessageBox::Information information)
    : console_(preparedProgram(information)),
      messages_(console_),
      otherWaits_(lockWaitReporter(&progress_, {})) {}

CommandSession::~CommandSession() {
    // The body runs before any member is destroyed, so the console and the progress still exist
    // while the data library ends.
    progress_.finished();
    GxCsEnd();
}

Expected<void> CommandSession::openDatabase() {
    const Expected<OpenedDatabase> opening = openConfiguredDatabase(0, 1);
    if (!opening) {
        return opening.error();
    }
    // Notices come with a successful opening; a failed one returns its error above and tells
    // nothing here.
    for (const OpeningNotice& notice : opening->notices) {
        tell(notice.text, notice.icon);
    }
    return {};
}

void CommandSession::tell(const QString& text, MessageIcon icon) {
    MessageBoxRequest request;
    request.text = text;
    request.icon = icon;
    console_.show(request);
}

}  // namespace nuvrel::cli
