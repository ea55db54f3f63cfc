/*
 * Configures the current printer from one section of an INI file. GxPrinterSetup fetches its keys
 * through GxPrnIniValue, which finds the file with iniPathOf and falls back to the caller's
 * defaults, and then applies the results to the QPrinter. All keys are read before the first
 * change, so a malformed number raises its error while the printer is still as it was.
 */
#include "report/gx_printer_setup.h"

#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/host_path.h"
#include "platform/platform_settings.h"
#include "platform/profile_strings.h"
#include "report/draw_destination.h"
#include "report/paper_sizes.h"
#include "report/report_page.h"
#include "runtime/number_text.h"

namespace nuvrel {

namespace {

constexpr int kValueBuffer = 256;
constexpr short kCustomPaper = 256;
constexpr short kLandscape = 2;
constexpr short kMonochrome = 1;
constexpr short kDuplexLongSide = 2;
constexpr short kDuplexShortSide = 3;

// With the program folder /opt/app and the executable name report, an empty argument gives
// /opt/app/report.ini and forms.ini gives /opt/app/forms.ini. A name holding either slash is taken
// as a path of its own.
QString iniPathOf(const QString& iniFile) {
    const ProgramEnvironment& program = platformSettings().environment;
    if (iniFile.isEmpty()) {
        return program.programFolder() + QLatin1Char('/') + program.executableName() +
               QStringLiteral(".ini");
    }
    // A host path names its folder with "/".
    if (!iniFile.contains(QLatin1Char('\\')) && !iniFile.contains(QLatin1Char('/'))) {
        return program.programFolder() + QLatin1Char('/') + iniFile;
    }
    return toHostPath(iniFile);
}

// The defaults are shorts and numbers from the file are 16-bit already, so the narrowing loses
// nothing here.
short shortOf(const QVariant& value) {
    return static_cast<short>(value.toInt());
}

// Negative qualities name the device's steps from draft to high; positive ones are dots per inch.
int resolutionOf(short quality) {
    constexpr int kDraft = 150;
    constexpr int kLow = 300;
    constexpr int kMedium = 600;
    constexpr int kHigh = 1200;
    // For example, -4 gives 1200 and 300 stays 300. Zero and values below -4 come back unchanged,
    // and the caller's test for a positive result keeps them from the printer.
    switch (quality) {
        case -1:
            return kDraft;
        case -2:
            return kLow;
        case -3:
            return kMedium;
        case -4:
            return kHigh;
        default:
            return quality;
    }
}

void choosePrinter(QPrinter& printer, const QString& name) {
    // The first match wins, ignoring case and blanks around the requested name, and the installed
    // spelling is the one set. Without a match the printer is not touched.
    for (const QPrinterInfo& installed : QPrinterInfo::availablePrinters()) {
        if (installed.printerName().compare(name.trimmed(), Qt::CaseInsensitive) == 0) {
            printer.setPrinterName(installed.printerName());
            return;
        }
    }
}

}  // namespace

short GxPrinterSetup(const QString& iniFile, const QString& section,
                     const GxPrinterDefaults& defaults) {
    const auto value = [&](const char* key, const QVariant& fallback) {
        return GxPrnIniValue(iniFile, section, QLatin1String(key), fallback);
    };
    const QString name = value("Printer", defaults.printer).toString();
    value("Mode", defaults.mode);
    const short orientation = shortOf(value("Orientation", defaults.orientation));
    const short paperSize = shortOf(value("PaperSize", defaults.paperSize));
    const short paperLength = shortOf(value("PaperLength", defaults.paperLength));
    const short paperWidth = shortOf(value("PaperWidth", defaults.paperWidth));
    value("Scale", defaults.scale);
    const short copies = shortOf(value("Copies", defaults.copies));
    value("DefaultSource", defaults.defaultSource);
    const short quality = shortOf(value("PrintQuality", defaults.printQuality));
    const short colour = shortOf(value("Color", defaults.colour));
    const short duplex = shortOf(value("Duplex", defaults.duplex));

    QPrinter& printer = currentPrinter();
    // Comes before the settings, so that they go to the printer chosen here.
    choosePrinter(printer, name);
    // What a printer cannot do it leaves as it was.
    if (copies > 0) {
        printer.setCopyCount(copies);
    }
    // Any code but 1 selects colour, the default 0 included.
    printer.setColorMode(colour == kMonochrome ? QPrinter::GrayScale : QPrinter::Color);
    // Codes other than 2 and 3 switch two-sided printing off; they do not keep the printer's own
    // setting.
    printer.setDuplex(duplex == kDuplexLongSide    ? QPrinter::DuplexLongSide
                      : duplex == kDuplexShortSide ? QPrinter::DuplexShortSide
                                                   : QPrinter::DuplexNone);
    printer.setPageOrientation(orientation == kLandscape ? QPageLayout::Landscape
                                                         : QPageLayout::Portrait);
    if (quality != 0 && resolutionOf(quality) > 0) {
        printer.setResolution(resolutionOf(quality));
    }
    if (paperSize == kCustomPaper) {
        // Both measures must be positive, or the paper stays as it is. At 1440 twips to the inch,
        // 12240 by 15840 gives 8.5 by 11 inches. ExactMatch keeps that size instead of taking a
        // standard one close to it.
        if (paperWidth > 0 && paperLength > 0) {
            printer.setPageSize(QPageSize(QSizeF(paperWidth, paperLength) / kTwipsPerInch,
                                          QPageSize::Inch, QString(), QPageSize::ExactMatch));
        }
    } else if (paperSize != 0) {
        printer.setPageSize(QPageSize(pageSizeOfCode(paperSize)));
    }
    return 0;
}

QVariant GxPrnIniValue(const QString& iniFile, const QString& section, const QString& key,
                       const QVariant& defaultValue) {
    const QString path = iniPathOf(iniFile);
    if (!QFileInfo(path).isFile()) {
        return defaultValue;
    }
    const QString answer =
        readProfileString(path, section, key, defaultValue.toString(), kValueBuffer);
    if (answer.isEmpty()) {
        return defaultValue;
    }
    // The default's type decides the result: the entry 12 comes back as a text for a string
    // default and as the number 12 for a short one.
    if (defaultValue.typeId() == QMetaType::QString) {
        return answer;
    }
    // As a 16-bit integer: a text that is none raises Type mismatch, one out of range Overflow.
    return QVariant::fromValue(integerValue(answer));
}

}  // namespace nuvrel
