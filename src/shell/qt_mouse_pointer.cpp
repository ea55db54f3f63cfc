#include "shell/qt_mouse_pointer.h"

#include <QApplication>
#include <QCursor>

namespace nuvrel {

namespace {

Qt::CursorShape cursorOf(PointerShape shape) {
    return shape == PointerShape::Hourglass ? Qt::WaitCursor : Qt::ArrowCursor;
}

}  // namespace

void QtMousePointer::setPointer(PointerShape shape) {
    // Procedures set the pointer back after every step; only a change reaches the screen.
    if (shape == shape_) {
        return;
    }
    if (QApplication::overrideCursor() != nullptr) {
        QApplication::restoreOverrideCursor();
    }
    if (shape != PointerShape::Default) {
        QApplication::setOverrideCursor(QCursor(cursorOf(shape)));
    }
    shape_ = shape;
}

}  // namespace nuvrel
