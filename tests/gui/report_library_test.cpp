/*
 * Runs the report library for real, mostly through GXRView, and checks the PDF files, text files
 * and viewer windows it produces. A job goes from its init call through pages and drawing calls to
 * GXEndPrinter or GXAbortPrinter, and the tests read the result back afterwards. Destination 2
 * writes a file and 0 opens the viewer. Jobs write into a temporary folder, and PDF text is
 * extracted by the external pdftotext program, which must be installed.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>

#include "report/gx_rview.h"
#include "report/qt_report_library.h"
#include "report/report_viewer.h"
#include "shell/gx_disp.h"
#include "support/recording_services.h"

namespace nuvrel {
namespace {

QString pdfText(const QString& path) {
    QProcess reader;
    // The final "-" sends the text to standard output. A reader that cannot start, hangs or fails
    // yields a marked text with its error output, so the failing assertion shows the cause.
    reader.start("pdftotext", {"-layout", path, "-"});
    if (!reader.waitForFinished(30000) || reader.exitCode() != 0) {
        return "<pdftotext failed: " + QString::fromLocal8Bit(reader.readAllStandardError()) + ">";
    }
    return QString::fromUtf8(reader.readAllStandardOutput());
}

// Two pages: a title, a framed box, a line and a picture on the first, a long text on the second.
qint32 drawSample(GXRView& view, qint32 dest, const QString& file, const QString& picture) {
    qint32 px = 0;
    qint32 py = 0;
    if (view.GXPrintInit(dest, px, py, file, "", "", 0, 1, 9, 0, 0, 100, 1, 0, 0, 0, 0) != 1) {
        return 0;
    }
    // Sizes come back in twips, 1440 to the inch: 210 / 25.4 × 1440 = 11905.5, rounded to 11906,
    // and 297 mm gives 16838.
    EXPECT_EQ(px, 11906) << "A4 is 210 mm wide";
    EXPECT_EQ(py, 16838);
    view.GXSetDocName("Amostra");
    view.GXAttris("Sans", 14, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0);
    view.GXNewPage();
    view.GXDrawText("Relatório de parâmetros", 1440, 1440, 10000, 2000, 0);
    view.GxDrawRect(1440, 2200, 10000, 4000, 1, 0, 0, 0, 2, 230, 230, 230);
    view.GxDrawLine(1440, 4200, 10000, 4200, 2, 0, 0, 255);
    if (!picture.isEmpty()) {
        EXPECT_EQ(view.GxDrawBitmap(picture, 1440, 4400, 2880, 5840), 1);
    }
    view.GXNewPage();
    view.GXAttris("Sans", 10, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0);
    view.GXDrawTextL(
        "Segunda página com um texto longo que quebra em várias linhas dentro da caixa", 1440, 1440,
        4000, 6000, 0);
    view.GXEndPage();
    view.GXEndDocument();
    // A result of 1 therefore means that the job both started and ended well.
    return view.GXEndPrinter();
}

class ReportLibraryTest : public ::testing::Test {
protected:
    QtReportLibrary library_;
    // Initialised from library_, which must stay declared before it.
    GXRView view_{library_};
    QTemporaryDir folder_;
};

TEST_F(ReportLibraryTest, AFileJobWritesAPdfAPdfReaderReadsBack) {
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString picture = folder_.filePath("logo.png");
    ASSERT_TRUE(image.save(picture));
    const QString pdf = folder_.filePath("r.pdf");
    ASSERT_EQ(drawSample(view_, 2, pdf, picture), 1);

    const QString text = pdfText(pdf);
    // pdftotext puts a form feed after each page, so the empty part behind the last one is
    // skipped.
    const QStringList pages = text.split('\f', Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 2) << text.toStdString();
    EXPECT_TRUE(pages[0].contains("Relatório de parâmetros")) << text.toStdString();
    EXPECT_TRUE(pages[1].contains("Segunda página")) << text.toStdString();
    EXPECT_FALSE(pages[0].contains("Segunda"));
    // Exactly two pages carry visible text; the earlier check for at least two would let a surplus
    // page through.
    EXPECT_EQ(pages.filter(QRegularExpression("\\S")).size(), 2);
}

TEST_F(ReportLibraryTest, ATextJobToAFileWritesItsGridAsPlainText) {
    const QString file = folder_.filePath("r.txt");
    qint32 px = 0;
    qint32 py = 0;
    ASSERT_EQ(view_.GXPrintTextInit(2, px, py, file, "", "", 0, 0, 0, 40, 0, 20), 1);
    EXPECT_EQ(px, 40);
    EXPECT_EQ(py, 20);
    view_.GXNewPage();
    // In a text job x and y count columns and rows from 0, within the 40 by 20 grid asked for
    // above.
    view_.GXDrawText("TITULO", 2, 0, 0, 0, 0);
    view_.GXDrawText("ç", 4, 2, 0, 0, 0);
    view_.GXNewPage();
    view_.GXDrawText("FIM", 0, 1, 0, 0, 0);
    view_.GXEndPrinter();
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // TITULO in column 2 gets two spaces, row 1 stays empty, and ç in row 2 gets four. The form
    // feed parts the pages, and FIM in row 1 follows an empty row 0. Rows below the last text are
    // not written, and ç is the single byte E7, not the two bytes of UTF-8.
    EXPECT_EQ(written.readAll(), QByteArray("  TITULO\r\n\r\n    \xE7\r\n\f\r\nFIM\r\n"));
}

// A file job writes beside its target: the old file stays while the job runs and after it is
// dropped, and is replaced only when the document has ended well; no partial file is left.
TEST_F(ReportLibraryTest, AFileJobReplacesTheOldFileOnlyWhenItEndsWell) {
    const QByteArray old("the listing of yesterday");
    const auto oldFileStays = [&](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) && file.readAll() == old;
    };
    const auto partialFiles = [&] {
        // Hidden files are listed too, as a partial file whose name begins with a dot would
        // otherwise go unnoticed.
        return QDir(folder_.path()).entryList({"*.partial"}, QDir::Files | QDir::Hidden);
    };
    for (const bool textJob : {false, true}) {
        const QString target = folder_.filePath(textJob ? "r.txt" : "r.pdf");
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old);
        file.close();
        // The dropped job has to run first: it leaves the old content in place for the second
        // round, whereas a job that ends well replaces it.
        for (const bool endsWell : {false, true}) {
            qint32 px = 0;
            qint32 py = 0;
            ASSERT_EQ(textJob ? view_.GXPrintTextInit(2, px, py, target, "", "", 0, 0, 0, 40, 0, 20)
                              : view_.GXPrintInit(2, px, py, target, "", "", 0, 1, 9, 0, 0, 100, 1,
                                                  0, 0, 0, 0),
                      1);
            for (int page = 0; page < 3; ++page) {
                view_.GXNewPage();
                view_.GXDrawText(QStringLiteral("Página %1").arg(page), 1, 1, 5000, 500, 0);
            }
            EXPECT_TRUE(oldFileStays(target)) << "while the job runs";
            if (!endsWell) {
                EXPECT_EQ(view_.GXAbortPrinter(), 1);
                EXPECT_TRUE(oldFileStays(target)) << "after the job was dropped";
            } else {
                EXPECT_EQ(view_.GXEndPrinter(), 1);
                EXPECT_FALSE(oldFileStays(target));
                // Pages are numbered 0 to 2, so "Página 2" shows that the PDF holds the last page.
                EXPECT_TRUE(textJob ? QFile(target).size() > 0
                                    : pdfText(target).contains("Página 2"));
            }
            EXPECT_EQ(partialFiles(), QStringList()) << textJob << endsWell;
        }
    }
}

TEST_F(ReportLibraryTest, BadCallsAnswerFailureAndDrawNothing) {
    qint32 px = 0;
    qint32 py = 0;
    qint32 handle = 0;
    EXPECT_EQ(library_.GxStartPg(99, 0), 0) << "unknown handle";
    EXPECT_EQ(library_.GxDwLine(99, 0, 0, 1, 1, 1, 0, 0, 0), 0);
    EXPECT_EQ(library_.GxPrInit(handle, 1, px, py, 0, "", "", "no such printer", 0, 1, 9, 0, 0, 100,
                                1, 0, 0, 0, 0),
              0);
    EXPECT_EQ(
        library_.GxPrInit(handle, 5, px, py, 0, "", "", "", 0, 1, 9, 0, 0, 100, 1, 0, 0, 0, 0), 0)
        << "unknown destination";
    const QString pdf = folder_.filePath("x.pdf");
    // From here on the handle is valid, so each refusal below has its own cause: first no open
    // page, then an unknown format, then an unusable picture.
    ASSERT_EQ(
        library_.GxPrInit(handle, 2, px, py, 0, pdf, "", "", 0, 1, 9, 0, 0, 100, 1, 0, 0, 0, 0), 1);
    EXPECT_EQ(
        library_.GxDwText(handle, "x", 0, 0, 10, 10, "", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0),
        0)
        << "no page open";
    EXPECT_EQ(library_.GxEndPg(handle, 0), 0);
    EXPECT_EQ(library_.GxSetDocFormat(handle, "XLS"), 0) << "an unknown format";
    EXPECT_EQ(library_.GxSetDocFormat(handle, "pdf"), 1);
    // The page is opened before the pictures are tried, so that their failure is due to the files
    // and not to a missing page.
    ASSERT_EQ(library_.GxStartPg(handle, 0), 1);
    EXPECT_EQ(library_.GxDwBMap(handle, folder_.filePath("missing.png"), 0, 0, 10, 10), 0);
    QFile notAPicture(folder_.filePath("bad.png"));
    ASSERT_TRUE(notAPicture.open(QIODevice::WriteOnly));
    notAPicture.write("not a picture");
    notAPicture.close();
    EXPECT_EQ(library_.GxDwBMap(handle, notAPicture.fileName(), 0, 0, 10, 10), 0);
    // The refused calls did not spoil the job: it still ends well and leaves its PDF.
    EXPECT_EQ(library_.GxEndPrn(handle, 0), 1);
    EXPECT_EQ(library_.GxEndPrn(handle, 0), 0) << "the handle is gone";
    EXPECT_TRUE(QFile::exists(pdf));
}

TEST(ReportViewerPlacement, OpensWithinTheScreensAvailableArea) {
    const QSize wanted(900, 700);
    const QSize frame(8, 34);
    const struct {
        const char* what;
        QRect available;
        QRect placed;
    } cases[] = {
        {"room to spare", QRect(0, 0, 1280, 1024), QRect(186, 145, 900, 700)},
        {"a panel at the top", QRect(0, 30, 1280, 770), QRect(186, 48, 900, 700)},
        {"1280 × 800 at 192 dpi", QRect(0, 0, 640, 400), QRect(0, 0, 632, 366)},
        {"the right-hand screen", QRect(1280, 0, 1024, 768), QRect(1338, 17, 900, 700)},
    };
    for (const auto& c : cases) {
        const QRect placed = viewerPlacement(wanted, frame, c.available);
        EXPECT_EQ(placed, c.placed) << c.what;
        // The size is that of the contents without the frame, so the frame is added before testing
        // that everything fits.
        EXPECT_TRUE(c.available.contains(QRect(placed.topLeft(), placed.size() + frame))) << c.what;
    }
}

TEST_F(ReportLibraryTest, AScreenJobOpensTheViewerWhichTheProgramsEndWaitsFor) {
    ASSERT_EQ(drawSample(view_, 0, "", ""), 1);
    ASSERT_EQ(view_.IsAlive(), 1);
    ReportViewer* viewer = ReportViewer::openViewers().front();
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->windowTitle(), "Amostra");
    EXPECT_EQ(viewer->pageCount(), 2);
    // Pages count from 0, so going past the end of two pages stops at 1; the zoom is likewise held
    // at its upper limit of 4.
    viewer->goToPage(5);
    EXPECT_EQ(viewer->currentPage(), 1);
    viewer->setZoom(100);
    EXPECT_EQ(viewer->zoom(), 4.0);

    // The end of the program waits, the viewer open, until it is closed.
    class ClosingPump final : public EventPump {
    public:
        explicit ClosingPump(ReportViewer* viewer) : viewer_(viewer) {}
        void processPendingEvents() override {
            EXPECT_TRUE(viewer_->isVisible()) << "the viewer is not hidden with the windows";
            // WaitForReports returns only once the viewer is closed, so the closing has to happen
            // inside its loop. Doing it on the third run shows that the loop keeps going while the
            // viewer is open and stops right after.
            if (++runs == 3) {
                viewer_->close();
            }
        }
        // Returns at once, so the waiting loop does not sleep for input that never comes.
        void waitForInput(int) override {}
        int runs = 0;

    private:
        ReportViewer* viewer_;
    } pump(viewer);
    ScopedService<EventPump> pumpScope(pump);
    QWidget otherWindow;
    otherWindow.show();
    WaitForReports();
    EXPECT_EQ(pump.runs, 3);
    EXPECT_EQ(view_.IsAlive(), 0);
    // Waiting hides the program's other windows but leaves the viewer visible, as the pump checks
    // on each run.
    EXPECT_FALSE(otherWindow.isVisible());
}

}  // namespace
}  // namespace nuvrel
