/*
 * Paints a document page by page on one paint device, a PDF writer or a printer, through a single
 * painter kept open for the whole document. The two factories set up the device; add opens the
 * painter on its first call and a new device page on each later one, and finish closes it. A
 * refused page sets a failure flag that later calls obey and finish reports.
 */
#include "report/page_stream.h"

#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace nuvrel {

PageStream::PageStream(std::unique_ptr<QPagedPaintDevice> device) : device_(std::move(device)) {}

PageStream::~PageStream() {
    if (painter_.isActive()) {
        painter_.end();
    }
}

std::unique_ptr<PageStream> PageStream::toPdf(const QString& hostPath, const QString& title,
                                              const QSizeF& pageTwips) {
    auto writer = std::make_unique<QPdfWriter>(hostPath);
    writer->setResolution(kTwipsPerInch);
    writer->setTitle(title);
    writer->setPageSize(QPageSize(pageTwips / kTwipsPerInch, QPageSize::Inch));
    // Zero margins put the painter's origin on the corner of the paper, so page coordinates need
    // no offset.
    writer->setPageMargins(QMarginsF());
    return std::unique_ptr<PageStream>(new PageStream(std::move(writer)));
}

std::unique_ptr<PageStream> PageStream::toPrinter(const QString& printerName,
                                                  const QString& documentName, int copies,
                                                  const QSizeF& pageTwips) {
    auto printer = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(printerName),
                                              QPrinter::HighResolution);
    printer->setDocName(documentName);
    printer->setCopyCount(copies);
    printer->setPageSize(QPageSize(pageTwips / kTwipsPerInch, QPageSize::Inch));
    return std::unique_ptr<PageStream>(new PageStream(std::move(printer)));
}

bool PageStream::add(const ReportPage& page) {
    if (failed_) {
        return false;
    }
    if (!started_) {
        started_ = true;
        // Beginning to paint already opens the first page; newPage here as well would leave a
        // blank one in front.
        failed_ = !painter_.begin(device_.get());
    } else {
        failed_ = !device_->newPage();
    }
    if (failed_) {
        return false;
    }
    // The scale is undone after each page, otherwise it would multiply from page to page.
    painter_.save();
    painter_.scale(device_->logicalDpiX() / static_cast<double>(kTwipsPerInch),
                   device_->logicalDpiY() / static_cast<double>(kTwipsPerInch));
    paintReportPage(painter_, page);
    painter_.restore();
    return true;
}

bool PageStream::finish() {
    if (!started_) {
        add(ReportPage{});  // a document without pages is one blank page
    }
    // A second call returns false, because the painter is no longer active.
    const bool ended = painter_.isActive() && painter_.end();
    return ended && !failed_;
}

}  // namespace nuvrel
