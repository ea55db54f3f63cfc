/*
 * Places windows given in twips, moves the focus and opens the help, for windows inside the main
 * window and top-level ones alike. Geometry and centring act on the widget that placed picks, the
 * MDI frame when there is one. Focus repair walks the tab order, judges controls by isUsable and
 * GxIsLocked, and hands its choice by object name to GxFocusFirst. Key strokes are posted, not
 * sent, so they arrive once the current event is done.
 */
#include "shell/form_services.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QUrl>
#include <QWidget>
#include <algorithm>

#include "platform/host_path.h"
#include "platform/message_box.h"
#include "platform/platform_settings.h"
#include "runtime/folder_settings.h"

namespace nuvrel {

namespace {

int borderStyleOf(const QWidget* window) {
    const QVariant style = window->property("borderStyle");
    return style.isValid() ? style.toInt() : border_style::kSizable;
}

bool hasTitleBar(const QWidget* window) {
    return !window->windowTitle().isEmpty() || window->property("titleBar").toBool();
}

// The widget that stands for the window on the screen: its MDI frame when it has one.
QWidget* placed(QWidget* window) {
    auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    return frame != nullptr ? frame : window;
}

// Both tests take the parents into account: a control inside a hidden or disabled container is not
// usable either.
bool isUsable(const QWidget* control) {
    return control->isVisible() && control->isEnabled();
}

// The focus chain is a ring through the whole top-level window, so the walk ends when it comes
// back to the start, and widgets outside this window are filtered out, as are those that Tab does
// not reach.
QList<QWidget*> tabOrder(QWidget* window) {
    QList<QWidget*> order;
    for (QWidget* next = window->nextInFocusChain(); next != nullptr && next != window;
         next = next->nextInFocusChain()) {
        if (window->isAncestorOf(next) && next->focusPolicy() & Qt::TabFocus &&
            !qobject_cast<QLabel*>(next)) {
            order.append(next);
        }
    }
    return order;
}

}  // namespace

QSize outerSizeInTwips(const ScreenMetrics& metrics, int borderStyle, bool titleBar, int width,
                       int height, int twipsPerPixelX, int twipsPerPixelY) {
    // Without a title bar the border style no longer counts: one pixel is added on each side, even
    // for kNone.
    if (!titleBar) {
        return {width + 2 * twipsPerPixelX, height + 2 * twipsPerPixelY};
    }
    switch (borderStyle) {
        case border_style::kNone:
            return {width, height};
        case border_style::kFixedSingle:
        case border_style::kFixedDialog:
            // With a dialog frame of 3 pixels, a caption of 18 and 15 twips per pixel, content of
            // 3000 × 2000 becomes 3000 + 2 · 3 · 15 = 3090 wide and 2000 + (6 + 18 + 1) · 15 =
            // 2375 high.
            return {width + 2 * metrics.dialogFrameWidth * twipsPerPixelX,
                    height + (2 * metrics.dialogFrameHeight + metrics.captionButtonHeight + 1) *
                                 twipsPerPixelY};
        default:
            return {width + 2 * metrics.frameWidth * twipsPerPixelX,
                    height + (2 * metrics.frameHeight + metrics.captionButtonHeight + 1) *
                                 twipsPerPixelY};
    }
}

void setButtonPicture(QPushButton* button, const QString& picture) {
    const QString found = GxImageFile(picture);
    const QPixmap pixmap = found.isEmpty() ? QPixmap() : QPixmap(toHostPath(found));
    if (pixmap.isNull()) {
        button->setIcon(QIcon());
        button->setText(button->toolTip());
        return;
    }
    button->setText(QString());
    button->setIcon(QIcon(pixmap));
    // Taken from the button's present size, so the button needs its final size before this call:
    // 32 × 32 pixels give an icon of 24 × 24.
    button->setIconSize(button->size() - QSize(8, 8));
}

void GxFormGeometry(QWidget* window, short left, short top, short width, short height) {
    const short px = twipsPerPixel(window, Qt::Horizontal);
    const short py = twipsPerPixel(window, Qt::Vertical);
    QWidget* frame = placed(window);
    frame->move(left / px, top / py);
    if (frame != window) {
        // A document window's frame is a widget of its own: it takes the outer size.
        const QSize outer = outerSizeInTwips(GxMetrics(), borderStyleOf(window),
                                             hasTitleBar(window), width, height, px, py);
        frame->resize(outer.width() / px, outer.height() / py);
        return;
    }
    // A top-level window's frame is the window system's, drawn around the content.
    window->resize(width / px, height / py);
}

void GxCenterForm(QWidget* window, QWidget* mainWindow) {
    if (QApplication::topLevelWidgets().isEmpty()) {
        return;
    }
    QWidget* frame = placed(window);
    if (mainWindow == nullptr || !mainWindow->isWindow()) {
        // frameGeometry counts the window system's border and title as well. On a free area 1920
        // wide a frame of 800 starts 560 from the left edge; one that is too large starts at the
        // top-left corner.
        const QRect screen =
            (window->screen() != nullptr ? window->screen() : QGuiApplication::primaryScreen())
                ->availableGeometry();
        frame->move(
            screen.x() + std::max(0, (screen.width() - frame->frameGeometry().width()) / 2),
            screen.y() + std::max(0, (screen.height() - frame->frameGeometry().height()) / 2));
        return;
    }
    // An MDI frame moves in the coordinates of its parent, the area's viewport, so that parent is
    // measured rather than the main window with its menus and bars.
    const QWidget* area = frame->parentWidget() != nullptr ? frame->parentWidget() : mainWindow;
    const QSize inner = area->size();
    // A window larger than the area starts at its top-left edge, so that scrolling reaches all
    // of it; centring would put part of it out of reach, at negative offsets.
    frame->move(std::max(0, (inner.width() - frame->width()) / 2),
                std::max(0, (inner.height() - frame->height()) / 2));
}

// Answers true as −1. Kinds of control not tested here, and a null control, give 0.
short GxIsLocked(const QWidget* control) {
    if (const auto* line = qobject_cast<const QLineEdit*>(control)) {
        return line->isReadOnly() ? -1 : 0;
    }
    if (const auto* text = qobject_cast<const QTextEdit*>(control)) {
        return text->isReadOnly() ? -1 : 0;
    }
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(control)) {
        return plain->isReadOnly() ? -1 : 0;
    }
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(control)) {
        return spin->isReadOnly() ? -1 : 0;
    }
    if (qobject_cast<const QComboBox*>(control) != nullptr) {
        return control->property("locked").toBool() ? -1 : 0;
    }
    return 0;
}

