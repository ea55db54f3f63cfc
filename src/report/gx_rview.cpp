/*
 * Hands report drawing and printing calls on to library_, adding the document handle where the
 * call takes one. It keeps two pieces of state of its own: the text attributes set by GXAttris,
 * which later text calls use, and pageOpen_, which tells GXNewPage whether a page has to be ended
 * first. An init call therefore comes before the pages, and GXAttris before the texts it is meant
 * for. The free functions at the end work on one shared view.
 */
#include "report/gx_rview.h"

namespace nuvrel {

namespace {

// The bit GXDrawTextL adds to the caller's alignment.
constexpr qint32 kBreakLines = 0x10;

}  // namespace

qint32 GXRView::IsAlive() {
    return library_.GxIsAlive();
}

qint32 GXRView::SetLang(QString& language) {
    // The caller's own string is changed to lower case as well, not just the one passed on.
    language = language.toLower();
    return library_.GxRVSetLanguage(language);
}

qint32 GXRView::GXSetDocName(const QString& name) {
    return library_.GxSetDocName(handle_, name);
}

qint32 GXRView::GXSetDocFormat(const QString& format) {
    return library_.GxSetDocFormat(handle_, format);
}

bool GXRView::GXAttris(const QString& fontName, qint32 fontSize, qint32 bold, qint32 italic,
                       qint32 underline, qint32 strikeOut, qint32 pen, qint32 red, qint32 green,
                       qint32 blue, qint32 backgroundMode, qint32 backgroundRed,
                       qint32 backgroundGreen, qint32 backgroundBlue) {
    // Nothing is sent to the library yet; the values wait for the next text call. The list is
    // positional, so its order has to follow the members of TextAttributes. Each call replaces the
    // whole set, so no attribute carries over from an earlier one.
    attributes_ = {
        fontName, fontSize, bold, italic,         underline,     strikeOut,       pen,
        red,      green,    blue, backgroundMode, backgroundRed, backgroundGreen, backgroundBlue};
    return true;
}

qint32 GXRView::drawText(const QString& text, qint32 left, qint32 top, qint32 right, qint32 bottom,
                         qint32 alignment) {
    // Both text calls end here, so they share the stored attributes. The alignment is not one of
    // them: it comes with each call and goes between the font size and bold.
    const TextAttributes& a = attributes_;
    return library_.GxDwText(handle_, text, left, top, right, bottom, a.fontName, a.fontSize,
                             alignment, a.bold, a.italic, a.underline, a.strikeOut, a.pen, a.red,
                             a.green, a.blue, a.backgroundMode, a.backgroundRed, a.backgroundGreen,
                             a.backgroundBlue);
}

qint32 GXRView::GXDrawTextL(const QString& text, qint32 left, qint32 top, qint32 right,
                            qint32 bottom, qint32 alignment) {
    // An alignment of 1 is passed as 0x11; a caller that has set the bit already gets the same
    // value back.
    return drawText(text, left, top, right, bottom, alignment | kBreakLines);
}

qint32 GXRView::GXDrawText(const QString& text, qint32 left, qint32 top, qint32 right,
                           qint32 bottom, qint32 alignment) {
    return drawText(text, left, top, right, bottom, alignment);
}

qint32 GXRView::GxDrawRect(qint32 left, qint32 top, qint32 right, qint32 bottom, qint32 pen,
                           qint32 lineRed, qint32 lineGreen, qint32 lineBlue, qint32 backgroundMode,
                           qint32 fillRed, qint32 fillGreen, qint32 fillBlue) {
    // Rectangles, like lines, bring their pen and colours with the call and leave the attributes
    // of GXAttris unused.
    return library_.GxDwRect(handle_, left, top, right, bottom, pen, lineRed, lineGreen, lineBlue,
                             backgroundMode, fillRed, fillGreen, fillBlue);
}

qint32 GXRView::GxDrawLine(qint32 left, qint32 top, qint32 right, qint32 bottom, qint32 pen,
                           qint32 red, qint32 green, qint32 blue) {
    return library_.GxDwLine(handle_, left, top, right, bottom, pen, red, green, blue);
}

qint32 GXRView::GxDrawBitmap(const QString& file, qint32 left, qint32 top, qint32 right,
                             qint32 bottom) {
    return library_.GxDwBMap(handle_, file, left, top, right, bottom);
}

qint32 GXRView::GXNewPage() {
    // An open page is ended first. If the library answers 0 to that, no new page is started and
    // pageOpen_ stays true, so the next call tries to end the same page again. On the first page
    // after an init call the flag is false and this step is skipped.
    if (pageOpen_ && library_.GxEndPg(handle_, 0) == 0) {
        return 0;
    }
    const qint32 started = library_.GxStartPg(handle_, 0);
    pageOpen_ = true;
    return started;
}

qint32 GXRView::GXEndPage() {
    // Cleared so that the next GXNewPage starts a page without ending this one a second time. The
    // call goes to the library whether or not a page was open.
    pageOpen_ = false;
    return library_.GxEndPg(handle_, 0);
}

qint32 GXRView::GXEndDocument() {
    // Ending the document, ending the printer and aborting clear the flag too, so a later
    // GXNewPage does not try to end a page of the finished job.
    pageOpen_ = false;
    return library_.GxEndDoc(handle_, 0);
}

qint32 GXRView::GXEndPrinter() {
    pageOpen_ = false;
    return library_.GxEndPrn(handle_, 0);
}

qint32 GXRView::GXAbortPrinter() {
    pageOpen_ = false;
    return library_.GxAbortPrn(handle_);
}

qint32 GXRView::GXPrintMax() {
    return library_.GxRptWndMaximize();
}

qint32 GXRView::GXPrintOnTop() {
    return library_.GxRptWndOnTop();
}

qint32 GXRView::GXPrintInit(qint32 dest, qint32& px, qint32& py, const QString& file,
                            const QString& form, const QString& printer, qint32 mode,
                            qint32 orientation, qint32 paperSize, qint32 paperLength,
                            qint32 paperWidth, qint32 scale, qint32 copies, qint32 defaultSource,
                            qint32 quality, qint32 colour, qint32 duplex) {
    // A new job begins without an open page, whatever state the previous one was left in. The
    // position arguments px and py are handed on by reference, and the 0 after them is fixed for
    // all callers.
    pageOpen_ = false;
    return library_.GxPrInit(handle_, dest, px, py, 0, file, form, printer, mode, orientation,
                             paperSize, paperLength, paperWidth, scale, copies, defaultSource,
                             quality, colour, duplex);
}

qint32 GXRView::GXPrintTextInit(qint32 dest, qint32& px, qint32& py, const QString& file,
                                const QString& form, const QString& printer, qint32 mode,
                                qint32 paperLength, qint32 paperWidth, qint32 gridX, qint32 gridY,
                                qint32 lines) {
    // Resets the page flag as GXPrintInit does, so either call can begin a job. This one takes a
    // grid and a line count in place of orientation, scale, copies and the other printer settings.
    pageOpen_ = false;
    return library_.GxPrTextInit(handle_, dest, px, py, file, form, printer, mode, paperLength,
                                 paperWidth, gridX, gridY, lines);
}

qint32 GXRView::GXPrintCmd(const QString& command) {
    return library_.GxPrnCmd(handle_, command);
}

qint32 GXRView::GxSetFrm1() {
    // The configuration file's name is fixed and passed without a folder.
    return library_.GxPrnCfg(QStringLiteral("GXPRN.INI"));
}

GXRView& gxRView() {
    // Created on the first call and kept until the program ends. Attributes and page state set
    // through it stay in force for the next caller.
    static GXRView view;
    return view;
}

qint32 GxRptConfig() {
    return gxRView().GxSetFrm1();
}

qint32 GxRptDocName(const QString& name) {
    return gxRView().GXSetDocName(name);
}

qint32 GxRptDocFormat(const QString& format) {
    return gxRView().GXSetDocFormat(format);
}

qint32 GxRptLanguage(QString& language) {
    // As in SetLang, the caller's string comes back in lower case.
    return gxRView().SetLang(language);
}

}  // namespace nuvrel
