/*
 * Turns descriptions of buttons into actions of a QToolBar that is held by a guarded pointer. A
 * caller hands over the bar and the picture list first, then asks for the grips with setItemCount
 * and adds buttons one at a time with AddBtn. Later calls find a button by its key, which is
 * stored as the action's object name; MainForm reads that same name as the command of a click. The
 * picture list stays the caller's and fills up as pictures load, so a later fill can reuse them.
 */
#include "shell/gx_toolbar.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QPixmap>
#include <QToolBar>
#include <QToolButton>

#include "platform/host_path.h"
#include "runtime/folder_settings.h"
#include "runtime/program_settings.h"

namespace nuvrel {

namespace {

constexpr int kGripTwipsOnMainWindow = 45;
constexpr int kGripTwipsElsewhere = 3;
constexpr int kTwipsPerPixel = 15;

bool isMainWindowWithDocuments(const QWidget* widget) {
    const auto* window = qobject_cast<const QMainWindow*>(widget);
    return window != nullptr && qobject_cast<const QMdiArea*>(window->centralWidget()) != nullptr;
}

QString picturePath(const QString& picture) {
    const bool qualified =
        picture.contains(QLatin1String(":\\")) || picture.contains(QLatin1String("\\\\"));
    return qualified ? picture : programFolderText() + picture;
}

}  // namespace

GXToolBar& sharedToolBar() {
    static GXToolBar toolBar;
    return toolBar;
}

// Empties the bar, so it has to come before setItemCount and AddBtn. The parent is read once here
// and later decides the grip width.
void GXToolBar::setTBar(QToolBar* toolBar) {
    bar_ = toolBar;
    parent_ = toolBar != nullptr ? toolBar->parentWidget() : nullptr;
    ClearToolBar();
}

void GXToolBar::setIList(ImageList* images) {
    images_ = images;
}

void GXToolBar::setItemCount(short count) {
    itemCount_ = count;
    if (bar_ == nullptr) {
        return;
    }
    // The grips cover the strip from which the operator drags the toolbar.
    const int twips =
        isMainWindowWithDocuments(parent_) ? kGripTwipsOnMainWindow : kGripTwipsElsewhere;
    for (int grip = 0; grip < 3; ++grip) {
        auto* placeholder = new QWidget(bar_);
        // On a main window with documents 45 / 15 gives 3 pixels. Elsewhere 3 / 15 is 0 in integer
        // division, and max raises it to 1 so that the grip still takes up room.
        placeholder->setFixedWidth(std::max(1, twips / kTwipsPerPixel));
        QAction* action = bar_->addWidget(placeholder);
        action->setObjectName(QStringLiteral("gxgrip%1").arg(grip));
    }
}

void GXToolBar::AddBtn(short /*id*/, const QString& key, const QString& toolTip, QString& picture,
                       short isSeparator, short /*isPopUp*/, short /*isVisible*/,
                       short /*isEnabled*/, short /*isChecked*/, short picturesLoaded) {
    if (bar_ == nullptr) {
        return;
    }
    if (isSeparator != 0) {
        bar_->addSeparator()->setObjectName(key);
        return;
    }
    if (const QString found = GxImageFile(picture); !found.isEmpty()) {
        // The caller's string changes too. The new name is also the key under which the icon is
        // stored and looked up below.
        picture = found;
    }
    // A nonzero picturesLoaded skips loading and relies on icons that an earlier fill put in the
    // list.
    if (picturesLoaded == 0 && images_ != nullptr) {
        const QPixmap pixmap(toHostPath(picturePath(picture)));
        // A picture that cannot be loaded leaves no entry: the button then shows its tool tip.
        if (!pixmap.isNull()) {
            images_->insert(picture, QIcon(pixmap));
        }
    }
    QAction* action = bar_->addAction(QString());
    action->setObjectName(key);
    const QIcon icon = images_ != nullptr ? images_->value(picture) : QIcon();
    if (icon.isNull()) {
        action->setText(toolTip);
        if (auto* button = qobject_cast<QToolButton*>(bar_->widgetForAction(action))) {
            button->setToolButtonStyle(Qt::ToolButtonTextOnly);
            QFont small = button->font();
            small.setPointSizeF(small.pointSizeF() * 0.8);
            button->setFont(small);
        }
    } else {
        action->setIcon(icon);
    }
    SetToolTip(key, toolTip);
}

QAction* GXToolBar::action(const QString& key) const {
    if (bar_ == nullptr || key.isEmpty()) {
        return nullptr;
    }
    // Keys are compared exactly, case included, and the first match in bar order wins.
    for (QAction* action : bar_->actions()) {
        if (action->objectName() == key) {
            return action;
        }
    }
    return nullptr;
}

void GXToolBar::Enabled(const QString& key, short status) {
    if (QAction* button = action(key)) {
        button->setEnabled(status != 0);
    }
}

void GXToolBar::SetToolTip(const QString& key, const QString& toolTip) {
    if (QAction* button = action(key)) {
        button->setToolTip(toolTip);
    }
}

void GXToolBar::ClearToolBar() {
    if (bar_ != nullptr) {
        bar_->clear();
    }
}

void GXToolBar::ChangeToolbar() {
    if (bar_ == nullptr) {
        return;
    }
    // Reaches just the buttons that exist at the time of the call, so it belongs after the AddBtn
    // calls.
    for (QToolButton* button : bar_->findChildren<QToolButton*>()) {
        button->setAutoRaise(true);
    }
}

}  // namespace nuvrel
