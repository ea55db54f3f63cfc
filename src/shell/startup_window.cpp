#include "shell/startup_window.h"

#include <QLabel>
#include <QStatusBar>

#include "data/access/cs_connection.h"
#include "data/access/cs_state.h"
#include "data/access/cs_values.h"
#include "platform/message_box.h"
#include "platform/runtime_error.h"
#include "runtime/program_settings.h"

namespace nuvrel {

namespace {

// The datastore "Default" as reached through the data layer: its login and clock, or the error.
QString databaseState() {
    try {
        const QString now = GxServerNow(csState().GxConnId);
        const QString user = GxDbUser();
        const QString source = defaultDatastoreSettings().dataSource;
        return QStringLiteral("%1%2, server time %3")
            .arg(source, user.isEmpty() ? QString() : QStringLiteral(" as ") + user, now);
    } catch (const RuntimeError& error) {
        return error.report();
    }
}

}  // namespace

StartupWindow::StartupWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(kProgramTitle);
    resize(640, 420);
    const ProgramSettings& settings = programSettings();
    auto* folders = new QLabel(this);
    folders->setText(
        QStringLiteral("DataPath: %1\nGraphPath: %2\nOperator: %3\nDatabase: %4")
            .arg(settings.dataPath, settings.graphPath, settings.operatorName, databaseState()));
    folders->setMargin(12);
    folders->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setCentralWidget(folders);
    statusBar()->showMessage(settings.localDb.isOpen() ? QStringLiteral("GX_DATA.MDB") : QString());
}

}  // namespace nuvrel
