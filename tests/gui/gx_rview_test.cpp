/*
 * Checks that the report viewer turns its calls into the right library calls in the right order.
 * GXRView gets its library by reference, so a recording one stands in and notes each call as a
 * line of text. An initialisation must come first for pages and text, as it supplies the handle
 * that later calls pass on. Between calls the view remembers the handle, whether a page is open,
 * and the text attributes.
 */
#include "report/gx_rview.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace nuvrel {
namespace {

// Records each library call with its arguments; page ends answer endPageResult.
class RecordingLibrary final : public ReportLibrary {
public:
    // Holds one line per call in the order received, so comparing the list checks order and
    // absence as well as content. Arguments the tests do not compare are left out of the lines.
    QStringList calls;
    // Set to 0 to make the end of a page fail. The other calls keep answering success.
    qint32 endPageResult = 1;

    // Writes fixed values through its reference parameters, which lets init() check that both the
    // page size and the handle reach the view.
    qint32 GxPrInit(qint32& handle, qint32 dest, qint32& px, qint32& py, qint32, const QString&,
                    const QString&, const QString&, qint32, qint32, qint32, qint32, qint32, qint32,
                    qint32, qint32, qint32, qint32, qint32) override {
        handle = 7;
        px = 100;
        py = 200;
        return note(QStringLiteral("GxPrInit %1").arg(dest));
    }
    qint32 GxPrTextInit(qint32& handle, qint32 dest, qint32&, qint32&, const QString&,
                        const QString&, const QString&, qint32, qint32, qint32, qint32, qint32,
                        qint32) override {
        // Differs from the 7 of GxPrInit, so a recorded line tells which kind of job it belongs
        // to.
        handle = 8;
        return note(QStringLiteral("GxPrTextInit %1").arg(dest));
    }
    qint32 GxStartPg(qint32 handle, qint32) override { return note(named("GxStartPg", handle)); }
    qint32 GxEndPg(qint32 handle, qint32) override {
        // The call is recorded even when it is set to fail, so a test can see that it was tried.
        note(named("GxEndPg", handle));
        return endPageResult;
    }
    qint32 GxEndDoc(qint32 handle, qint32) override { return note(named("GxEndDoc", handle)); }
    qint32 GxEndPrn(qint32 handle, qint32) override { return note(named("GxEndPrn", handle)); }
    qint32 GxAbortPrn(qint32 handle) override { return note(named("GxAbortPrn", handle)); }
    qint32 GxDwText(qint32 handle, const QString& text, qint32, qint32, qint32, qint32,
                    const QString& fontName, qint32 fontSize, qint32 alignment, qint32 bold, qint32,
                    qint32, qint32, qint32, qint32 red, qint32, qint32 blue, qint32 backgroundMode,
                    qint32, qint32, qint32 backgroundBlue) override {
        // The text and font go in through one two-argument call, so a marker such as %3 inside the
        // text is not replaced by the font name. QString reads %10 as one marker and not as %1 and
        // a zero. Of each colour only some parts are recorded: red and blue for the text, blue for
        // the background.
        return note(QStringLiteral("GxDwText %1 %2 font=%3 size=%4 align=%5 bold=%6 rgb=%7..%8 "
                                   "bk=%9..%10")
                        .arg(handle)
                        .arg(text, fontName)
                        .arg(fontSize)
                        .arg(alignment)
                        .arg(bold)
                        .arg(red)
                        .arg(blue)
                        .arg(backgroundMode)
                        .arg(backgroundBlue));
    }
    qint32 GxDwRect(qint32 handle, qint32, qint32, qint32, qint32, qint32, qint32, qint32, qint32,
                    qint32, qint32, qint32, qint32) override {
        return note(named("GxDwRect", handle));
    }
    qint32 GxDwLine(qint32 handle, qint32, qint32, qint32, qint32, qint32, qint32, qint32,
                    qint32) override {
        return note(named("GxDwLine", handle));
    }
    qint32 GxDwBMap(qint32 handle, const QString& file, qint32, qint32, qint32, qint32) override {
        return note(named("GxDwBMap", handle) + ' ' + file);
    }
    qint32 GxPrnCmd(qint32 handle, const QString&) override {
        return note(named("GxPrnCmd", handle));
    }
    qint32 GxSetDocName(qint32 handle, const QString& name) override {
        return note(named("GxSetDocName", handle) + ' ' + name);
    }
    qint32 GxSetDocFormat(qint32 handle, const QString& format) override {
        return note(named("GxSetDocFormat", handle) + ' ' + format);
    }
    qint32 GxRVSetLanguage(const QString& language) override {
        return note("GxRVSetLanguage " + language);
    }
    qint32 GxPrnCfg(const QString& file) override { return note("GxPrnCfg " + file); }
    qint32 GxRptWndMaximize() override { return note("GxRptWndMaximize"); }
    qint32 GxRptWndOnTop() override { return note("GxRptWndOnTop"); }
    // Answers 2 and not the usual 1, so the test can tell that the view passes on the library's
    // own answer.
    qint32 GxIsAlive() override { return note("GxIsAlive") + 1; }

private:
    // The 1 returned here is the success value that the view tests before it goes on.
    qint32 note(const QString& call) {
        calls.append(call);
        return 1;
    }
    static QString named(const char* name, qint32 handle) {
        return QString::fromLatin1(name) + ' ' + QString::number(handle);
    }
};

class ReportView : public ::testing::Test {
protected:
    void init() {
        qint32 px = 0;
        qint32 py = 0;
        view_.GXPrintInit(2, px, py, "c:\\r.pdf", "", "", 0, 1, 9, 0, 0, 100, 1, 0, 0, 0, 0);
        EXPECT_EQ(px, 100) << "the library writes the page size back";
        EXPECT_EQ(view_.Handle(), 7) << "and the job's handle";
    }

