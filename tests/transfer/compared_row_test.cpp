/*
 * Checks that a row built from stored values and a row built from the export's text compare as
 * equal exactly when the file would carry the same content. The helpers build rows either way, and
 * the tests compare their fields, digests and key fingerprints.
 */
#include "transfer/compared_row.h"

#include <gtest/gtest.h>

#include <QDate>
#include <functional>

#include "runtime/date_serial.h"
#include "support/qt_printers.h"

namespace nuvrel {
namespace {

const TransferTable& dser() {
    return *transferTableNamed("DSER");
}

// Takes the first column of that name in any table, so a name shared by several tables gives the
// earliest one's definition. A misspelt name throws instead of testing the wrong column.
const TransferColumn& column(const char* name) {
    for (const TransferTable& table : transferTables()) {
        for (const TransferColumn& candidate : table.columns) {
            if (qstrcmp(candidate.name, name) == 0) {
                return candidate;
            }
        }
    }
    throw std::invalid_argument(name);
}

FieldValue integerValue(qint64 integer) {
    FieldValue value;
    value.integer = integer;
    return value;
}
FieldValue decimalValue(double decimal) {
    FieldValue value;
    value.decimal = Currency::fromDouble(decimal);
    return value;
}
FieldValue textValue(const char* text) {
    FieldValue value;
    value.text = QString::fromUtf8(text);
    return value;
}
FieldValue dateValue(double date) {
    FieldValue value;
    value.date = date;
    return value;
}

ComparedRow storedRow(const char* name, const FieldValue& value) {
    ComparedRow row;
    row.appendStored(column(name), value);
    return row;
}

ComparedRow renderedRow(const QStringList& fields) {
    ComparedRow row;
    for (const QString& field : fields) {
        row.appendRendered(field);
    }
    return row;
}

// The column decides the form of the value: 1234.5 gains a second decimal in one column, while
// 98765432.4 loses its fraction in another. A line break of two characters becomes the single "ð",
// the empty date becomes an empty field, and a date-only column writes a two-digit year, so 1909
// reads "09".
TEST(ComparedRow, AStoredValueIsTheFieldTheExportWritesForIt) {
    struct Case {
        const char* column;
        FieldValue value;
        const char* field;
    };
    const Case cases[] = {
        {"dserEst", integerValue(-12), "-12"},
        {"dserpar3", decimalValue(1234.5), "1234.50"},
        {"dserserial", decimalValue(98765432.4), "98765432"},
        {"dsernome", textValue("Linha 1\r\nLinha 2"), "Linha 1ðLinha 2"},
        {"dsernome", textValue("R$ €"), "R$ €"},
        {"dserdtalt", dateValue(serialOf(QDate(2009, 12, 25), 0.5)), "25/12/2009 12:00:00"},
        {"dserdtalt", dateValue(EmptyDate), ""},
        {"fmpar15", dateValue(serialOf(QDate(1909, 1, 5))), "05/01/09"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        const ComparedRow stored = storedRow(c.column, c.value);
        // Stops here if the count is wrong, since field(0) needs a field to read.
        ASSERT_EQ(stored.fieldCount(), 1);
        EXPECT_EQ(stored.field(0), QString::fromUtf8(c.field));
        // The digest may depend only on the field's text, not on whether it came from a value or
        // from a file.
        EXPECT_EQ(stored.digest(), renderedRow({QString::fromUtf8(c.field)}).digest());
    }
}

// The first two pairs join to the same characters, "x" and "abc", so the digest has to take in
// where fields end. The third differs only in case.
TEST(ComparedRow, DigestsTellApartWhatTheFileWouldNot) {
    const std::pair<QStringList, QStringList> pairs[] = {
        {{"", "x"}, {"x", ""}},
        {{"ab", "c"}, {"a", "bc"}},
        {{"1", "A"}, {"1", "a"}},
    };
    for (const auto& [left, right] : pairs) {
        EXPECT_NE(renderedRow(left).digest(), renderedRow(right).digest())
            << left.join('|').toStdString();
    }
    // The file gives "ð" back as a line break: a text holding one is not what it carries.
    ComparedRow whole;
    whole.appendWhole(QString::fromUtf8("Aðb"));
    const ComparedRow carried = renderedRow({QString::fromUtf8("Aðb")});
    EXPECT_NE(whole.digest(), carried.digest());
    EXPECT_EQ(whole.field(0), carried.field(0));
    EXPECT_EQ(renderedRow({QString::fromUtf8("Ω 😀")}).field(0), QString::fromUtf8("Ω 😀"))
        << "kept whole when outside the code page";
}

// The first two fields are the key of this table, as keyText shows with "1/PARAM". Changing the
// third alters the digest but not the fingerprint, while the same fields under another table give
// a different fingerprint.
TEST(ComparedRow, TheKeyFingerprintComesFromTheTableAndTheKeyColumnsAlone) {
    const ComparedRow row = renderedRow({"1", "PARAM", "Nome"});
    const ComparedRow sameKey = renderedRow({"1", "PARAM", "Outro"});
    EXPECT_EQ(row.keyFingerprint(dser()), sameKey.keyFingerprint(dser()));
    EXPECT_NE(row.digest(), sameKey.digest());
    EXPECT_NE(row.keyFingerprint(dser()),
              renderedRow({"1", "PARAM2", "Nome"}).keyFingerprint(dser()));
    EXPECT_NE(row.keyFingerprint(dser()), row.keyFingerprint(*transferTableNamed("FMSG")));
    EXPECT_EQ(row.keyText(dser()), "1/PARAM");
    // Compacting a row must not change what it compares equal to.
    EXPECT_EQ(row.compacted().digest(), row.digest());
}

}  // namespace
}  // namespace nuvrel
