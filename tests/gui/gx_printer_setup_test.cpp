/*
 * Checks reading printer settings from an INI file and applying them to the current printer.
 * GxPrnIniValue reads one key and falls back to a default, whose type decides how the text is
 * converted. GxPrinterSetup applies a whole section to the printer shared through
 * currentPrinter(), so settings from one call are still there at the next.
 */
#include "report/gx_printer_setup.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include "platform/runtime_error.h"
#include "report/draw_destination.h"

namespace nuvrel {
namespace {

class GxPrinterSetupTest : public ::testing::Test {
protected:
    // Rewrites the same file on each call, so an earlier path then leads to the new content. The
    // local QFile closes on return, which puts the lines on disk before the caller reads them.
    QString iniWith(const QByteArray& lines) {
        const QString path = folder_.filePath("prn.ini");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(lines);
        return path;
    }

    QTemporaryDir folder_;
};

TEST_F(GxPrinterSetupTest, PrnIniValueAnswersTheTypeOfTheDefault) {
    const QString ini = iniWith("[Printer]\nPrinter=Office Laser\nCopies=3\nEmpty=\n");
    const QVariant text = GxPrnIniValue(ini, "Printer", "Printer", QStringLiteral("none"));
    EXPECT_EQ(text.typeId(), QMetaType::QString);
    EXPECT_EQ(text.toString(), "Office Laser");
    const QVariant number = GxPrnIniValue(ini, "Printer", "Copies", 1);
    // An int default asks for a number, but a value found in the file comes back as a 16-bit
    // Short.
    EXPECT_EQ(number.typeId(), QMetaType::Short);
    EXPECT_EQ(number.toInt(), 3);
    // A key with nothing after the equals sign counts as missing and gives the default.
    EXPECT_EQ(GxPrnIniValue(ini, "Printer", "Empty", 7), QVariant(7));
    EXPECT_EQ(GxPrnIniValue(ini, "Printer", "Missing", QStringLiteral("x")), QVariant("x"));
}

TEST_F(GxPrinterSetupTest, PrnIniValueRaisesForANumericKeyThatHoldsNoSixteenBitNumber) {
    const QString ini = iniWith("[Printer]\nCopies=tres\nScale=40000\n");
    struct Case {
        const char* key;
        int error;
    };
    // Text that is no number raises error 13. The number 40000 is above the 16-bit limit of 32767
    // and raises error 6.
    for (const Case& c : {Case{"Copies", 13}, Case{"Scale", 6}}) {
        try {
            const QVariant value = GxPrnIniValue(ini, "Printer", c.key, 1);
            ADD_FAILURE() << c.key << " answered " << value.toString().toStdString();
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.number(), c.error) << c.key;
        }
    }
}

TEST_F(GxPrinterSetupTest, PrnIniValueOfAMissingFileIsTheDefaultUnchanged) {
    const QString missing = folder_.filePath("missing.ini");
    const QVariant number = GxPrnIniValue(missing, "Printer", "Copies", 5);
    // The default is handed back as it came, so it stays an Int where a value read from a file
    // would be a Short.
    EXPECT_EQ(number.typeId(), QMetaType::Int);
    EXPECT_EQ(number.toInt(), 5);
    EXPECT_EQ(GxPrnIniValue(missing, "Printer", "Printer", QStringLiteral("PDF")), QVariant("PDF"));
}

TEST_F(GxPrinterSetupTest, AnUnknownPrinterKeepsTheCurrentOneAndTheRestIsApplied) {
    QPrinter& printer = currentPrinter();
    const QString before = printer.printerName();
    const QString ini = iniWith(
        "[Relatorio]\nPrinter=No Such Printer Anywhere\nCopies=3\nOrientation=2\nColor=1\n"
        "PaperSize=256\nPaperWidth=2880\nPaperLength=4320\n");
    GxPrinterDefaults defaults;
    defaults.copies = 1;
    EXPECT_EQ(GxPrinterSetup(ini, "Relatorio", defaults), 0);
    EXPECT_EQ(printer.printerName(), before);
    EXPECT_EQ(printer.copyCount(), 3);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(printer.colorMode(), QPrinter::GrayScale);
    // The sizes are in twips, 1440 to the inch: 2880 gives 2 and 4320 gives 3. The page size is
    // stated for portrait, so Landscape does not swap the two.
    EXPECT_EQ(printer.pageLayout().pageSize().size(QPageSize::Inch), QSizeF(2, 3));

    // The caller's values stand in for the keys the section lacks.
    defaults.copies = 2;
    defaults.orientation = 1;
    defaults.paperSize = 9;
    // The section exists but is empty, so copies, orientation and paper size must all come from
    // defaults and replace what the first call left on the printer.
    EXPECT_EQ(GxPrinterSetup(iniWith("[Relatorio]\n"), "Relatorio", defaults), 0);
    EXPECT_EQ(printer.copyCount(), 2);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
}

}  // namespace
}  // namespace nuvrel
