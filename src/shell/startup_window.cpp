#include "shell/startup_window.h"

#include <QLabel>
#include <QStatusBar>

#include "platform/message_box.h"
#include "runtime/program_settings.h"

namespace nuvrel {

StartupWindow::StartupWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(kProgramTitle);
    resize(640, 420);
    const ProgramSettings& settings = programSettings();
    auto* folders = new QLabel(this);
    folders->setText(QStringLiteral("DataPath: %1\nGraphPath: %2\nOperator: %3")
                         .arg(settings.dataPath, settings.graphPath, settings.operatorName));
    folders->setMargin(12);
    folders->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setCentralWidget(folders);
    statusBar()->showMessage(settings.localDb.isOpen() ? QStringLiteral("GX_DATA.MDB") : QString());
}

}  // namespace nuvrel
