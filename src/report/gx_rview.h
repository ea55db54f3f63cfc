#pragma once

#include <QString>

#include "report/report_library.h"

namespace nuvrel {

// The object reports print through: it keeps the job's handle, the text attributes and whether
// a page is open, and passes each call to the report library. Results are the library's.
class GXRView {
public:
    explicit GXRView(ReportLibrary& library = reportLibrary()) : library_(library) {}

    qint32 Handle() const { return handle_; }
    void setHandle(qint32 handle) { handle_ = handle; }

    // Above 0 while a viewer window is open.
    qint32 IsAlive();
    // Lower-cases the caller's language as well.
    qint32 SetLang(QString& language);
    qint32 GXSetDocName(const QString& name);
    qint32 GXSetDocFormat(const QString& format);
    bool GXAttris(const QString& fontName, qint32 fontSize, qint32 bold, qint32 italic,
                  qint32 underline, qint32 strikeOut, qint32 pen, qint32 red, qint32 green,
                  qint32 blue, qint32 backgroundMode, qint32 backgroundRed, qint32 backgroundGreen,
                  qint32 backgroundBlue);
    // The text over several lines within the box.
    qint32 GXDrawTextL(const QString& text, qint32 left, qint32 top, qint32 right, qint32 bottom,
                       qint32 alignment);
    qint32 GXDrawText(const QString& text, qint32 left, qint32 top, qint32 right, qint32 bottom,
                      qint32 alignment);
    qint32 GxDrawRect(qint32 left, qint32 top, qint32 right, qint32 bottom, qint32 pen,
                      qint32 lineRed, qint32 lineGreen, qint32 lineBlue, qint32 backgroundMode,
                      qint32 fillRed, qint32 fillGreen, qint32 fillBlue);
    qint32 GxDrawLine(qint32 left, qint32 top, qint32 right, qint32 bottom, qint32 pen, qint32 red,
                      qint32 green, qint32 blue);
    qint32 GxDrawBitmap(const QString& file, qint32 left, qint32 top, qint32 right, qint32 bottom);
    // Ends the open page, if any, then starts the next; a page that cannot end stops it (0).
    qint32 GXNewPage();
    qint32 GXEndPage();
    qint32 GXEndDocument();
    qint32 GXEndPrinter();
    // Drops the job, when it did not end well.
    qint32 GXAbortPrinter();
    qint32 GXPrintMax();
    qint32 GXPrintOnTop();
    qint32 GXPrintInit(qint32 dest, qint32& px, qint32& py, const QString& file,
                       const QString& form, const QString& printer, qint32 mode, qint32 orientation,
                       qint32 paperSize, qint32 paperLength, qint32 paperWidth, qint32 scale,
                       qint32 copies, qint32 defaultSource, qint32 quality, qint32 colour,
                       qint32 duplex);
    qint32 GXPrintTextInit(qint32 dest, qint32& px, qint32& py, const QString& file,
                           const QString& form, const QString& printer, qint32 mode,
                           qint32 paperLength, qint32 paperWidth, qint32 gridX, qint32 gridY,
                           qint32 lines);
    qint32 GXPrintCmd(const QString& command);
    // The library reads its printer settings from "GXPRN.INI".
    qint32 GxSetFrm1();

    bool pageOpen() const { return pageOpen_; }

private:
    struct TextAttributes {
        QString fontName;
        qint32 fontSize = 0;
        qint32 bold = 0;
        qint32 italic = 0;
        qint32 underline = 0;
        qint32 strikeOut = 0;
        qint32 pen = 0;
        qint32 red = 0;
        qint32 green = 0;
        qint32 blue = 0;
        qint32 backgroundMode = 0;
        qint32 backgroundRed = 0;
        qint32 backgroundGreen = 0;
        qint32 backgroundBlue = 0;
    };

    qint32 drawText(const QString& text, qint32 left, qint32 top, qint32 right, qint32 bottom,
                    qint32 alignment);

    ReportLibrary& library_;
    qint32 handle_ = 0;
    TextAttributes attributes_;
    bool pageOpen_ = false;
};

// The one instance the program's reports share.
GXRView& gxRView();

qint32 GxRptConfig();
qint32 GxRptDocName(const QString& name);
qint32 GxRptDocFormat(const QString& format);
qint32 GxRptLanguage(QString& language);

}  // namespace nuvrel
