/*
 * Holds the fast reader of transfer files to the results of the slower general code. One test
 * feeds random texts to convertFieldDirect() and, where it accepts them, compares with
 * convertField(). The other writes a small file, reads it with readTransferFile() and takes the
 * same lines apart with PQUEBRASTR and convertField() as the reference.
 */
#include "transfer/transfer_file_reader.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <random>

#include "platform/ansi_text.h"
#include "transfer/field_splitter.h"
#include "transfer/transfer_fields.h"

namespace nuvrel {
namespace {

// Field texts of every shape the conversions meet: the export's own and the odd ones.
QString randomFieldText(std::mt19937& random) {
    static const QString pieces[] = {
        "0",
        "7",
        "-",
        ".",
        "12",
        "99999",
        "2147483647",
        "32768",
        "1e3",
        "&H1F",
        " ",
        "+",
        ",",
        "5.",
        "0.25",
        "-0.0001",
        "12345678901",
        "/",
        ":",
        "25/12/2009",
        "x",
        "ð",
        "00",
        "59",
        "1999",
        "31/02/2020",
        "14:30:00",
        "9999",
        "01/01/0100 00:00:00",
    };
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> count(0, 3);
    QString text;
    // Runs from the drawn count down to 0, so one to four pieces are joined and the text is never
    // empty. "-" and "5." give "-5.", for example.
    for (int i = count(random); i >= 0; --i) {
        text += pieces[pick(random)];
    }
    return text;
}

QString randomDateTime(std::mt19937& random) {
    std::uniform_int_distribution<int> year(900, 10000);
    // Each range reaches one step past the valid values: day 0 to 32, month 0 to 13, hour 0 to 24,
    // minute and second 0 to 60. Valid dates and near misses both turn up.
    return QString::asprintf("%02d/%02d/%04d %02d:%02d:%02d", int(random() % 33),
                             int(random() % 14), year(random), int(random() % 25),
                             int(random() % 61), int(random() % 61));
}

TEST(TransferFileReader, DirectConversionsGiveTheGeneralOnesValues) {
    // The fixed seed makes a failure come back on the next run of the same build.
    std::mt19937 random(20261213);
    int covered = 0;
    for (const TransferTable& table : transferTables()) {
        for (const TransferColumn& column : table.columns) {
            for (int i = 0; i < 20000; ++i) {
                // Pieces joined at random seldom form a full date and time, so every second text
                // for such a column is built in that shape.
                const QString text = column.kind == FieldKind::DateTime && i % 2 == 0
                                         ? randomDateTime(random)
                                         : randomFieldText(random);
                FieldValue direct;
                // A false answer means that the text is left to the general conversion, so there
                // is no direct value to compare.
                if (!convertFieldDirect(column, text, direct)) {
                    continue;
                }
                ++covered;
                const FieldConversion general = convertField(column, text);
                // The direct way returns only yes or no and a value. It must therefore decline any
                // text for which the general one has a problem or a warning to tell.
                ASSERT_TRUE(general.problem.isEmpty()) << column.name << " " << text.toStdString();
                ASSERT_TRUE(general.warning.isEmpty()) << column.name << " " << text.toStdString();
                // All four members are compared whatever the column's kind, so those that the kind
                // does not use must agree too.
                ASSERT_EQ(direct.integer, general.value.integer) << text.toStdString();
                ASSERT_EQ(direct.decimal, general.value.decimal) << text.toStdString();
                ASSERT_EQ(direct.text, general.value.text) << text.toStdString();
                ASSERT_EQ(direct.date, general.value.date) << text.toStdString();
            }
        }
    }
    // Without this the test would pass even if the direct conversion declined every text.
    EXPECT_GT(covered, 100000);
}

// The reader takes its fields off the line as the field splitter does.
TEST(TransferFileReader, LinesAreTakenApartAsTheFieldSplitterDoes) {
    // Besides full lines there are blanks around fields, a last field without its separator, lines
    // that end early, an unknown table and an empty line.
    const QStringList lines = {
        "DSER¤1¤PAR1¤Nome¤12¤3¤4¤5.25¤R$¤Hist¤25/12/2009 14:30:00¤2¤",
        "DSER¤  1 ¤ PAR2  ¤ Linhaðquebrada ¤¤¤¤¤¤  ¤¤¤   ",
        "DSER¤1¤PAR3¤sem fim",
        "DSER¤1¤",
        "   DSER ¤2¤PAR4¤ð¤ð ð¤",
        "GOBJ¤OBJ1¤1¤obs¤3¤obs2¤h2¤h1¤4¤5¤VENDAS¤02/01/2025 10:15:30¤1¤0¤",
        "FMSG¤1¤2¤desc¤11¤his¤1¤2¤3¤4¤5¤6¤0.25¤05/01/09¤Aviso¤7¤04/07/2026 18:45:00¤8¤",
        "XXXX¤1¤2¤",
        "",
    };
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("UTILNUVREL.TXT"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    for (const QString& line : lines) {
        file.write(toAnsi(line) + "\r\n");
    }
    // Closing writes out what is still buffered, so that the reader finds the whole file.
    file.close();

    int index = 0;
    readTransferFile(path, [&](const TransferLine& parsed) {
        // Relies on the lines arriving in file order. The index has already moved on, so failure
        // messages count lines from 1.
        QString line = lines[index++];
        QString field;
        PQUEBRASTR(line, field);
        EXPECT_EQ(parsed.tableName, field);
        if (parsed.table == nullptr) {
            // An unknown table has no columns to convert by, so only the name is compared.
            // Returning true lets the reading go on.
            return true;
        }
        // Goes through all columns even when the line has fewer fields: the splitter then works on
        // a used-up line, and the reader must give the same values for the absent fields.
        for (std::size_t i = 0; i < parsed.table->columns.size(); ++i) {
            PQUEBRASTR(line, field);
            const FieldConversion expected = convertField(parsed.table->columns[i], field);
            EXPECT_EQ(parsed.values[i].integer, expected.value.integer) << index << ":" << i;
            EXPECT_EQ(parsed.values[i].decimal, expected.value.decimal) << index << ":" << i;
            EXPECT_EQ(parsed.values[i].text, expected.value.text) << index << ":" << i;
            EXPECT_EQ(parsed.values[i].date, expected.value.date) << index << ":" << i;
        }
        return true;
    });
    // Shows that the unknown table and the empty line were handed over as well, and that no line
    // was skipped or read twice.
    EXPECT_EQ(index, lines.size());
}

}  // namespace
}  // namespace nuvrel
