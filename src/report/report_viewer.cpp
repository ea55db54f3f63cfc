/*
 * Shows a recorded report in its own window and paints the same pages to a printer or a PDF. The
 * outputs share paintReportPage and differ in the scale applied to its twips. In the window each
 * page has a widget made once by the constructor; changes of page, mode or zoom update the
 * viewer's state and then call layOutPages, which shows or hides the widgets and refreshes the
 * label. A shared list of open viewers is filled on construction and emptied on closing or
 * destruction.
 */
#include "report/report_viewer.h"

#include <QAction>
#include <QCursor>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

namespace nuvrel {

namespace {

constexpr double kZoomStep = 1.25;
constexpr double kSmallestZoom = 0.25;
constexpr double kLargestZoom = 4.0;

// The pointers do not own the viewers. Being local to the function, the list is built at its first
// use.
std::vector<ReportViewer*>& viewers() {
    static std::vector<ReportViewer*> open;
    return open;
}

// One page on the screen, white, at the viewer's zoom.
class PageWidget : public QWidget {
public:
    // Only a reference to the page is kept, so the viewer's document_ must not lose or move its
    // pages while the widgets exist.
    PageWidget(const ReportPage& page, QSizeF pageSize, QWidget* parent)
        : QWidget(parent), page_(page), pageSize_(pageSize) {
        // paintEvent fills the whole widget, so Qt need not erase it first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    void setZoom(double zoom) {
        // At 96 dpi and zoom 1 the scale is 96 / 1440, or 1/15: an A4 width of 11906 twips becomes
        // 794 pixels.
        scale_ = zoom * logicalDpiX() / kTwipsPerInch;
        setFixedSize(qRound(pageSize_.width() * scale_), qRound(pageSize_.height() * scale_));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.scale(scale_, scale_);
        paintReportPage(painter, page_);
    }

private:
    const ReportPage& page_;
    QSizeF pageSize_;
    double scale_ = 1.0;
};

}  // namespace

// The painter must already be active on the device. Both axes are scaled apart, since a printer's
// two resolutions may differ.
void paintReportPages(QPainter& painter, const ReportDocument& document,
                      QPagedPaintDevice* device) {
    const double scale = device->logicalDpiX() / static_cast<double>(kTwipsPerInch);
    for (std::size_t index = 0; index < document.pages.size(); ++index) {
        // Beginning the painter has already opened the first page; a newPage at index 0 would
        // leave a blank sheet in front.
        if (index > 0) {
            device->newPage();
        }
        // scale multiplies the current transform, so without the restore the second page would be
        // scaled twice.
        painter.save();
        painter.scale(scale, device->logicalDpiY() / static_cast<double>(kTwipsPerInch));
        paintReportPage(painter, document.pages[index]);
        painter.restore();
    }
}

bool writeReportPdf(const ReportDocument& document, const QString& hostPath) {
    QPdfWriter writer(hostPath);
    // At 1440 dots an inch one device unit is one twip, so the scale in paintReportPages comes to
    // 1.
    writer.setResolution(kTwipsPerInch);
    writer.setTitle(document.name);
    writer.setPageSize(QPageSize(document.pageSize / kTwipsPerInch, QPageSize::Inch));
    // Without margins the painter's origin is the corner of the paper, from which the recorded
    // coordinates are measured.
    writer.setPageMargins(QMarginsF());
    QPainter painter;
    if (!painter.begin(&writer)) {
        return false;
    }
    paintReportPages(painter, document, &writer);
    return painter.end();
}

ReportViewer::ReportViewer(ReportDocument document, bool portuguese)
    : document_(std::move(document)),
      scroll_(new QScrollArea(this)),
      pagesHolder_(new QWidget),
      pagesLayout_(new QVBoxLayout(pagesHolder_)),
      pageLabel_(new QLabel(this)) {
    // Closing deletes the object, so a viewer has to be created with new, never on the stack.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("ReportViewer"));
    setWindowTitle(document_.name.isEmpty() ? QStringLiteral("Relatório") : document_.name);
    pageOfText_ = portuguese ? QStringLiteral("Página %1 de %2") : QStringLiteral("Page %1 of %2");
    pagesLayout_->setAlignment(Qt::AlignHCenter);
    for (const ReportPage& page : document_.pages) {
        // The page comes from the member document_, not from the parameter, which has been moved
        // from by now.
        auto* widget = new PageWidget(page, document_.pageSize, pagesHolder_);
        pagesLayout_->addWidget(widget);
        pageWidgets_.push_back(widget);
    }
    scroll_->setWidget(pagesHolder_);
    scroll_->setWidgetResizable(true);
    scroll_->setAlignment(Qt::AlignHCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    setCentralWidget(scroll_);
    buildActions(portuguese);
    placeOnScreen();
    // Comes after the widgets, pageOfText_ and the label are ready, because it sizes the pages and
    // ends by writing the label.
    setZoom(1.0);
    viewers().push_back(this);
}

// The size returned leaves the frame out while the position is the frame's corner, as resize and
// move expect. With a frame of 8 x 38 and an area of 1920 x 1040 at 0,0, a wanted 900 x 700 fits
// and lands at 506,151. In 800 x 600 it shrinks to 792 x 562 at 0,0.
QRect viewerPlacement(QSize wanted, QSize decoration, const QRect& available) {
    const QSize size = wanted.boundedTo(available.size() - decoration);
    const QSize outer = size + decoration;
    return {QPoint(available.x() + std::max(0, (available.width() - outer.width()) / 2),
                   available.y() + std::max(0, (available.height() - outer.height()) / 2)),
            size};
}

void ReportViewer::placeOnScreen() {
    // The viewer opens on the screen the mouse is on, or on the primary one when the pointer is
    // over none.
    const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    // The window manager's frame is not known before the window shows: the style's title bar
    // and frame stand for it.
    const int frame = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    const QSize decoration(2 * frame, style()->pixelMetric(QStyle::PM_TitleBarHeight) + 2 * frame);
    const QRect placed = viewerPlacement(QSize(900, 700), decoration, screen->availableGeometry());
    resize(placed.size());
    move(placed.topLeft());
}

// Covers a viewer deleted without being closed. After a close the pointer is already gone from the
// list and erasing finds nothing.
ReportViewer::~ReportViewer() {
    std::erase(viewers(), this);
}

// A closed viewer no longer keeps the program waiting, before its deletion comes round.
void ReportViewer::closeEvent(QCloseEvent* event) {
    std::erase(viewers(), this);
    QMainWindow::closeEvent(event);
}

int ReportViewer::openCount() {
    return static_cast<int>(viewers().size());
}

// This is the live list: closing a viewer takes it out at once, so a loop that closes viewers
// needs a copy.
const std::vector<ReportViewer*>& ReportViewer::openViewers() {
    return viewers();
}

void ReportViewer::buildActions(bool portuguese) {
    auto text = [portuguese](const char* pt, const char* en) {
        return portuguese ? QString::fromUtf8(pt) : QString::fromUtf8(en);
    };
    QToolBar* bar = addToolBar(text("Navegação", "Navigation"));
    bar->setMovable(false);
    auto add = [this, bar](const QString& caption, QKeySequence key, auto slot) {
        QAction* action = bar->addAction(caption);
        action->setShortcut(key);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    add(text("Primeira", "First"), QKeySequence(Qt::Key_Home), [this] { goToPage(0); });
    // At the first page this asks for page -1; goToPage brings it back into range, so the buttons
    // need no checks of their own.
    add(text("Anterior", "Previous"), QKeySequence(Qt::Key_PageUp),
        [this] { goToPage(current_ - 1); });
    bar->addWidget(pageLabel_);
    add(text("Próxima", "Next"), QKeySequence(Qt::Key_PageDown),
        [this] { goToPage(current_ + 1); });
    add(text("Última", "Last"), QKeySequence(Qt::Key_End), [this] { goToPage(pageCount() - 1); });
    bar->addSeparator();
    add(text("Ampliar", "Zoom in"), QKeySequence::ZoomIn, [this] { setZoom(zoom_ * kZoomStep); });
    add(text("Reduzir", "Zoom out"), QKeySequence::ZoomOut, [this] { setZoom(zoom_ / kZoomStep); });
    QAction* column = add(text("Contínuo", "Continuous"), QKeySequence(),
                          [this] { setContinuous(!continuous_); });
    column->setCheckable(true);
    bar->addSeparator();
    add(text("Imprimir", "Print"), QKeySequence::Print, [this] { printDocument(); });
    add(text("Salvar PDF", "Save PDF"), QKeySequence::Save, [this] { saveAsPdf(); });
    add(text("Fechar", "Close"), QKeySequence(Qt::Key_Escape), [this] { close(); });
}

void ReportViewer::goToPage(int page) {
    // With no pages the upper bound below would be -1, under the lower one, which std::clamp does
    // not allow.
    if (pageCount() == 0) {
        return;
    }
    current_ = std::clamp(page, 0, pageCount() - 1);
    layOutPages();
    // In a column every page is visible already, so going to one means scrolling to it.
    if (continuous_) {
        scroll_->ensureWidgetVisible(pageWidgets_[static_cast<std::size_t>(current_)]);
    }
}

void ReportViewer::setContinuous(bool continuous) {
    continuous_ = continuous;
    layOutPages();
}

void ReportViewer::setZoom(double zoom) {
    // Zooming in from 1.0 gives 3.81 after six steps and stops at 4.0 on the seventh; zooming out
    // from there gives 3.2, not 3.81.
    zoom_ = std::clamp(zoom, kSmallestZoom, kLargestZoom);
    for (QWidget* widget : pageWidgets_) {
        // The cast holds because the constructor puts nothing but PageWidget objects in the
        // vector.
        static_cast<PageWidget*>(widget)->setZoom(zoom_);
    }
    layOutPages();
}

void ReportViewer::layOutPages() {
    for (std::size_t index = 0; index < pageWidgets_.size(); ++index) {
        pageWidgets_[index]->setVisible(continuous_ || static_cast<int>(index) == current_);
    }
    refreshState();
}

void ReportViewer::refreshState() {
    // current_ counts from 0 and the label from 1; an empty document reads 0 of 0.
    pageLabel_->setText(pageOfText_.arg(pageCount() == 0 ? 0 : current_ + 1).arg(pageCount()));
}

void ReportViewer::printDocument() {
    QPrinter printer;
    printer.setDocName(document_.name);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    QPainter painter;
    if (painter.begin(&printer)) {
        paintReportPages(painter, document_, &printer);
        painter.end();
    }
}

void ReportViewer::saveAsPdf() {
    const QString path =
        QFileDialog::getSaveFileName(this, windowTitle(), document_.name + QStringLiteral(".pdf"),
                                     QStringLiteral("PDF (*.pdf)"));
    // An empty path means the dialog was cancelled.
    if (!path.isEmpty()) {
        writeReportPdf(document_, path);
    }
}

}  // namespace nuvrel
