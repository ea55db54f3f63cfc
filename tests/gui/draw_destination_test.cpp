/*
 * Prints through the functions that take a destination by name and reads the text back from the
 * PDF produced. PRN leads to the current printer, other names to the page of the shared report.
 * Both are objects shared by the program, and their PDF is read only after the document has been
 * ended.
 */
#include "report/draw_destination.h"

#include <gtest/gtest.h>

#include <QPrinter>
#include <QTemporaryDir>

#include "gui/pdf_text.h"
#include "report/draw_surface.h"
#include "report/gx_rview.h"
#include "report/gx_shapes.h"
#include "report/gx_text.h"
#include "report/qt_report_library.h"

namespace nuvrel {
namespace {

TEST(DrawDestinationTest, PrnDrawsOnTheCurrentPrinter) {
    QTemporaryDir folder;
    const QString pdf = folder.filePath("printer.pdf");
    QPrinter& printer = currentPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    GxPrintTextAt("prn", 0, 0, "Impresso na impressora", kAlignLeft, 1440, 1440, 6000, 300);
    GxDrawShape("PRN", 0, 1, 0, 0, 1440, 1800, 7000, 1800, 0, false, false);
    ASSERT_TRUE(newPrinterPage());
    GxPrintTextAt("PRN", 0, 0, "Segunda folha", kAlignLeft, 1440, 1440, 6000, 300);
    ASSERT_TRUE(endPrinterDocument());
    // The printer outlives this test, so its file name and format are put back for later users.
    printer.setOutputFileName({});
    printer.setOutputFormat(QPrinter::NativeFormat);

    const QStringList pages = pdfText(pdf).split('\f', Qt::SkipEmptyParts);
    // Stops here if the second page is missing, before pages[1] is read.
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains("Impresso na impressora")) << pages[0].toStdString();
    EXPECT_TRUE(pages[1].contains("Segunda folha")) << pages[1].toStdString();
}

TEST(DrawDestinationTest, AnyOtherDestinationDrawsOnTheSharedReportsPage) {
    QTemporaryDir folder;
    const QString pdf = folder.filePath("preview.pdf");
    GXRView& view = gxRView();
    qint32 px = 0;
    qint32 py = 0;
    // Has to succeed before a page is begun. The px it brings back is the right edge between which
    // and 0 the text below is centred.
    ASSERT_EQ(view.GXPrintInit(2, px, py, pdf, "", "", 0, 1, 9, 0, 0, 100, 1, 0, 0, 0, 0), 1);
    view.GXNewPage();
    GxPrintTextAt("Preview", 0, 0, "Na superfície do relatório", kAlignCentre, 0, 1440, px, 300);
    GxDrawShape("Preview", 0, 1, 0, 0xC0C0C0, 1440, 2000, 8000, 2600, 0, true, false);
    view.GXEndPage();
    view.GXEndDocument();
    ASSERT_EQ(view.GXEndPrinter(), 1);

    EXPECT_TRUE(pdfText(pdf).contains("Na superfície do relatório"));
}

TEST(DrawDestinationTest, PrnIsThePrinterWhateverItsCase) {
    EXPECT_TRUE(isPrinterDestination("prn"));
    EXPECT_TRUE(drawSurfaceFor("Prn").isPrinter());
    EXPECT_FALSE(drawSurfaceFor("PRNX").isPrinter());
    // Compares addresses: different names share one surface, not two equal ones.
    EXPECT_EQ(&drawSurfaceFor("viewer"), &drawSurfaceFor("other"));
}

}  // namespace
}  // namespace nuvrel
