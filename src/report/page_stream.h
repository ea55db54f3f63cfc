#pragma once

#include <QPainter>
#include <QSizeF>
#include <QString>
#include <memory>

#include "report/report_page.h"

class QPagedPaintDevice;

namespace nuvrel {

// A document's pages painted on a PDF file or a printer as each ends, so that a long document
// never holds more than one page.
class PageStream {
public:
    static std::unique_ptr<PageStream> toPdf(const QString& hostPath, const QString& title,
                                             const QSizeF& pageTwips);
    static std::unique_ptr<PageStream> toPrinter(const QString& printerName,
                                                 const QString& documentName, int copies,
                                                 const QSizeF& pageTwips);
    ~PageStream();
    PageStream(const PageStream&) = delete;
    PageStream& operator=(const PageStream&) = delete;

    // False once the device has refused a page; later pages are dropped.
    bool add(const ReportPage& page);
    // Ends the document; false when any of it failed.
    bool finish();

private:
    explicit PageStream(std::unique_ptr<QPagedPaintDevice> device);

    std::unique_ptr<QPagedPaintDevice> device_;
    QPainter painter_;
    bool started_ = false;
    bool failed_ = false;
};

}  // namespace nuvrel
