/*
 * Runs the frame window and sends commands from its menu and toolbar to their handlers. A menu
 * command arrives as a CommandEvent, is matched to a pool element by command id and gets its
 * identifier from the menu bar object; a toolbar click brings its identifier as the button's
 * object name. Both end in routeCommand, which chooses between the standard commands and the
 * active document. The toolbar moves by a drag that the frame both starts and receives, measured
 * in twips. Closing asks the documents first and ends the program once none of them stays visible.
 */
#include "shell/main_form.h"

#include <QAction>
#include <QCloseEvent>
#include <QDrag>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>
#include <QToolBar>

#include "platform/message_box.h"
#include "platform/runtime_error.h"
#include "shell/gx_menu_bar.h"
#include "shell/menu_functions.h"
#include "shell/program_exit.h"
#include "shell/standard_commands.h"
#include "shell/window_protocol.h"
#include "window_base/screen_metrics.h"

namespace nuvrel {

namespace {

// Marks a drag as the toolbar's own. The data under it is empty, since the drag's source already
// tells which bar is moving.
const QString kToolbarMimeType = QStringLiteral("application/x-utilnuvrel-toolbar");
constexpr int kDockMarginTwips = 2000;

QPointer<MainForm>& currentMainForm() {
    static QPointer<MainForm> form;
    return form;
}

int twipsX(double pixels) {
    return static_cast<int>(pixels * GxMetrics().twipsPerPixelX);
}

int twipsY(double pixels) {
    return static_cast<int>(pixels * GxMetrics().twipsPerPixelY);
}

// Fractions of a pixel are dropped: at 15 twips per pixel, 600 twips give 40 pixels and 125 give
// 8.
int pixelsX(int twips) {
    return twips / GxMetrics().twipsPerPixelX;
}

int pixelsY(int twips) {
    return twips / GxMetrics().twipsPerPixelY;
}

Qt::ToolBarArea areaOf(int toolbarAlignment) {
    switch (toolbarAlignment) {
        case alignment::kBottom:
            return Qt::BottomToolBarArea;
        case alignment::kLeft:
            return Qt::LeftToolBarArea;
        case alignment::kRight:
            return Qt::RightToolBarArea;
        default:
            return Qt::TopToolBarArea;
    }
}

bool isVertical(int toolbarAlignment) {
    return toolbarAlignment == alignment::kLeft || toolbarAlignment == alignment::kRight;
}

}  // namespace

// The order of the tests settles the corners: top and bottom win over left and right. In a frame
// of 12000 × 9000, a drop at 500, 8000 docks at the bottom because 8000 + 2000 exceeds 9000,
// although x is also near the left edge. A drop at 11000, 4000 passes the first three tests and
// docks right, as 13000 exceeds 12000.
int DockPosition(double x, double y, double width, double height) {
    if (y < kDockMarginTwips) {
        return alignment::kTop;
    }
    if (y + kDockMarginTwips > height) {
        return alignment::kBottom;
    }
    if (x < kDockMarginTwips) {
        return alignment::kLeft;
    }
    if (x + kDockMarginTwips > width) {
        return alignment::kRight;
    }
    return alignment::kNone;
}

MainForm* mainForm() {
    return currentMainForm();
}

QIcon programIcon() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0x1f, 0x5f, 0x9f));
    painter.setPen(QPen(QColor(0x0f, 0x2f, 0x4f), 1.5));
    painter.drawRoundedRect(QRectF(2, 2, 28, 28), 5, 5);
    // Two sheets and an arrow: a table going to a file and back.
    painter.setBrush(Qt::white);
    painter.setPen(Qt::NoPen);
    painter.drawRect(QRectF(7, 8, 8, 11));
    painter.drawRect(QRectF(17, 13, 8, 11));
    painter.setPen(QPen(QColor(0xff, 0xc8, 0x3d), 2));
    painter.drawLine(QPointF(11, 23), QPointF(16, 23));
    painter.drawLine(QPointF(16, 8), QPointF(21, 8));
    return QIcon(pixmap);
}

MainForm::MainForm(QWidget* parent) : QMainWindow(parent) {
    currentMainForm() = this;
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(kProgramTitle);
    setWindowIcon(programIcon());
    // Without this the frame would get no drag events, and the toolbar could not be dropped on it.
    setAcceptDrops(true);
    // Qt's own menu of the bars would hide the toolbar behind the Visualizar menu's back.
    setContextMenuPolicy(Qt::NoContextMenu);

    mdiArea_ = new QMdiArea(this);
    mdiArea_->setBackground(palette().brush(QPalette::Dark));
    // A window that lies partly outside the area stays within reach.
    mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdiArea_);

    // The tool bar and status bar builders do not depend on the menu, but all three fill pointers
    // that the accessors and event handlers use unchecked.
    buildAnchorMenu();
    buildToolBar();
    buildStatusBar();

    // This is the size the window returns to when the operator leaves the maximised state set
    // next.
    setGeometry(twipsRect(1095, 2190, 9465, 5100));
    setWindowState(windowState() | Qt::WindowMaximized);
}