    // Must be declared before view_, as members are built in this order and view_ takes a
    // reference to it.
    RecordingLibrary library_;
    GXRView view_{library_};
};

TEST_F(ReportView, NewPageEndsTheOpenPageFirstAndOnlyThen) {
    init();
    view_.GXNewPage();
    EXPECT_TRUE(view_.pageOpen());
    // A page is open, so this call ends it before starting the next. After the explicit GXEndPage
    // below, the following GXNewPage only starts one.
    view_.GXNewPage();
    view_.GXEndPage();
    EXPECT_FALSE(view_.pageOpen());
    view_.GXNewPage();
    // Ends the document while a page is open, and no GxEndPg is sent first.
    view_.GXEndDocument();
    view_.GXEndPrinter();
    EXPECT_EQ(library_.calls,
              (QStringList{"GxPrInit 2", "GxStartPg 7", "GxEndPg 7", "GxStartPg 7", "GxEndPg 7",
                           "GxStartPg 7", "GxEndDoc 7", "GxEndPrn 7"}));

    library_.calls.clear();
    // Only GxStartPg is recorded for this call, which shows that ending the job also cleared the
    // page-open flag.
    view_.GXNewPage();
    library_.endPageResult = 0;
    EXPECT_EQ(view_.GXNewPage(), 0);
    EXPECT_EQ(library_.calls, (QStringList{"GxStartPg 7", "GxEndPg 7"}))
        << "a page that cannot end starts no other";
    init();
    EXPECT_FALSE(view_.pageOpen()) << "an initialisation clears the page-open flag";
}

TEST_F(ReportView, TextsCarryTheStoredAttributesAndTheLineBreakBit) {
    init();
    // Nothing has been stored yet, so the text goes out with an empty font name and zeros.
    view_.GXDrawText("a", 0, 0, 100, 100, 1);
    EXPECT_TRUE(view_.GXAttris("Arial", 12, 1, 0, 0, 0, 1, 10, 20, 30, 2, 40, 50, 60));
    view_.GXDrawText("b", 0, 0, 100, 100, 1);
    // The stored attributes apply again without being repeated. The line-break variant adds 16 to
    // the alignment, so 2 becomes 18.
    view_.GXDrawTextL("c", 0, 0, 100, 100, 2);
    // Skips the GxPrInit line. The three lines left also show that GXAttris only stores values and
    // makes no library call.
    EXPECT_EQ(library_.calls.mid(1),
              (QStringList{"GxDwText 7 a font= size=0 align=1 bold=0 rgb=0..0 bk=0..0",
                           "GxDwText 7 b font=Arial size=12 align=1 bold=1 rgb=10..30 bk=2..60",
                           "GxDwText 7 c font=Arial size=12 align=18 bold=1 rgb=10..30 bk=2..60"}));
}

TEST_F(ReportView, LanguageSettingsAndTheViewerGoToTheLibrary) {
    QString language = "PT-BR";
    // The argument is a reference, so it has to be a variable. No init() is needed in this test,
    // because none of these library calls takes a handle.
    view_.SetLang(language);
    EXPECT_EQ(language, "pt-br") << "the caller's argument is lower-cased too";
    view_.GxSetFrm1();
    view_.GXPrintMax();
    view_.GXPrintOnTop();
    EXPECT_EQ(view_.IsAlive(), 2);
    EXPECT_EQ(library_.calls, (QStringList{"GxRVSetLanguage pt-br", "GxPrnCfg GXPRN.INI",
                                           "GxRptWndMaximize", "GxRptWndOnTop", "GxIsAlive"}));
}

}  // namespace
}  // namespace nuvrel
