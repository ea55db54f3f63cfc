#pragma once

#include <QMainWindow>
#include <QSizeF>
#include <vector>

#include "report/report_page.h"

class QAction;
class QPagedPaintDevice;
class QPainter;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace nuvrel {

// A document's pages and their size in twips.
struct ReportDocument {
    QString name;
    QSizeF pageSize;  // twips
    std::vector<ReportPage> pages;
};

// Paints the pages on a device, each scaled from twips to its resolution, a new page between.
void paintReportPages(QPainter& painter, const ReportDocument& document, QPagedPaintDevice* device);

// Writes the document to a PDF file; false when the file cannot be written.
bool writeReportPdf(const ReportDocument& document, const QString& hostPath);

// Where the viewer opens: wanted (without the window's frame, whose size is decoration) where
// the screen's available area has room, smaller where it has not, centred in it; no edge, the
// title bar included, starts off the area.
QRect viewerPlacement(QSize wanted, QSize decoration, const QRect& available);

// The window a screen job's pages go to: page by page or all in a column, zoom, first,
// previous, next and last page, print, save as PDF, close. It lives on its own, after the
// windows of the program have closed, and deletes itself when closed.
class ReportViewer : public QMainWindow {
    Q_OBJECT

public:
    explicit ReportViewer(ReportDocument document, bool portuguese);
    ~ReportViewer() override;

    // The viewers open at the moment.
    static int openCount();
    static const std::vector<ReportViewer*>& openViewers();

    int currentPage() const { return current_; }
    int pageCount() const { return static_cast<int>(document_.pages.size()); }
    bool continuous() const { return continuous_; }
    double zoom() const { return zoom_; }

    void goToPage(int page);
    void setContinuous(bool continuous);
    void setZoom(double zoom);
    void printDocument();
    void saveAsPdf();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void placeOnScreen();
    void buildActions(bool portuguese);
    void layOutPages();
    void refreshState();

    ReportDocument document_;
    int current_ = 0;
    bool continuous_ = false;
    double zoom_ = 1.0;
    QScrollArea* scroll_;
    QWidget* pagesHolder_;
    QVBoxLayout* pagesLayout_;
    std::vector<QWidget*> pageWidgets_;
    QLabel* pageLabel_;
    QString pageOfText_;
};

}  // namespace nuvrel