MainForm::~MainForm() {
    // A newer frame may have taken the slot in its constructor; then it must stay registered.
    if (currentMainForm() == this) {
        currentMainForm() = nullptr;
    }
}

void MainForm::buildAnchorMenu() {
    anchorMenu_ = menuBar()->addMenu(QStringLiteral(" "));
    anchorMenu_->setObjectName(QStringLiteral("mnuGX"));
    anchorMenu_->menuAction()->setEnabled(false);
    // Element 0 is created here and unloadMenuItem refuses to remove it, so the pool is never
    // empty afterwards.
    loadMenuItem(0);
}

void MainForm::buildToolBar() {
    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName(QStringLiteral("gxtbr"));
    // Qt's own moving and floating are off because gxtbr_MouseDown and MDIForm_DragDrop do the
    // docking. With both at work, the bar could move without toolbarAlignment_ being updated.
    toolBar_->setMovable(false);
    toolBar_->setFloatable(false);
    toolBar_->setFixedHeight(pixelsY(kToolbarHeightTwips));
    toolBar_->setIconSize(QSize(24, 24));
    // Lets eventFilter see presses on the bar, from which a drag starts.
    toolBar_->installEventFilter(this);
    addToolBar(Qt::TopToolBarArea, toolBar_);
    connect(toolBar_, &QToolBar::actionTriggered, this,
            [this](QAction* button) { gxtbr_ButtonClick(button); });

    // A plain child placed by coordinates, not an action of the bar, so clearing the bar's actions
    // leaves it in place.
    panMessage_ = new QLabel(toolBar_);
    panMessage_->setObjectName(QStringLiteral("PanMessage"));
    panMessage_->setGeometry(twipsRect(8280, 120, 975, 255));
    panMessage_->hide();
}

void MainForm::buildStatusBar() {
    statusBar_ = statusBar();
    statusBar_->setObjectName(QStringLiteral("GxStatusBar"));
    statusBar_->setSizeGripEnabled(true);
    for (int index = 1; index <= 3; ++index) {
        auto* panel = new QLabel(statusBar_);
        panel->setObjectName(QStringLiteral("GxStatusBarPanel%1").arg(index));
        panel->setMinimumWidth(index == 1 ? 240 : 120);
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        // The first panel gets three parts of the spare width and the other two one part each.
        // Panel numbers start at 1, while panels_ counts from 0.
        statusBar_->addPermanentWidget(panel, index == 1 ? 3 : 1);
        panels_.append(panel);
    }
}

QString MainForm::panelText(int index) const {
    return index >= 1 && index <= panels_.size() ? panels_.at(index - 1)->text() : QString();
}

void MainForm::setPanelText(int index, const QString& text) {
    if (index >= 1 && index <= panels_.size()) {
        panels_.at(index - 1)->setText(text);
    }
}

void MainForm::clearPanels() {
    for (int index = 1; index <= 3; ++index) {
        setPanelText(index, QString());
    }
}

// Returns false and leaves the existing element alone when the index is taken. The command id
// given to a new element is what event() later searches for.
bool MainForm::loadMenuItem(short index) {
    if (pool_.contains(index)) {
        return false;
    }
    auto* item = new QAction(anchorMenu_);
    item->setObjectName(QStringLiteral("mnuGXItem%1").arg(index));
    menu::setCommandId(item, menu::newCommandId());
    // Elements keep their index order, so that position k of the anchor menu is element k.
    const auto next = pool_.upperBound(index);
    // The item goes in front of the element with the next higher index, or at the end when there
    // is none. With 0, 1 and 4 loaded, element 2 is inserted before 4.
    anchorMenu_->insertAction(next == pool_.end() ? nullptr : next.value(), item);
    pool_.insert(index, item);
    return true;
}

void MainForm::unloadMenuItem(short index) {
    if (index == 0) {
        return;
    }
    // take removes the pointer from the pool before the item is deleted, so no lookup can return a
    // dead action. Deleting a QAction also takes it out of the menu.
    if (QAction* item = pool_.take(index)) {
        delete item;
    }
}

void MainForm::setMenuItemCaption(short index, const QString& caption) {
    if (QAction* item = pool_.value(index)) {
        item->setText(caption);
    }
}

QMdiSubWindow* MainForm::addDocument(QWidget* document) {
    return mdiArea_->addSubWindow(document);
}

