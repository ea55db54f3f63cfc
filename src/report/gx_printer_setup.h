#pragma once

#include <QString>
#include <QVariant>

namespace nuvrel {

// The printer settings of one section of an INI file, each defaulting to the caller's value.
struct GxPrinterDefaults {
    QString printer;
    short mode = 0;
    short orientation = 0;
    short paperSize = 0;
    short paperLength = 0;
    short paperWidth = 0;
    short scale = 0;
    short copies = 1;
    short defaultSource = 0;
    short printQuality = 0;
    short colour = 0;
    short duplex = 0;
};

// Sets up the current printer from the section: the installed printer of that name (else the
// current one stays), then, ignoring what the printer refuses, copies, colour mode, duplex,
// orientation, print quality (unless 0) and the paper (256: custom, PaperWidth × PaperLength
// twips). Answers 0.
short GxPrinterSetup(const QString& iniFile, const QString& section,
                     const GxPrinterDefaults& defaults);

// The key of the section, as a text when the default is one and as a 16-bit number otherwise;
// the default unchanged when the file is missing or the value empty. The file: the program's INI
// when empty, a file beside the program when the name has no folder, else the name itself.
QVariant GxPrnIniValue(const QString& iniFile, const QString& section, const QString& key,
                       const QVariant& defaultValue);

}  // namespace nuvrel
