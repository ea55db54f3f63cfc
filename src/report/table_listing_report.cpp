/*
 * Puts the parameter tables' listing out to the screen, a printer, a PDF or an HTML page.
 * readTableListing feeds a ListingLayout, which works through a ListingCanvas in twips, so the
 * routes share the arrangement and differ in the canvas: DrawnListing draws into a report job,
 * HtmlListing writes spans into a page file. Each route opens its output before building the
 * layout. If reading or laying out throws, the route drops what it began and lets the exception go
 * on; output failures come back as the result.
 */
#include "report/table_listing_report.h"

#include <QDate>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <cmath>

#include "platform/host_path.h"
#include "platform/pending_file.h"
#include "report/draw_destination.h"
#include "report/draw_surface.h"
#include "report/gx_font.h"
#include "report/gx_html.h"
#include "report/gx_rview.h"
#include "report/gx_shapes.h"
#include "report/gx_text.h"
#include "report/listing_layout.h"
#include "runtime/string_functions.h"
#include "transfer/table_listing.h"

namespace nuvrel {

namespace {

const QString kDocumentName = QStringLiteral("Tabelas de parâmetros");
// The drawing functions' destination for the report's pages.
const QString kReportPages = QStringLiteral("GXRVIEW");
const QString kFontName = QStringLiteral("Arial");
constexpr double kTwipsPerHtmlPixel = 15;
constexpr qint32 kToScreen = 0;
constexpr qint32 kToPrinter = 1;
constexpr qint32 kToFile = 2;
constexpr qint32 kA4 = 9;
constexpr qint32 kPortrait = 1;

// The size is in points. htmlId is the link between a style declared by writeHtmlStyles and the
// spans that HtmlListing::text writes.
struct ListingFont {
    QString name;
    float size;
    bool bold;
    const char* htmlId;
};

// Both canvases and the HTML styles take their fonts from here, so a change reaches the measuring
// and the output together.
ListingFont fontOf(ListingStyle style) {
    switch (style) {
        case ListingStyle::Title:
            return {kFontName, 14, true, "T"};
        case ListingStyle::Heading:
            return {kFontName, 10, true, "H"};
        case ListingStyle::PageLine:
            return {kFontName, 8, false, "P"};
        case ListingStyle::Row:
        default:
            return {kFontName, 10, false, "R"};
    }
}

QString today() {
    return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// The listing on a report's pages, drawn with the drawing functions.
class DrawnListing final : public ListingCanvas {
public:
    explicit DrawnListing(GXRView& view) : view_(view) {
        QString name;
        float size = 0;
        bool bold = false;
        bool italic = false;
        GxSetFont(kReportPages, true, name, size, bold, italic, false, false, 0, 0, 0);
    }

    // The number is not needed: coordinates start afresh on each page of the job.
    void startPage(int /*number*/) override { view_.GXNewPage(); }

    void text(ListingStyle style, double left, double top, double width,
              const QString& text) override {
        useFont(style);
        GxPrintTextAt(kReportPages, 0, 0, text, kAlignLeft, left, top, width, 0);
    }

    void rule(double left, double top, double right) override {
        // Both ends have the same top, which makes the line horizontal.
        GxDrawShape(kReportPages, 0, 1, kFillTransparent, 0, left, top, right, top, 0, false,
                    false);
    }

    double widthOf(ListingStyle style, const QString& text) override {
        // The surface measures in its current font, so the style has to be set before the width is
        // asked for.
        useFont(style);
        return drawSurfaceFor(kReportPages).textWidth(text);
    }

    // Takes one line's worth off the front of the text until nothing remains. A paragraph that is
    // empty after trimming gives no lines at all. Each pass must use up some text for the loop to
    // end, hence the way out when the split returns an empty line.
    QStringList linesOf(ListingStyle style, const QString& paragraph, double width) override {
        useFont(style);
        QStringList lines;
        QString remaining = trimmedSpaces(paragraph);
        while (!remaining.isEmpty()) {
            QString line;
            QString rest;
            GxSplitTextLine(kReportPages, remaining, width, line, rest);
            if (line.isEmpty()) {
                // Not even a letter fits: the text goes on one line rather than nowhere.
                lines.append(remaining);
                break;
            }
            lines.append(line);
            remaining = rest;
        }
        return lines;
    }

private:
    void useFont(ListingStyle style) {
        // A reference, so that a face name replaced by GxSetFont stays in fonts_ for the next
        // call.
        ListingFont& font = fonts_[static_cast<int>(style)];
        bool italic = false;
        // A face this machine lacks is replaced by the one it uses, once.
        GxSetFont(kReportPages, false, font.name, font.size, font.bold, italic, false, false, 0,
                  0xFFFFFF, kFillTransparent);
    }

    GXRView& view_;
    // useFont indexes this array by the style's numeric value, so the order here has to follow the
    // order of the values in ListingStyle.
    ListingFont fonts_[4] = {fontOf(ListingStyle::Title), fontOf(ListingStyle::Heading),
                             fontOf(ListingStyle::Row), fontOf(ListingStyle::PageLine)};
};

// The listing as one HTML page: the report's pages one below the other. A browser shows each
// line whole, so a paragraph stays one line.
class HtmlListing final : public ListingCanvas {
public:
    explicit HtmlListing(double pageHeight) : pageHeight_(pageHeight) {}

    // Pages count from 1. With a height of 16838 twips page 3 starts at 33676 twips, or 2245
    // pixels. The layout must start a page before its texts, which take their offset from
    // pageTop_.
    void startPage(int number) override { pageTop_ = pixelsOf((number - 1) * pageHeight_); }

    void text(ListingStyle style, double left, double top, double /*width*/,
              const QString& text) override {
        // The top stays relative to its own page, with the page's offset passed apart; 1440 twips
        // from the left become 96 pixels.
        GxHtmlSpan({}, QLatin1String(fontOf(style).htmlId), pageTop_, {}, text, {}, pixelsOf(left),
                   pixelsOf(top), {}, {}, {}, 0);
    }

    void rule(double /*left*/, double /*top*/, double /*right*/) override {
        // The page holds texts only; the headings stand out by their style.
    }

    // There is no report job on this route, so the text is measured with a QFont of its own. A
    // 10-point font is set at 200 pixels and its widths come out in twips, as the layout expects.
    double widthOf(ListingStyle style, const QString& text) override {
        const ListingFont font = fontOf(style);
        QFont measured(font.name);
        // At 20 pixels a point, a pixel is a twip.
        measured.setPixelSize(qRound(font.size * kTwipsPerPoint));
        measured.setBold(font.bold);
        return QFontMetricsF(measured).horizontalAdvance(text);
    }

    QStringList linesOf(ListingStyle /*style*/, const QString& paragraph,
                        double /*width*/) override {
        return {paragraph};
    }

private:
    static constexpr double kTwipsPerPoint = 20;

    // Whole pixels of a 96-dpi page.
    static double pixelsOf(double twips) { return std::round(twips / kTwipsPerHtmlPixel); }

    double pageHeight_;
    double pageTop_ = 0;
};

// The failure carries a path only when a file was the destination; for the screen and the printer
// it stays empty.
Failure outputFailure(const QString& message, const QString& file = {}) {
    return Failure(Failure::Kind::File, message, file.isEmpty() ? QString() : toHostPath(file));
}

Expected<void> drawListing(qint32 dest, const QString& file) {
    GXRView& view = gxRView();
    GxRptConfig();  // the printer GXPRN.INI names, when it names one
    QString language = QStringLiteral("pt");
    GxRptLanguage(language);
    qint32 width = 0;
    qint32 height = 0;
    // No printer is named here, so GxRptConfig has to run first for its setting to count. The call
    // also fills in width and height, which the layout needs. On failure no job is open and there
    // is nothing to abort.
    if (view.GXPrintInit(dest, width, height, file, QString(), QString(), 0, kPortrait, kA4, 0, 0,
                         100, 1, 0, 0, 0, 0) != 1) {
        return outputFailure(dest == kToPrinter ? QStringLiteral("Nenhuma impressora disponível.")
                             : dest == kToFile
                                 ? QStringLiteral("O arquivo %1 não pôde ser gravado.").arg(file)
                                 : QStringLiteral("O relatório não pôde começar."),
                             file);
    }
    // The canvas and layout live only inside this block, so they are gone before the job is ended
    // or aborted.
    try {
        view.GXSetDocName(kDocumentName);
        DrawnListing canvas(view);
        ListingLayout layout(canvas, QSizeF(width, height), today());
        readTableListing(layout);
    } catch (...) {
        // Half a listing reaches no destination.
        view.GXAbortPrinter();
        throw;
    }
    // The canvas only starts pages, so the last one is closed here, before the document.
    view.GXEndPage();
    // The answer is kept because GXEndPrinter has to run whether or not the document ended well.
    const bool ended = view.GXEndDocument() == 1;
    view.GXEndPrinter();
    if (!ended) {
        return outputFailure(dest == kToFile
                                 ? QStringLiteral("O arquivo %1 não pôde ser gravado.").arg(file)
                                 : QStringLiteral("O relatório não pôde ser impresso."),
                             file);
    }
    return {};
}

// Has to cover every style the layout can use: spans of a style left out would refer to an id that
// was never declared.
void writeHtmlStyles() {
    for (const ListingStyle style :
         {ListingStyle::Title, ListingStyle::Heading, ListingStyle::Row, ListingStyle::PageLine}) {
        const ListingFont font = fontOf(style);
        GxHtmlStyle(QLatin1String(font.htmlId), font.name, font.size, font.bold, false, false,
                    false, QStringLiteral("000000"), QStringLiteral("FFFFFF"));
    }
}

// Builds the page in a temporary file and moves it to its place at the end, so a failure on the
// way leaves the existing file alone. The GxHtmlFrame calls go in order: styles between 0 and 1,
// texts between 1 and 2.
Expected<void> writeListingHtml(const QString& file) {
    setHtmlReuse(false);
    if (GxHtmlOpen() == 0) {
        return outputFailure(QStringLiteral("O arquivo temporário da página não pôde ser criado."));
    }
    // Taken while the page is open, since the path is still needed after GxHtmlClose to move or
    // remove the file.
    const QString page = toHostPath(htmlFileName());
    // A4 in twips, 210 x 297 mm at 1440 to the inch; no printer is there to give a page size.
    const QSizeF a4(11906, 16838);
    try {
        GxHtmlFrame(0);
        writeHtmlStyles();
        GxHtmlFrame(1, kDocumentName);
        HtmlListing canvas(a4.height());
        ListingLayout layout(canvas, a4, today());
        readTableListing(layout);
        GxHtmlFrame(2);
        GxHtmlClose();
    } catch (...) {
        // Closed before it is removed, because Windows does not delete a file that is still open.
        GxHtmlClose();
        QFile::remove(page);
        throw;
    }
    // The page takes the old one's place in one step, once on the disk beside it.
    PendingFile pending(toHostPath(file));
    // putInPlace runs only if the rename worked, and a non-empty answer from it counts as a
    // failure. Removing page afterwards does no harm when the rename has already moved it.
    if (!QFile::rename(page, pending.path()) || !pending.putInPlace().isEmpty()) {
        QFile::remove(page);
        return outputFailure(QStringLiteral("O arquivo %1 não pôde ser gravado.").arg(file), file);
    }
    return {};
}

}  // namespace

// The file name matters for HTML and PDF only; the printer and the screen are given an empty one.
// A target outside the listed values goes to the screen.
Expected<void> putOutTableListing(ListingTarget target, const QString& file) {
    switch (target) {
        case ListingTarget::Html:
            return writeListingHtml(file);
        case ListingTarget::Pdf:
            return drawListing(kToFile, file);
        case ListingTarget::Printer:
            return drawListing(kToPrinter, QString());
        case ListingTarget::Screen:
        default:
            return drawListing(kToScreen, QString());
    }
}

}  // namespace nuvrel
