#pragma once

#include <QString>

namespace nuvrel {

// The report library the suite's reports print through: a job is opened for the screen viewer,
// a printer or a file, its pages are drawn and recorded, and the document goes to its
// destination when it ends. Every call answers 1 when done and 0 when not (an unknown handle, a
// drawing with no page open, a picture that cannot be read, a printer that matches nothing, an
// unknown document format); nothing is drawn after a failure.
//
// What the arguments mean:
// - dest: 0 the screen (a viewer window), 1 a printer (the one named at the job's start, else
//   the one "GXPRN.INI" names, else the default printer), 2 a file (the file name given), which
//   is written beside its place and replaces the old file only once the document has ended
//   well.
// - Coordinates are twips from the page's top-left corner; px and py answer the printable page
//   size in twips. In a text job (GxPrTextInit) they are character cells: left is the column,
//   top the line, of a grid of grid x columns and lines lines per page in a fixed-pitch font.
// - orientation 1 portrait, 2 landscape; paper size 1 Letter, 5 Legal, 8 A3, 9 A4, 11 A5 (0 or
//   unknown: the printer's, A4 for the screen and files); paper length and width in tenths of a
//   millimetre take the place of the size when both are above 0.
// - alignment: 0 left, 1 centre, 2 right; plus 4 to centre vertically, 8 to set at the bottom;
//   plus 0x10 to break the text into lines within the box.
// - pen: the line width in pixels of a 96-dpi page (15 twips each); 0 is the thinnest line.
// - background mode: 2 paints the background (text) or fills the box (rectangle) with the
//   background colour; any other value leaves it transparent.
// - Document formats (GxSetDocFormat): "PDF" (or empty) for a file job; a text job writes a
//   file of plain text, ANSI with CR LF.
class ReportLibrary {
public:
    virtual ~ReportLibrary() = default;

    virtual qint32 GxPrInit(qint32& handle, qint32 dest, qint32& px, qint32& py, qint32 reserved,
                            const QString& file, const QString& form, const QString& printer,
                            qint32 mode, qint32 orientation, qint32 paperSize, qint32 paperLength,
                            qint32 paperWidth, qint32 scale, qint32 copies, qint32 defaultSource,
                            qint32 quality, qint32 colour, qint32 duplex) = 0;
    virtual qint32 GxPrTextInit(qint32& handle, qint32 dest, qint32& px, qint32& py,
                                const QString& file, const QString& form, const QString& printer,
                                qint32 mode, qint32 paperLength, qint32 paperWidth, qint32 gridX,
                                qint32 gridY, qint32 lines) = 0;
    virtual qint32 GxStartPg(qint32 handle, qint32 reserved) = 0;
    virtual qint32 GxEndPg(qint32 handle, qint32 reserved) = 0;
    virtual qint32 GxEndDoc(qint32 handle, qint32 reserved) = 0;
    virtual qint32 GxEndPrn(qint32 handle, qint32 reserved) = 0;
    // Drops a job that did not end well: nothing of it reaches its destination, and a file it
    // was to replace stays as it was.
    virtual qint32 GxAbortPrn(qint32 handle) = 0;
    virtual qint32 GxDwText(qint32 handle, const QString& text, qint32 left, qint32 top,
                            qint32 right, qint32 bottom, const QString& fontName, qint32 fontSize,
                            qint32 alignment, qint32 bold, qint32 italic, qint32 underline,
                            qint32 strikeOut, qint32 pen, qint32 red, qint32 green, qint32 blue,
                            qint32 backgroundMode, qint32 backgroundRed, qint32 backgroundGreen,
                            qint32 backgroundBlue) = 0;
    virtual qint32 GxDwRect(qint32 handle, qint32 left, qint32 top, qint32 right, qint32 bottom,
                            qint32 pen, qint32 lineRed, qint32 lineGreen, qint32 lineBlue,
                            qint32 backgroundMode, qint32 fillRed, qint32 fillGreen,
                            qint32 fillBlue) = 0;
    virtual qint32 GxDwLine(qint32 handle, qint32 left, qint32 top, qint32 right, qint32 bottom,
                            qint32 pen, qint32 red, qint32 green, qint32 blue) = 0;
    virtual qint32 GxDwBMap(qint32 handle, const QString& file, qint32 left, qint32 top,
                            qint32 right, qint32 bottom) = 0;
    // A raw command for a printer job; other jobs have no use for it.
    virtual qint32 GxPrnCmd(qint32 handle, const QString& command) = 0;
    virtual qint32 GxSetDocName(qint32 handle, const QString& name) = 0;
    virtual qint32 GxSetDocFormat(qint32 handle, const QString& format) = 0;
    // "pt…" gives the viewer Portuguese captions, anything else English.
    virtual qint32 GxRVSetLanguage(const QString& language) = 0;
    // Reads the printer settings from the INI file (beside the program when the name has no
    // folder): section [Printer], key Name, the printer of a job that names none.
    virtual qint32 GxPrnCfg(const QString& iniFile) = 0;
    // Applies to the viewer windows open and to the next ones.
    virtual qint32 GxRptWndMaximize() = 0;
    virtual qint32 GxRptWndOnTop() = 0;
    // The number of viewer windows open.
    virtual qint32 GxIsAlive() = 0;
};

// The library the program prints through.
ReportLibrary& reportLibrary();

}  // namespace nuvrel