QWidget* MainForm::activeDocument() const {
    QMdiSubWindow* active = mdiArea_->activeSubWindow();
    // There may be no active subwindow, for instance while another application has the focus; the
    // current one is then used so that a command still finds its document.
    if (active == nullptr) {
        active = mdiArea_->currentSubWindow();
    }
    return active != nullptr ? active->widget() : nullptr;
}

bool MainForm::event(QEvent* event) {
    if (event->type() == menu::CommandEvent::eventType()) {
        const int commandId = static_cast<menu::CommandEvent*>(event)->commandId();
        for (auto element = pool_.cbegin(); element != pool_.cend(); ++element) {
            if (menu::commandIdOf(element.value()) == commandId) {
                // The loop must end right after this call: the command may load or unload pool
                // elements, which would make the iterator invalid. An id with no match is still
                // consumed as handled.
                mnuGXItem_Click(element.key());
                break;
            }
        }
        return true;
    }
    return QMainWindow::event(event);
}

void MainForm::mnuGXItem_Click(short index) {
    // The lookup is passed as a function so that it runs inside routeCommand, where a RuntimeError
    // it raises is caught.
    routeCommand([index] { return ensureProgramMenuBar().GXMnuId(index); });
}

void MainForm::gxtbr_ButtonClick(QAction* button) {
    routeCommand([button] { return button != nullptr ? button->objectName() : QString(); });
}

// Every step runs on after a failure; only a missing operation of the window is reported.
void MainForm::routeCommand(const std::function<QString()>& identifier) {
    int pendingError = 0;
    QString commandId;
    // When the lookup fails, commandId stays empty. An empty identifier does not begin with GX, so
    // it takes the window branch below.
    try {
        commandId = identifier();
    } catch (const RuntimeError& error) {
        pendingError = error.number();
    }
    try {
        // The prefix is compared without regard to case, so gxExit and GXExit both go to the
        // standard commands.
        if (commandId.left(2).toUpper() == QLatin1String("GX")) {
            ensureProgramMenuBar();
            GxStandardCommand(*this, programMenuBar(), commandId);
        } else {
            WindowProtocol& window = windowProtocolOf(activeDocument());
            // This copy shares ownership and keeps the menu bar object alive during the call, even
            // if the program's reference is replaced meanwhile. It is stored back only when
            // GXDspMnu returns normally.
            MenuBarRef menuBar = programMenuBar();
            window.GXDspMnu(*this, menuBar, commandId);
            programMenuBar() = menuBar;
        }
    } catch (const RuntimeError& error) {
        // A later error replaces the number of an earlier one. If the second step succeeds, the
        // number from a failed lookup remains and is tested below.
        pendingError = error.number();
    } catch (const std::exception&) {
        pendingError = -1;
    }
    if (pendingError == runtime_errors::kObjectDoesNotSupport) {
        showMessage(QStringLiteral("Não disponível"));
    }
}

// For a bar at the top or bottom the leading end is its left side, so x counts; for one at the
// left or right it is the upper end, so y counts. At 15 twips per pixel, pixel 8 is 120 twips and
// starts a drag, while pixel 9 is 135 and does not.
bool MainForm::startsToolbarDrag(double x, double y) const {
    return toolbarAlignment_ < alignment::kLeft ? x < kDragZoneTwips : y < kDragZoneTwips;
}

void MainForm::gxtbr_MouseDown(Qt::MouseButton /*button*/, Qt::KeyboardModifiers /*shift*/,
                               double x, double y) {
    if (!startsToolbarDrag(x, y)) {
        return;
    }
    auto* drag = new QDrag(toolBar_);
    auto* data = new QMimeData;
    data->setData(kToolbarMimeType, QByteArray());
    // The drag takes ownership of the data, and Qt disposes of the drag object itself after exec,
    // so neither is deleted here.
    drag->setMimeData(data);
    drag->setPixmap(toolBar_->grab().scaled(toolBar_->size() / 2, Qt::KeepAspectRatio));
    // exec returns only when the drag is over, so a drop on the frame has already been handled by
    // dropEvent by then.
    drag->exec(Qt::MoveAction);
}

bool MainForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == toolBar_ && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        gxtbr_MouseDown(press->button(), press->modifiers(), twipsX(press->position().x()),
                        twipsY(press->position().y()));
    }
    // The press is watched but not swallowed: the base class result lets the toolbar handle it as
    // usual.
    return QMainWindow::eventFilter(watched, event);
}

void MainForm::dragEnterEvent(QDragEnterEvent* event) {
    // Both the source and the format must fit, which keeps out drags from other programs; for
    // those source() is null.
    if (event->source() == toolBar_ && event->mimeData()->hasFormat(kToolbarMimeType)) {
        event->acceptProposedAction();
    }
}