// The last control before the focused one that takes input wins. With the order A, B, C, D, the
// focus on a disabled D and B locked, C gets it. A focused control outside the tab order has index
// −1, so the loop does not run.
void GxFixFocus(QWidget* window, QWidget* focused) {
    if (focused == nullptr || (isUsable(focused) && GxIsLocked(focused) == 0)) {
        return;
    }
    const QList<QWidget*> order = tabOrder(window);
    const qsizetype focusedIndex = order.indexOf(focused);
    QWidget* candidate = nullptr;
    for (qsizetype i = 0; i <= focusedIndex; ++i) {
        QWidget* control = order[i];
        if (control != focused && isUsable(control) && GxIsLocked(control) == 0) {
            candidate = control;
        }
    }
    // Without a candidate the control's own name is passed: if it is hidden or disabled,
    // GxFocusFirst goes on to the buttons; if it is merely locked, it gets the focus back.
    GxFocusFirst(window, {(candidate != nullptr ? candidate : focused)->objectName()});
}

void GxFocusFirst(QWidget* window, const QStringList& names) {
    bool focusGiven = false;
    for (const QString& name : names) {
        if (name.isEmpty()) {
            continue;
        }
        if (auto* single = window->findChild<QWidget*>(name)) {
            if (isUsable(single) && qobject_cast<QLabel*>(single) == nullptr) {
                single->setFocus(Qt::OtherFocusReason);
                return;
            }
            continue;
        }
        // A group: its members name_0, name_1, …; the first one set takes the focus.
        for (int index = 0;; ++index) {
            auto* member = window->findChild<QAbstractButton*>(name + QLatin1Char('_') +
                                                               QString::number(index));
            if (member == nullptr) {
                // The first missing number ends the group, so members must be numbered from 0
                // without gaps.
                break;
            }
            if (member->isChecked() && isUsable(member)) {
                member->setFocus(Qt::OtherFocusReason);
                focusGiven = true;
                break;
            }
        }
    }
    if (focusGiven) {
        return;
    }
    // Each setFocus takes the focus from the button before, so the last usable one keeps it.
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (isUsable(button)) {
            button->setFocus(Qt::OtherFocusReason);
        }
    }
}

namespace {

// The event queue owns posted events and deletes them, so they must come from the heap.
void postKeyStroke(QWidget* target, Qt::Key key) {
    if (target == nullptr) {
        return;
    }
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
}

}  // namespace

void GxSendTab() {
    postKeyStroke(QApplication::focusWidget(), Qt::Key_Tab);
}

void sendHelpKey(QWidget* window) {
    if (window == nullptr) {
        return;
    }
    // focusWidget gives the child that would have the focus even while the window is not active.
    QWidget* focused = window->focusWidget();
    postKeyStroke(focused != nullptr ? focused : window, Qt::Key_F1);
}

QString programHelpFile() {
    return matchExistingCase(platformSettings().environment.programFolder() +
                             QStringLiteral("/APPHLP.CHM"));
}

void openProgramHelp() {
    const QString file = programHelpFile();
    // Tested before opening, so that a missing file and a missing handler give different messages.
    if (!QFileInfo(file).isFile()) {
        showMessage(QStringLiteral("O arquivo de ajuda %1 não foi encontrado.")
                        .arg(QDir::toNativeSeparators(file)),
                    MessageIcon::Exclamation);
    } else if (!QDesktopServices::openUrl(QUrl::fromLocalFile(file))) {
        showMessage(QStringLiteral("O arquivo de ajuda %1 não pôde ser aberto: nenhum programa "
                                   "desta máquina abre arquivos deste tipo.")
                        .arg(QDir::toNativeSeparators(file)),
                    MessageIcon::Exclamation);
    }
}

}  // namespace nuvrel
