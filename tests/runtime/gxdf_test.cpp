/*
 * Delimited text files are written and read here through one GXDF object, then through the
 * program-wide functions. Writing goes open, put fields, Next to end the line, Close; reading
 * needs a Next before the first field of each line can be taken. Every step answers a status, and
 * the tests fix which one comes back when the order is broken, a field is malformed or the file
 * ends. The last test covers PQUEBRASTR, which takes fields off a text in memory.
 */
#include "runtime/gxdf.h"

#include <gtest/gtest.h>

#include <QFile>

#include "runtime/date_serial.h"
#include "runtime/gxdf_funcs.h"
#include "support/qt_printers.h"
#include "support/test_machine.h"
#include "transfer/field_splitter.h"

namespace nuvrel {
namespace {

// Opened without text mode, so the CR and LF bytes stay visible to the comparison. A file that
// can't be opened looks the same as an empty one.
QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class DelimitedFile : public ::testing::Test {
protected:
    testing::TestMachine machine_;
    GXDF file_;
};

TEST_F(DelimitedFile, WritesFieldsWithDelimitersAndCrLf) {
    const QString path = machine_.root() + "/out.txt";
    ASSERT_EQ(file_.CGXDFWOpen(path, ";", "\"", 0, ""), 0);
    EXPECT_EQ(file_.CGXDFWPutText("A"), 0);
    // The 2 doesn't pad with zeros: the file gets 12, not 12,00.
    EXPECT_EQ(file_.CGXDFWPutNumber(12, 2), 0);
    EXPECT_EQ(file_.CGXDFWPutText("B"), 0);
    EXPECT_EQ(file_.CGXDFWNext(), 0);
    // The second argument is a fixed width: "ab" is filled to four characters and "abcdef" below
    // is cut to three.
    EXPECT_EQ(file_.CGXDFWPutText("ab", 4), 0);
    EXPECT_EQ(file_.CGXDFWPutText("abcdef", 3), 0);
    EXPECT_EQ(file_.CGXDFWPutNumber(2.5, 0), 0) << "halves to even";
    EXPECT_EQ(file_.CGXDFWPutDate(serialOf(QDate(2009, 12, 25)), "dmy", "-"), 0);
    // A refused field leaves no trace: the expected line ends right after 25-12-2009, with no
    // extra delimiter.
    EXPECT_EQ(file_.CGXDFWPutDate(0, "xyz", "/"), gxdf_status::kUnknownDateFormat);
    EXPECT_EQ(file_.CGXDFWNext(), 0);
    EXPECT_EQ(file_.CGXDFWPutText("Ação ¤"), 0);
    EXPECT_EQ(file_.CGXDFWNext(), 0);
    // Closed without a Next, this line is dropped, so the expected content stops after the third
    // line.
    EXPECT_EQ(file_.CGXDFWPutText("unfinished"), 0);
    EXPECT_EQ(file_.CGXDFWClose(), 0);
    EXPECT_EQ(
        contentOf(path),
        QByteArray("\"A\";12;\"B\"\r\n\"ab  \";\"abc\";2;25-12-2009\r\n\"A\xE7\xE3o \xA4\"\r\n"));
}

TEST_F(DelimitedFile, AnswersWrongStateAndOpenFailures) {
    EXPECT_EQ(file_.CGXDFRNext(), gxdf_status::kWrongState);
    EXPECT_EQ(file_.CGXDFWNext(), gxdf_status::kWrongState);
    EXPECT_EQ(file_.CGXDFWPutText("x"), gxdf_status::kWrongState);
    EXPECT_EQ(file_.CGXDFWClose(), gxdf_status::kWrongState);
    EXPECT_EQ(file_.CGXDFROpen(machine_.root() + "/missing.txt", 0, "", ""),
              gxdf_status::kNotFound);
    // A failed open leaves the object closed, so reading is still refused.
    EXPECT_EQ(file_.CGXDFRNext(), gxdf_status::kWrongState);
    EXPECT_EQ(file_.CGXDFWOpen(machine_.root() + "/no/folder/x.txt", "", "", 0, ""),
              gxdf_status::kOpenFailed);
    ASSERT_EQ(file_.CGXDFWOpen(machine_.root() + "/a.txt", "", "", 0, ""), 0);
    // The refused second open doesn't disturb the first file, which still closes normally.
    EXPECT_EQ(file_.CGXDFWOpen(machine_.root() + "/b.txt", "", "", 0, ""),
              gxdf_status::kWrongState);
    EXPECT_EQ(file_.CGXDFWClose(), 0);
}

TEST_F(DelimitedFile, ReadsLinesFieldsAndTheEndOfFile) {
    const QString path = machine_.writeFile(
        "in.txt", "  whole line  \r\n\"abc\";abc;;12,5;x\r\n" + QByteArray(6000, 'z') + "\r\n");
    // With no delimiter the whole line is one field, and its outer blanks are removed.
    ASSERT_EQ(file_.CGXDFROpen(path, 5000, "", ""), 0);
    ASSERT_EQ(file_.CGXDFRNext(), 0);
    QString text;
    EXPECT_EQ(file_.CGXDFRGetText(text, 5000), 0);
    EXPECT_EQ(text, "whole line");
    EXPECT_EQ(file_.CGXDFRGetText(text, 5000), gxdf_status::kWrongState) << "no field left";
    EXPECT_EQ(file_.CGXDFRClose(), 0);

    ASSERT_EQ(file_.CGXDFROpen(path, 5000, ";", "\""), 0);
    ASSERT_EQ(file_.CGXDFRNext(), 0);
    // The second Next skips the first line without any of its fields being taken.
    ASSERT_EQ(file_.CGXDFRNext(), 0);
    EXPECT_EQ(file_.CGXDFRGetText(text, 10), 0);
    EXPECT_EQ(text, "abc");
    // With a quote character set, an unquoted text is a bad field. It is used up all the same, so
    // the next call reaches the empty field, which needs no quotes.
    EXPECT_EQ(file_.CGXDFRGetText(text, 10), gxdf_status::kBadField);
    EXPECT_EQ(text, "abc");
    EXPECT_EQ(file_.CGXDFRGetText(text, 10), 0);
    EXPECT_EQ(text, "");
    double number = 0;
    EXPECT_EQ(file_.CGXDFRGetNumber(number), 0);
    // Reading 12,5 stops at the comma, so 12 is left.
    EXPECT_EQ(number, 12);
    // The field x was never taken; Next drops what remains of a line.
    ASSERT_EQ(file_.CGXDFRNext(), 0);
    EXPECT_EQ(file_.CGXDFRGetText(text, 5000), gxdf_status::kTextCut)
        << "cut, which outranks the bad field";
    EXPECT_EQ(text.size(), 5000);
    file_.CGXDFRClose();

    ASSERT_EQ(file_.CGXDFROpen(path, 5000, "", ""), 0);
    file_.CGXDFRNext();
    file_.CGXDFRNext();
    ASSERT_EQ(file_.CGXDFRNext(), 0);
    EXPECT_EQ(file_.CGXDFRGetText(text, 5000), gxdf_status::kTextCut);
    EXPECT_EQ(text.size(), 5000);
    // The break after the third line doesn't begin an empty fourth one.
    EXPECT_EQ(file_.CGXDFRNext(), gxdf_status::kEndOfFile);
    EXPECT_EQ(file_.CGXDFRClose(), 0);

    const QString empty = machine_.writeFile("empty.txt");
    // An empty file opens normally; its end is reported by the first Next.
    ASSERT_EQ(file_.CGXDFROpen(empty, 0, "", ""), 0);
    EXPECT_EQ(file_.CGXDFRNext(), gxdf_status::kEndOfFile);
    file_.CGXDFRClose();
}

TEST_F(DelimitedFile, ReadsUtf8AndUtf16Files) {
    // The literal is split because a hex escape takes every hex digit that follows, and the A
    // would otherwise join \xBF.
    const QString utf8 = machine_.writeFile("utf8.txt",
                                            "\xEF\xBB\xBF"
                                            "A\xC3\xA7\xC3\xA3o\r\n\xEF\xBB\xBFx\r\n");
    ASSERT_EQ(file_.CGXDFROpen(utf8, 0, "", ""), 0);
    QString text;
    file_.CGXDFRNext();
    file_.CGXDFRGetText(text, 100);
    EXPECT_EQ(text, QStringLiteral("Ação"));
    file_.CGXDFRNext();
    file_.CGXDFRGetText(text, 100);
    // The mark is removed on the first line only. Here its three bytes count as three characters,
    // which with x makes 4.
    EXPECT_EQ(text.size(), 4) << "later lines keep their first characters";
    file_.CGXDFRClose();

    // The bytes contain zeros, so the length of 10 is given; without it the array would end at the
    // first zero.
    const QString utf16 = machine_.writeFile("utf16.txt", QByteArray("\xFF\xFE"
                                                                     "A\0\xE7\0\r\0\n\0",
                                                                     10));
    ASSERT_EQ(file_.CGXDFROpen(utf16, 0, "", ""), 0);
    file_.CGXDFRNext();
    file_.CGXDFRGetText(text, 100);
    EXPECT_EQ(text, QStringLiteral("Aç"));
    file_.CGXDFRClose();
}

// Only CR and LF together end a line: after "a\r\nb\r" the second line still counts as not ended,
// although a CR follows the b.
TEST_F(DelimitedFile, TellsWhetherEachLineEndedWithItsLineBreak) {
    const struct {
        const char* label;
        QByteArray bytes;
        std::vector<bool> ended;
    } cases[] = {
        {"ANSI", "a\r\nb", {true, false}},
        {"ANSI ended", "a\r\nb\r\n", {true, true}},
        {"ANSI, a last lone CR", "a\r\nb\r", {true, false}},
        {"UTF-16",
         QByteArray("\xFF\xFE"
                    "a\0\r\0\n\0b\0",
                    10),
         {true, false}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(file_.CGXDFROpen(machine_.writeFile("lines.txt", c.bytes), 0, "", ""), 0);
        std::vector<bool> ended;
        // Any status but kDone leaves the loop, so an early failure shows up as too few entries.
        while (file_.CGXDFRNext() == gxdf_status::kDone) {
            ended.push_back(file_.currentLineEnded());
        }
        file_.CGXDFRClose();
        EXPECT_EQ(ended, c.ended) << c.label;
    }
}

// Each call uses up one field even when it fails. April has no 31st, so the first date is invalid;
// the two-digit year and the empty field are bad fields. Without a separator, 12252009 is split by
// position into 12, 25 and 2009.
TEST_F(DelimitedFile, ReadsDatesByFormatAndRefusesImpossibleOnes) {
    const QString path =
        machine_.writeFile("dates.txt", "31/04/2009;25/12/09;25/12/2009;;12252009\r\n");
    ASSERT_EQ(file_.CGXDFROpen(path, 0, ";", ""), 0);
    ASSERT_EQ(file_.CGXDFRNext(), 0);
    double date = 0;
    EXPECT_EQ(file_.CGXDFRGetDate(date, "dmy", "/"), gxdf_status::kInvalidDate);
    EXPECT_EQ(file_.CGXDFRGetDate(date, "dmy", "/"), gxdf_status::kBadField);
    EXPECT_EQ(file_.CGXDFRGetDate(date, "dmy", "/"), 0);
    EXPECT_EQ(date, serialOf(QDate(2009, 12, 25)));
    EXPECT_EQ(file_.CGXDFRGetDate(date, "dmy", "/"), gxdf_status::kBadField);
    EXPECT_EQ(file_.CGXDFRGetDate(date, "mdy", ""), 0);
    EXPECT_EQ(date, serialOf(QDate(2009, 12, 25)));
    file_.CGXDFRClose();
}

TEST(SharedFiles, ReadAndWriteThroughTheProgramWideObjects) {
    testing::TestMachine machine;
    const QString path = machine.root() + "/shared.txt";
    // The delimiter is the two characters backslash and t, which stand for a tab in the file.
    ASSERT_EQ(WriteFileOpen(path, "\\t", "", 0, ""), 0);
    // The 1.2 acts as one decimal, and the number is written with a comma: 3,5.
    WriteFileNumber(3.5, QVariant(1.2));
    WriteFileText("x");
    EXPECT_EQ(WriteFileNext(), 0);
    EXPECT_EQ(WriteFileClose(), 0);
    EXPECT_EQ(contentOf(path), QByteArray("3,5\tx\r\n"));
    ASSERT_EQ(ReadFileOpen(path, 0, "\\t", ""), 0);
    ASSERT_EQ(ReadFileNext(), 0);
    // Starts at 7 so that a read that left the variable alone would fail the check.
    QVariant number = QStringLiteral("7");
    EXPECT_EQ(ReadFileNumber(number), 0);
    EXPECT_EQ(number.toDouble(), 3) << "the leading number, \".\" as the decimal point";
    EXPECT_EQ(ReadFileClose(), 0);
}

// Each call takes the text before the next ¤, trims it, and removes both from the line. A ð inside
// a field turns into a line break.
TEST(FieldSplitter, TakesFieldsUpToTheFieldEnd) {
    QString line = QStringLiteral("DSER¤ 1 ¤a ð b¤last");
    QString field;
    PQUEBRASTR(line, field);
    EXPECT_EQ(field, "DSER");
    PQUEBRASTR(line, field);
    EXPECT_EQ(field, "1");
    PQUEBRASTR(line, field);
    EXPECT_EQ(field, "a \r\n b");
    PQUEBRASTR(line, field);
    EXPECT_EQ(field, "") << "a field without its end reads as empty";
    EXPECT_EQ(line, "last");
}

}  // namespace
}  // namespace nuvrel
