#pragma once

#include <QMainWindow>
#include <QMap>
#include <QPointer>

#include "shell/gx_toolbar.h"
#include "shell/program_frame.h"

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QStatusBar;
class QToolBar;

namespace nuvrel {

class WindowProtocol;

// Toolbar alignments by their numbers.
namespace alignment {
inline constexpr int kNone = 0;
inline constexpr int kTop = 1;
inline constexpr int kBottom = 2;
inline constexpr int kLeft = 3;
inline constexpr int kRight = 4;
}  // namespace alignment

// The edge a toolbar dropped at x, y (twips) of a frame of width × height docks to.
int DockPosition(double x, double y, double width, double height);

// The program's frame: document windows inside, the menu bar, the toolbar and the status bar
// that the active document window's menu definition fills, the routing of their commands.
class MainForm final : public QMainWindow, public ProgramFrame {
    Q_OBJECT

public:
    static constexpr int kToolbarHeightTwips = 600;
    static constexpr int kDragZoneTwips = 125;

    explicit MainForm(QWidget* parent = nullptr);
    ~MainForm() override;

    QWidget* frameWindow() override { return this; }
    QMdiArea* mdiArea() const { return mdiArea_; }
    QStatusBar* GxStatusBar() const override { return statusBar_; }
    QToolBar* gxtbr() const override { return toolBar_; }
    ImageList& gxImL() { return images_; }
    QLabel* PanMessage() const { return panMessage_; }
    QMenu* mnuGX() const { return anchorMenu_; }

    // Status bar panels 1 to 3.
    QString panelText(int index) const;
    void setPanelText(int index, const QString& text);
    void clearPanels();

    // The item pool under the anchor menu; element 0 always exists.
    bool loadMenuItem(short index) override;
    void unloadMenuItem(short index) override;
    void setMenuItemCaption(short index, const QString& caption) override;
    QAction* menuItem(short index) const { return pool_.value(index); }

    // Opens a widget as a document window of the frame.
    QMdiSubWindow* addDocument(QWidget* document);
    // The active document window's content, or nullptr.
    QWidget* activeDocument() const override;

    // Command routing of a menu item of the pool and of a toolbar button.
    void mnuGXItem_Click(short index);
    void gxtbr_ButtonClick(QAction* button);
    // Whether a press at x, y (twips, on the toolbar) starts dragging it: near its leading end.
    bool startsToolbarDrag(double x, double y) const;
    void gxtbr_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, double x, double y);
    // The toolbar dropped at x, y (twips, on the frame).
    void MDIForm_DragDrop(QObject* source, double x, double y);

    int toolbarAlignment() const { return toolbarAlignment_; }
    // The toolbar's width and height in twips.
    int toolbarWidthTwips() const;
    int toolbarHeightTwips() const;

    // Whether the frame itself is closing (its document windows are asked to close first).
    bool isClosing() const { return closing_; }

    // The standard arrangements of document windows.
    void cascadeDocuments() override;
    void tileDocumentsHorizontally() override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void routeCommand(const std::function<QString()>& identifier);
    void buildAnchorMenu();
    void buildStatusBar();
    void buildToolBar();
    void applyToolbarAlignment(int newAlignment);
    void MDIForm_Unload();

    QMdiArea* mdiArea_ = nullptr;
    QStatusBar* statusBar_ = nullptr;
    QList<QLabel*> panels_;
    QToolBar* toolBar_ = nullptr;
    QLabel* panMessage_ = nullptr;
    QMenu* anchorMenu_ = nullptr;
    QMap<short, QAction*> pool_;
    ImageList images_;
    int toolbarAlignment_ = alignment::kTop;
    int verticalToolbarWidthTwips_ = kToolbarHeightTwips;
    bool closing_ = false;
};

// The program's frame while it exists.
MainForm* mainForm();

// The program's own icon, drawn here.
QIcon programIcon();

}  // namespace nuvrel
