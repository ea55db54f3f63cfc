#include "shell/taskbar.h"

#include <QWidget>

namespace nuvrel {

void ShowInTaskbar(QWidget* window, short flag) {
    if (window == nullptr) {
        return;
    }
    window->hide();
    const bool ownEntry = flag == -1;
    window->setWindowFlag(Qt::Tool, !ownEntry);
    window->show();
}

}  // namespace nuvrel