void MainForm::dragMoveEvent(QDragMoveEvent* event) {
    if (event->source() == toolBar_) {
        event->acceptProposedAction();
    }
}

void MainForm::dropEvent(QDropEvent* event) {
    MDIForm_DragDrop(event->source(), twipsX(event->position().x()), twipsY(event->position().y()));
    event->acceptProposedAction();
}

// The side fixed by the docking comes from the stored value, and the free side is measured from
// the widget. toolbarHeightTwips does the same the other way round.
int MainForm::toolbarWidthTwips() const {
    return isVertical(toolbarAlignment_) ? verticalToolbarWidthTwips_ : twipsX(toolBar_->width());
}

int MainForm::toolbarHeightTwips() const {
    return isVertical(toolbarAlignment_) ? twipsY(toolBar_->height()) : kToolbarHeightTwips;
}

void MainForm::MDIForm_DragDrop(QObject* source, double x, double y) {
    if (qobject_cast<QToolBar*>(source) == nullptr) {
        return;
    }
    const int oldAlignment = toolbarAlignment_;
    // Read before the alignment changes, because toolbarHeightTwips depends on toolbarAlignment_.
    const int oldHeight = toolbarHeightTwips();
    const int newAlignment = DockPosition(x, y, twipsX(width()), twipsY(height()));
    // A frame of document windows holds docked bars only: a drop away from the edges keeps it.
    if (newAlignment == alignment::kNone) {
        return;
    }
    // Passing from a horizontal to a vertical edge turns the bar's height into its width: from top
    // (1) to left (3) the width becomes 600 twips. From left to right (3 to 4) the test fails and
    // the stored width is kept.
    if (oldAlignment <= alignment::kBottom && newAlignment > alignment::kBottom) {
        verticalToolbarWidthTwips_ = oldHeight;
    }
    applyToolbarAlignment(newAlignment);
}

void MainForm::applyToolbarAlignment(int newAlignment) {
    toolbarAlignment_ = newAlignment;
    removeToolBar(toolBar_);
    // The earlier fixed size set both the minimum and the maximum of one side. That side has to be
    // released before the other is fixed, or a bar 40 pixels high would keep that height along the
    // left edge.
    if (isVertical(newAlignment)) {
        toolBar_->setMinimumHeight(0);
        toolBar_->setMaximumHeight(QWIDGETSIZE_MAX);
        toolBar_->setFixedWidth(pixelsX(verticalToolbarWidthTwips_));
    } else {
        toolBar_->setMinimumWidth(0);
        toolBar_->setMaximumWidth(QWIDGETSIZE_MAX);
        toolBar_->setFixedHeight(pixelsY(kToolbarHeightTwips));
    }
    addToolBar(areaOf(newAlignment), toolBar_);
    // removeToolBar hides the bar, and adding it again does not show it.
    toolBar_->show();
}

void MainForm::cascadeDocuments() {
    mdiArea_->cascadeSubWindows();
}

void MainForm::tileDocumentsHorizontally() {
    QList<QMdiSubWindow*> documents;
    for (QMdiSubWindow* document : mdiArea_->subWindowList()) {
        // Hidden and minimised windows get no share of the height and stay as they are.
        if (document->isVisible() && !document->isMinimized()) {
            documents.append(document);
        }
    }
    if (documents.isEmpty()) {
        return;
    }
    // One above the other, each the whole width of the area.
    const QRect area = mdiArea_->viewport()->rect();
    // Integer division can leave a few pixels free at the bottom: an area 500 high with 3
    // documents gives 166 each, and 2 remain.
    const int height = area.height() / static_cast<int>(documents.size());
    for (int index = 0; index < documents.size(); ++index) {
        QMdiSubWindow* document = documents.at(index);
        // A maximised window is restored first, so that the geometry set next applies to its
        // normal state.
        document->showNormal();
        document->setGeometry(0, index * height, area.width(), height);
    }
}

void MainForm::closeEvent(QCloseEvent* event) {
    // The flag is up only while the documents are asked to close, so their close handlers can tell
    // through isClosing that the whole frame is going.
    closing_ = true;
    mdiArea_->closeAllSubWindows();
    closing_ = false;
    const QList<QMdiSubWindow*> documents = mdiArea_->subWindowList();
    // A document that refused to close is still visible, and one is enough to cancel the closing
    // of the frame. Documents closed before it stay closed.
    if (std::any_of(documents.cbegin(), documents.cend(),
                    [](const QMdiSubWindow* document) { return document->isVisible(); })) {
        event->ignore();
        return;
    }
    event->accept();
    MDIForm_Unload();
}

void MainForm::MDIForm_Unload() {
    // Resources are released first, as the next call ends the program.
    releaseProgramResources();
    endProgramNow();
}

}  // namespace nuvrel
