/*
 * Keeps print jobs by handle, records drawing calls as items on a job's open page and sends ended
 * pages to the job's destination. An init call goes through open, which checks the destination and
 * gives out the handle; pages then run from GxStartPg through the drawing calls to GxEndPg.
 * Graphic PDF and printer jobs paint a page as it ends, while screen and text jobs collect pages
 * until GxEndDoc calls deliver. GxEndPrn or GxAbortPrn then removes the job. Language, printer and
 * window settings belong to the library and are shared by its jobs.
 */
#include "report/qt_report_library.h"

#include <QFile>
#include <QFontDatabase>
#include <QImageReader>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/ansi_text.h"
#include "platform/host_path.h"
#include "platform/pending_file.h"
#include "platform/platform_settings.h"
#include "platform/profile_strings.h"
#include "report/page_stream.h"
#include "report/paper_sizes.h"

namespace nuvrel {

namespace {

// The answers of the calls here, except GxIsAlive, which returns a count.
constexpr qint32 kDone = 1;
constexpr qint32 kFailed = 0;
// The destinations a job may have; open refuses other values.
constexpr qint32 kToScreen = 0;
constexpr qint32 kToPrinter = 1;
constexpr qint32 kToFile = 2;
constexpr qint32 kLandscape = 2;
constexpr double kTenthsOfMillimetrePerInch = 254.0;
constexpr int kDefaultGridColumns = 80;
constexpr int kDefaultGridLines = 66;

// The page in twips: the size code, or the length and width in tenths of a millimetre.
QSizeF pageTwips(qint32 sizeCode, qint32 length, qint32 width, qint32 orientation) {
    // A4 is 2100 by 2970 tenths of a millimetre: 2100 * 1440 / 254 = 11905.5 and 2970 * 1440 / 254
    // = 16837.8, so the page is 11906 by 16838 twips.
    QSizeF tenths = QPageSize(pageSizeOfCode(sizeCode)).size(QPageSize::Millimeter) * 10.0;
    // A custom size counts only when both measures are positive; one alone leaves the size code in
    // force.
    if (length > 0 && width > 0) {
        tenths = QSizeF(width, length);
    }
    // The swap applies to a custom size too, so its length and width are meant for the upright
    // sheet.
    if (orientation == kLandscape) {
        tenths.transpose();
    }
    const QSizeF twips = tenths * kTwipsPerInch / kTenthsOfMillimetrePerInch;
    return {std::round(twips.width()), std::round(twips.height())};
}

QColor colourOf(qint32 red, qint32 green, qint32 blue) {
    // QColor treats a component outside 0 to 255 as an invalid colour, so each is clamped: 300,
    // -5, 10 becomes 255, 0, 10.
    return QColor(std::clamp(red, 0, 255), std::clamp(green, 0, 255), std::clamp(blue, 0, 255));
}

}  // namespace

// The state behind one handle, from the init call until GxEndPrn or GxAbortPrn. Keep stream
// declared after output: members are destroyed in reverse order, so the PDF writer closes before
// the pending file goes.
struct QtReportLibrary::Job {
    qint32 dest = kToScreen;
    QString file;
    QString printer;
    qint32 copies = 1;
    bool textJob = false;
    int columns = kDefaultGridColumns;
    int lines = kDefaultGridLines;
    ReportDocument document;
    // Filled between GxStartPg and GxEndPg; the drawing calls fail while it is empty.
    std::optional<ReportPage> openPage;
    bool ended = false;
    // A file job's file, written beside its place until the document has ended well.
    std::unique_ptr<PendingFile> output;
    // A PDF or printer job paints its pages as they end; it lets go of the file first.
    std::unique_ptr<PageStream> stream;
};

namespace {

bool streamsPages(const QtReportLibrary::Job& job) {
    // Text jobs are collected because writeText and onGrid take a complete document, and screen
    // jobs because the viewer does.
    return !job.textJob && (job.dest == kToFile || job.dest == kToPrinter);
}

// An ended page goes to the job's stream, or is kept until the document ends.
void keepPage(QtReportLibrary::Job& job, ReportPage page) {
    if (!streamsPages(job)) {
        job.document.pages.push_back(std::move(page));
        return;
    }
    // The stream is made with the first ended page, so a graphic job that ends without pages never
    // has one, and deliver must handle that case itself.
    if (!job.stream) {
        job.stream = job.dest == kToFile ? PageStream::toPdf(job.output->path(), job.document.name,
                                                             job.document.pageSize)
                                         : PageStream::toPrinter(job.printer, job.document.name,
                                                                 job.copies, job.document.pageSize);
    }
    // A refused page isn't reported here and GxEndPg still answers kDone; the stream remembers the
    // failure and GxEndDoc returns it.
    job.stream->add(page);
}

}  // namespace

QtReportLibrary::QtReportLibrary() = default;
QtReportLibrary::~QtReportLibrary() = default;

QtReportLibrary::Job* QtReportLibrary::jobOf(qint32 handle) {
    const auto found = jobs_.find(handle);
    // The pointer stays good until the handle is erased, as the map holds each job through its own
    // unique_ptr.
    return found == jobs_.end() ? nullptr : found->second.get();
}

// Every refusal comes before the outputs are set, so a failed init leaves handle, px and py
// untouched and no job behind.
qint32 QtReportLibrary::open(std::unique_ptr<Job> job, qint32& handle, qint32& px, qint32& py) {
    if (job->dest == kToPrinter) {
        // The call's own printer name goes first, then the one GxPrnCfg read, then the system's
        // default printer.
        const QString name = job->printer.isEmpty() ? configuredPrinter_ : job->printer;
        const QPrinterInfo found =
            name.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(name);
        if (found.isNull()) {
            return kFailed;
        }
        // The resolved name is stored, so the pages later go to the printer chosen now even if the
        // default changes meanwhile.
        job->printer = found.printerName();
    } else if (job->dest == kToFile) {
        if (job->file.trimmed().isEmpty()) {
            return kFailed;
        }
        job->output = std::make_unique<PendingFile>(toHostPath(job->file));
        // A file that can't be reserved fails the init call, before any page is drawn.
        if (!job->output->reserve()) {
            return kFailed;
        }
    } else if (job->dest != kToScreen) {
        return kFailed;
    }
    // Handles start at 1 and count up, so the handle of an erased job isn't given out again.
    handle = ++lastHandle_;
    px = qRound(job->document.pageSize.width());
    py = qRound(job->document.pageSize.height());
    // A text job's caller works in cells, so it gets the grid size, 80 by 66 by default, instead
    // of twips.
    if (job->textJob) {
        px = job->columns;
        py = job->lines;
    }
    jobs_[handle] = std::move(job);
    return kDone;
}

qint32 QtReportLibrary::GxPrInit(qint32& handle, qint32 dest, qint32& px, qint32& py,
                                 qint32 /*reserved*/, const QString& file, const QString& /*form*/,
                                 const QString& printer, qint32 /*mode*/, qint32 orientation,
                                 qint32 paperSize, qint32 paperLength, qint32 paperWidth,
                                 qint32 /*scale*/, qint32 copies, qint32 /*defaultSource*/,
                                 qint32 /*quality*/, qint32 /*colour*/, qint32 /*duplex*/) {
    auto job = std::make_unique<Job>();
    job->dest = dest;
    job->file = file;
    job->printer = printer.trimmed();
    // Zero or a negative number of copies prints one.
    job->copies = std::max(copies, 1);
    job->document.pageSize = pageTwips(paperSize, paperLength, paperWidth, orientation);
    return open(std::move(job), handle, px, py);
}

qint32 QtReportLibrary::GxPrTextInit(qint32& handle, qint32 dest, qint32& px, qint32& py,
                                     const QString& file, const QString& /*form*/,
                                     const QString& printer, qint32 /*mode*/, qint32 paperLength,
                                     qint32 paperWidth, qint32 gridX, qint32 /*gridY*/,
                                     qint32 lines) {
    auto job = std::make_unique<Job>();
    job->dest = dest;
    job->file = file;
    job->printer = printer.trimmed();
    job->textJob = true;
    // Values of zero or less take the defaults, which also keeps onGrid from dividing by zero.
    job->columns = gridX > 0 ? gridX : kDefaultGridColumns;
    job->lines = lines > 0 ? lines : kDefaultGridLines;
    // Size code 0 means A4 unless both paper measures are given, and orientation 1 leaves the
    // sheet upright.
    job->document.pageSize = pageTwips(0, paperLength, paperWidth, 1);
    return open(std::move(job), handle, px, py);
}

qint32 QtReportLibrary::GxStartPg(qint32 handle, qint32 /*reserved*/) {
    Job* job = jobOf(handle);
    if (job == nullptr || job->ended) {
        return kFailed;
    }
    // A page the caller left open is ended first, so its items aren't lost.
    if (job->openPage) {
        keepPage(*job, std::move(*job->openPage));
    }
    job->openPage.emplace();
    return kDone;
}

qint32 QtReportLibrary::GxEndPg(qint32 handle, qint32 /*reserved*/) {
    Job* job = jobOf(handle);
    if (job == nullptr || !job->openPage) {
        return kFailed;
    }
    keepPage(*job, std::move(*job->openPage));
    // Moving the page out leaves the optional filled; only the reset makes drawing calls fail
    // until the next GxStartPg.
    job->openPage.reset();
    return kDone;
}

qint32 QtReportLibrary::GxEndDoc(qint32 handle, qint32 /*reserved*/) {
    Job* job = jobOf(handle);
    if (job == nullptr || job->ended) {
        return kFailed;
    }
    // Delivery sees ended pages only, so an open one has to be closed first.
    if (job->openPage) {
        GxEndPg(handle, 0);
    }
    // Set before delivery, so a delivery that fails is not tried again by GxEndPrn.
    job->ended = true;
    return deliver(*job) ? kDone : kFailed;
}

qint32 QtReportLibrary::GxEndPrn(qint32 handle, qint32 /*reserved*/) {
    Job* job = jobOf(handle);
    if (job == nullptr) {
        return kFailed;
    }
    // Ends the document for a caller that hasn't. After GxEndDoc the answer is kDone whatever the
    // delivery gave, since that call has already returned its result.
    const qint32 result = job->ended ? kDone : GxEndDoc(handle, 0);
    jobs_.erase(handle);
    return result;
}

qint32 QtReportLibrary::GxAbortPrn(qint32 handle) {
    // Erasing a job before GxEndDoc discards its collected pages, and its file is not put in
    // place.
    return jobs_.erase(handle) == 1 ? kDone : kFailed;
}

namespace {

// A text job's page as plain text: each text at its line and column.
QStringList textLines(const ReportPage& page) {
    QStringList lines;
    for (const ReportItem& item : page.items) {
        const auto* text = std::get_if<ReportText>(&item);
        // Lines, rectangles and pictures have no plain-text form and are left out.
        if (text == nullptr) {
            continue;
        }
        // In a text job the box holds cells, not twips: top is the line and left the column, both
        // from 0, with negative values moved to 0.
        const int line = std::max(text->box.top(), 0);
        const int column = std::max(text->box.left(), 0);
        // Rows are added only as far as a text needs them, so a page ends at its lowest text and
        // isn't filled up to the job's line count.
        while (lines.size() <= line) {
            lines.append(QString());
        }
        QString& row = lines[line];
        if (row.size() < column) {
            row += QString(column - row.size(), QLatin1Char(' '));
        }
        // The text overwrites the cells it covers and keeps the rest: "XY" at column 2 of "abcdef"
        // gives "abXYef".
        row = row.left(column) + text->text + row.mid(column + text->text.size());
    }
    return lines;
}

bool writeText(const ReportDocument& document, const QString& hostPath) {
    QFile file(hostPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    QByteArray bytes;
    for (std::size_t index = 0; index < document.pages.size(); ++index) {
        // The form feed stands between pages, so none follows the last one.
        if (index > 0) {
            bytes += '\f';
        }
        for (const QString& line : textLines(document.pages[index])) {
            bytes += toAnsi(line) + QByteArrayLiteral("\r\n");
        }
    }
    // A write that takes fewer bytes than given counts as failed, and putInPlace then leaves the
    // file out of its place.
    return file.write(bytes) == bytes.size();
}

// A text job's cells as twips of its page: a fixed-pitch font sized to the grid.
ReportDocument onGrid(const ReportDocument& document, int columns, int lines) {
    // The cells are converted on a copy; the job's own document keeps its grid positions.
    ReportDocument drawn = document;
    const double cellWidth = document.pageSize.width() / columns;
    const double cellHeight = document.pageSize.height() / lines;
    const QString family = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    for (ReportPage& page : drawn.pages) {
        for (ReportItem& item : page.items) {
            if (auto* text = std::get_if<ReportText>(&item)) {
                text->box = QRect(qRound(text->box.left() * cellWidth),
                                  qRound(text->box.top() * cellHeight),
                                  qRound(cellWidth * std::max<qsizetype>(text->text.size(), 1)),
                                  qRound(cellHeight));
                text->fontName = family;
                // Four fifths of the cell height leaves room between lines: 255.1 / 20 * 0.8 =
                // 10.2, so 10 points. Very small cells still get 1 point.
                text->fontSize = std::max(1, qRound(cellHeight / kTwipsPerPoint * 0.8));
                text->alignment = 0;
            }
        }
    }
    return drawn;
}

bool print(const ReportDocument& document, const QString& printerName, int copies) {
    QPrinter printer(QPrinterInfo::printerInfo(printerName), QPrinter::HighResolution);
    printer.setDocName(document.name);
    printer.setCopyCount(copies);
    printer.setPageSize(QPageSize(document.pageSize / kTwipsPerInch, QPageSize::Inch));
    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    paintReportPages(painter, document, &printer);
    return painter.end();
}

// A file job's file takes its place once written whole.
bool putInPlace(QtReportLibrary::Job& job, bool written) {
    // The stream is destroyed first, so its PDF writer no longer holds the file when it is moved.
    job.stream.reset();
    // An empty answer from the pending file means success. After a failed write it isn't asked at
    // all.
    return written && job.output->putInPlace().isEmpty();
}

}  // namespace

bool QtReportLibrary::deliver(Job& job) {
    // The pages are already painted by now, so only closing the document is left.
    if (job.stream) {
        const bool finished = job.stream->finish();
        return job.dest == kToFile ? putInPlace(job, finished) : finished;
    }
    if (job.dest == kToFile && job.textJob) {
        return putInPlace(job, writeText(job.document, job.output->path()));
    }
    // The document has ended: its pages move on to their destination.
    ReportDocument document =
        job.textJob ? onGrid(job.document, job.columns, job.lines) : std::move(job.document);
    // Graphic file and printer jobs come this far only when they ended without pages, as a first
    // page would have made a stream. Text jobs for the printer arrive here with their grid turned
    // into twips.
    switch (job.dest) {
        case kToFile:
            return putInPlace(job, writeReportPdf(document, job.output->path()));
        case kToPrinter:
            return print(document, job.printer, job.copies);
        default: {
            // The job keeps no pointer to the viewer, so the window stays after GxEndPrn erases
            // the job; later calls find it through openViewers. The language is read only here, so
            // GxRVSetLanguage affects viewers made after it.
            auto* viewer =
                new ReportViewer(std::move(document), language_.startsWith(QLatin1String("pt")));
            // Set before the window is shown, because Qt hides a visible window when its flags
            // change.
            viewer->setWindowFlag(Qt::WindowStaysOnTopHint, onTop_);
            if (maximize_) {
                viewer->showMaximized();
            } else {
                viewer->show();
            }
            return true;
        }
    }
}

qint32 QtReportLibrary::GxDwText(qint32 handle, const QString& text, qint32 left, qint32 top,
                                 qint32 right, qint32 bottom, const QString& fontName,
                                 qint32 fontSize, qint32 alignment, qint32 bold, qint32 italic,
                                 qint32 underline, qint32 strikeOut, qint32 /*pen*/, qint32 red,
                                 qint32 green, qint32 blue, qint32 backgroundMode,
                                 qint32 backgroundRed, qint32 backgroundGreen,
                                 qint32 backgroundBlue) {
    Job* job = jobOf(handle);
    if (job == nullptr || !job->openPage) {
        return kFailed;
    }
    ReportText item;
    item.text = text;
    // A text job uses only left and top, as a cell; the 1 by 1 box is a placeholder until onGrid
    // works out the real one from the text's length.
    item.box = job->textJob ? QRect(left, top, 1, 1) : boxOf(left, top, right, bottom);
    item.fontName = fontName.trimmed();
    item.fontSize = fontSize;
    item.alignment = alignment;
    item.bold = bold != 0;
    item.italic = italic != 0;
    item.underline = underline != 0;
    item.strikeOut = strikeOut != 0;
    item.colour = colourOf(red, green, blue);
    // Background mode 2 paints the background behind the text; other values leave it transparent.
    item.opaque = backgroundMode == 2;
    item.background = colourOf(backgroundRed, backgroundGreen, backgroundBlue);
    job->openPage->items.emplace_back(std::move(item));
    return kDone;
}

qint32 QtReportLibrary::GxDwRect(qint32 handle, qint32 left, qint32 top, qint32 right,
                                 qint32 bottom, qint32 pen, qint32 lineRed, qint32 lineGreen,
                                 qint32 lineBlue, qint32 backgroundMode, qint32 fillRed,
                                 qint32 fillGreen, qint32 fillBlue) {
    Job* job = jobOf(handle);
    if (job == nullptr || !job->openPage) {
        return kFailed;
    }
    // As for texts, only background mode 2 marks the rectangle as filled. A negative pen is raised
    // to 0.
    job->openPage->items.emplace_back(ReportRectangle{
        boxOf(left, top, right, bottom), std::max(pen, 0), colourOf(lineRed, lineGreen, lineBlue),
        backgroundMode == 2, colourOf(fillRed, fillGreen, fillBlue)});
    return kDone;
}

qint32 QtReportLibrary::GxDwLine(qint32 handle, qint32 left, qint32 top, qint32 right,
                                 qint32 bottom, qint32 pen, qint32 red, qint32 green, qint32 blue) {
    Job* job = jobOf(handle);
    if (job == nullptr || !job->openPage) {
        return kFailed;
    }
    // The end points are kept as given rather than passed through boxOf, so a line may run upwards
    // or to the left.
    job->openPage->items.emplace_back(
        ReportLine{QLine(left, top, right, bottom), std::max(pen, 0), colourOf(red, green, blue)});
    return kDone;
}

qint32 QtReportLibrary::GxDwBMap(qint32 handle, const QString& file, qint32 left, qint32 top,
                                 qint32 right, qint32 bottom) {
    Job* job = jobOf(handle);
    if (job == nullptr || !job->openPage) {
        return kFailed;
    }
    QImageReader reader(toHostPath(file));
    // The image is decoded during the call, so the page no longer depends on the file afterwards.
    // An unreadable file adds no item.
    const QImage image = reader.read();
    if (image.isNull()) {
        return kFailed;
    }
    job->openPage->items.emplace_back(ReportPicture{image, boxOf(left, top, right, bottom)});
    return kDone;
}

qint32 QtReportLibrary::GxPrnCmd(qint32 handle, const QString& /*command*/) {
    // Qt's print jobs take pages, not printer commands: accepted for a printer job only.
    Job* job = jobOf(handle);
    return job != nullptr && job->dest == kToPrinter ? kDone : kFailed;
}

qint32 QtReportLibrary::GxSetDocName(qint32 handle, const QString& name) {
    Job* job = jobOf(handle);
    if (job == nullptr) {
        return kFailed;
    }
    // For a graphic PDF or printer job the name must come before the first page ends, as the
    // stream takes it when it is made.
    job->document.name = name;
    return kDone;
}

qint32 QtReportLibrary::GxSetDocFormat(qint32 handle, const QString& format) {
    // PDF is the one format a file job writes: there is nothing to keep but the answer.
    const QString chosen = format.trimmed();
    // Blank passes as well as PDF in any case, so " pdf " is accepted and "RTF" is refused.
    const bool known =
        chosen.isEmpty() || chosen.compare(QLatin1String("PDF"), Qt::CaseInsensitive) == 0;
    return jobOf(handle) != nullptr && known ? kDone : kFailed;
}

qint32 QtReportLibrary::GxRVSetLanguage(const QString& language) {
    language_ = language;
    return kDone;
}

qint32 QtReportLibrary::GxPrnCfg(const QString& iniFile) {
    // A bare file name is looked up in the program's folder; a name with either slash is taken as
    // a path.
    const bool besideProgram =
        !iniFile.contains(QLatin1Char('\\')) && !iniFile.contains(QLatin1Char('/'));
    const QString hostFile = toHostPath(
        besideProgram ? platformSettings().environment.programFolder() + QLatin1Char('/') + iniFile
                      : iniFile);
    // When the file is missing, the printer name read earlier stays in force.
    if (!QFile::exists(hostFile)) {
        return kFailed;
    }
    // An empty name replaces the earlier one too, and open then falls back to the default printer.
    configuredPrinter_ =
        readProfileString(hostFile, QStringLiteral("Printer"), QStringLiteral("Name"), {})
            .trimmed();
    return kDone;
}

qint32 QtReportLibrary::GxRptWndMaximize() {
    // Remembered for viewers still to come, then applied to those already open.
    maximize_ = true;
    for (ReportViewer* viewer : ReportViewer::openViewers()) {
        viewer->showMaximized();
    }
    return kDone;
}

qint32 QtReportLibrary::GxRptWndOnTop() {
    onTop_ = true;
    for (ReportViewer* viewer : ReportViewer::openViewers()) {
        viewer->setWindowFlag(Qt::WindowStaysOnTopHint, true);
        // Changing a window flag hides a visible window in Qt, so it has to be shown again.
        viewer->show();
    }
    return kDone;
}

qint32 QtReportLibrary::GxIsAlive() {
    // Counts open viewer windows, not jobs, so printing or writing a file doesn't raise it.
    return ReportViewer::openCount();
}

ReportLibrary& reportLibrary() {
    // Built on the first call and kept until the program ends, so handles and settings are common
    // to all callers.
    static QtReportLibrary library;
    return library;
}

}  // namespace nuvrel
