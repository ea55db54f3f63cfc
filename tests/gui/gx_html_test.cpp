/*
 * Checks the bytes of the HTML report page. SetUp points TEMP at a private folder and opens a
 * page, the GxHtml calls append to it, and written() closes it and reads it back. The open page,
 * its file name and the reuse flag belong to the module and not to the fixture, so they must be
 * set anew for each test.
 */
#include "report/gx_html.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/host_path.h"

namespace nuvrel {
namespace {

// The page's files go to a folder of the test's own.
class GxHtmlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        oldTemp_ = qgetenv("TEMP");
        qputenv("TEMP", folder_.path().toLocal8Bit());
        // Reuse is switched off first, so that the open below starts a new file even if an earlier
        // test left the flag on.
        setHtmlReuse(false);
        ASSERT_GT(GxHtmlOpen(), 0);
    }
    void TearDown() override {
        // Closes before QTemporaryDir deletes the folder with the fixture. After written() this is
        // a second close, which must do no harm.
        GxHtmlClose();
        qputenv("TEMP", oldTemp_);
    }

    // What the page's file holds once closed.
    QByteArray written() {
        // The page has to be closed before reading, or buffered output could be missing from the
        // result.
        GxHtmlClose();
        QFile file(toHostPath(htmlFileName()));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << htmlFileName().toStdString();
        return file.readAll();
    }

    QTemporaryDir folder_;
    QByteArray oldTemp_;
};

TEST_F(GxHtmlTest, APageIsWrittenLineByLineAsTheFixtureHoldsIt) {
    // Frame 0 comes before the styles, frame 1 carries the title and precedes the spans, and
    // frames 2 and 3 end the page.
    GxHtmlFrame(0);
    GxHtmlStyle("T1", "Arial", 10, false, false, false, false, "000000", "FFFFFF");
    GxHtmlStyle("T2", "Times New Roman", 12.5F, true, true, false, false, "FF0000", "EEEEEE");
    GxHtmlFrame(1, QStringLiteral("Tabelas & parâmetros"));
    GxHtmlSpan({}, "T2", 1000, {}, "DSER", {}, 96, 40, {}, {}, {}, 0);
    GxHtmlSpan({}, "T1", 1000, {}, QStringLiteral("Parâmetro <15>"), {}, 96.25, 60.5, {}, {}, {},
               2);
    GxHtmlFrame(2);
    GxHtmlFrame(3, "nothing");

    // The macro must be a string literal, as it is joined to the file name at compile time.
    // Without the Text flag, line ends are compared as stored.
    QFile fixture(QStringLiteral(NUVREL_GUI_FIXTURES "/gx_html_page.html"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    EXPECT_EQ(written(), fixture.readAll());
}

TEST_F(GxHtmlTest, AStyleWithoutStyleFlagsHasTheSizeRightAfterTheFont) {
    GxHtmlStyle("T1", "Arial", 10, false, false, false, false, "000000", "FFFFFF");
    // The last three flags give italic, underline and strike, in that order before the size.
    GxHtmlStyle("T9", "Arial", 8.25F, false, true, true, true, "000000", "FFFFFF");
    EXPECT_EQ(written(), QByteArray("#T1 { font: 10pt Arial; color: #000000; "
                                    "background-color:#FFFFFF; }\r\n"
                                    "#T9 { font: italic underline strike 8.25pt Arial; color: "
                                    "#000000; background-color:#FFFFFF; }\r\n"));
}

TEST_F(GxHtmlTest, ASpanWithABorderSaysItsWidthBeforeTheClosingQuote) {
    GxHtmlSpan(1, "T1", 0, 4, "x", 6, 10, 20, 9, 10, 11, 2);
    // A border of -1 leaves out both border properties, while the 2 above gives border-width: 2px.
    GxHtmlSpan(1, "T1", 0, 4, "y", 6, 10, 20, 9, 10, 11, -1);
    EXPECT_EQ(written(),
              QByteArray("<p><SPAN STYLE=\"position: absolute; top: 20 px; left: 10 px; "
                         "border-style: solid; border-width: 2px;\"><SPAN ID=T1>x</SPAN></SPAN>\r\n"
                         "<p><SPAN STYLE=\"position: absolute; top: 20 px; left: 10 px; \">"
                         "<SPAN ID=T1>y</SPAN></SPAN>\r\n"));
}

TEST_F(GxHtmlTest, TextsAndTheTitleCannotBreakThePage) {
    GxHtmlFrame(1, QStringLiteral("<script>\"a\" & b</script>"));
    // The euro sign fits in one byte, 0x80 in Windows-1252. The snowman, U+2603, becomes &#9731;
    // and the emoji, a surrogate pair in QString, must be joined to give the single reference
    // &#128512;.
    GxHtmlSpan({}, "T1", 0, {}, QStringLiteral("<img src=x onerror=\"alert(1)\"> R$ 5 & € ☃ 😀"), {},
               0, 0, {}, {}, {}, 0);
    const QByteArray page = written();
    EXPECT_TRUE(page.contains("<TITLE>&lt;script&gt;&quot;a&quot; &amp; b&lt;/script&gt;</TITLE>"));
    EXPECT_TRUE(
        page.contains("<SPAN ID=T1>&lt;img src=x onerror=&quot;alert(1)&quot;&gt; R$ 5 "
                      "&amp; \x80 &#9731; &#128512;</SPAN>"))
        << "one reference per code point, also outside the Basic Multilingual Plane";
    EXPECT_FALSE(page.contains("<script>"));
    EXPECT_FALSE(page.contains("<img"));
}

TEST_F(GxHtmlTest, OpenReusesTheOpenFileOnlyWhenAsked) {
    const QString first = htmlFileName();
    setHtmlReuse(true);
    // With reuse on, opening keeps the file from SetUp, so neither name nor number changes until
    // the flag is cleared.
    const int number = GxHtmlOpen();
    EXPECT_EQ(htmlFileName(), first);
    EXPECT_EQ(GxHtmlOpen(), number);
    setHtmlReuse(false);
    EXPECT_NE(GxHtmlOpen(), number);
    EXPECT_NE(htmlFileName(), first);
}

}  // namespace
}  // namespace nuvrel
