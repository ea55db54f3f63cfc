#pragma once

#include <QHash>
#include <QIcon>
#include <QPointer>
#include <QString>

class QAction;
class QToolBar;
class QWidget;

namespace nuvrel {

// The picture list of the toolbar's buttons, keyed by picture file name; never emptied.
using ImageList = QHash<QString, QIcon>;

// Fills the main window's toolbar with a menu definition's buttons: grips, picture buttons with
// tool tips (the tool tip as a small caption when the picture cannot be loaded), separators.
// One for the program.
class GXToolBar {
public:
    void setTBar(QToolBar* toolBar);
    void setIList(ImageList* images);
    void setItemCount(short count);
    void setItemTotal(short) {}

    void AddBtn(short id, const QString& key, const QString& toolTip, QString& picture,
                short isSeparator, short isPopUp, short isVisible, short isEnabled, short isChecked,
                short picturesLoaded);
    void Enabled(const QString& key, short status);
    void SetToolTip(const QString& key, const QString& toolTip);
    void ClearToolBar();
    void Refresh() {}
    void ChangeToolbar();

    // The button (or grip, or separator) with that key, if any.
    QAction* action(const QString& key) const;

private:
    QPointer<QToolBar> bar_;
    QPointer<QWidget> parent_;
    ImageList* images_ = nullptr;
    short itemCount_ = 0;
};

GXToolBar& sharedToolBar();

}  // namespace nuvrel
