#pragma once

#include <QMainWindow>

namespace nuvrel {

// The program's frame while its document windows are still to come: the title and the folder
// settings read at start-up.
class StartupWindow final : public QMainWindow {
    Q_OBJECT

public:
    explicit StartupWindow(QWidget* parent = nullptr);
};

}  // namespace nuvrel
