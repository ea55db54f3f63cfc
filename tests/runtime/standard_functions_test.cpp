/*
 * These tests cover helpers that have little to do with each other: building SQL text, random
 * numbers and encodings, saving variables to a file, and the local SQLite database. The last group
 * shares state, as GxRunSql takes no database and works on the one in programSettings().
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDate>
#include <QFile>
#include <QTimer>

#include "platform/runtime_error.h"
#include "runtime/local_schema.h"
#include "runtime/numbers_and_codes.h"
#include "runtime/program_settings.h"
#include "runtime/saved_variables.h"
#include "runtime/sql_text.h"
#include "support/qt_printers.h"
#include "support/test_machine.h"

namespace nuvrel {
namespace {

// Only the first marker is filled, so a statement with several needs one call for each. Quotes
// inside a text are doubled.
TEST(SqlText, FillsTheFirstMarkerAndKeepsTextsOneLiteral) {
    EXPECT_EQ(GxSqlParam("SELECT * FROM t WHERE a = ? AND b = ?", QStringLiteral("O'Brien")),
              "SELECT * FROM t WHERE a = 'O''Brien' AND b = ?");
    EXPECT_EQ(GxSqlParam("x = ?", 12.5), "x = 12,5") << "the regional conversion";
    // Dates are written month first between # signs.
    EXPECT_EQ(GxSqlParam("d = ?", QDate(2009, 12, 25)), "d = #12/25/2009#");
    // Numbers are rounded to whole ones, so 2.6 becomes 3; the resulting duplicate stays in the
    // list.
    EXPECT_EQ(GxSqlInList(QVariantList{1, 2.6, 3}, {}, "IN (", ")"), "IN (1, 3, 3)");
    EXPECT_EQ(GxSqlInList(QVariantList{"a", "b'c"}, {}, "(", ")"), "('a', 'b''c')");
    EXPECT_EQ(GxSqlInList(QStringLiteral("not a list"), {}, "(", ")"), "()");
    // Outer blanks go, % becomes *, _ becomes ?, and a * is put at both ends.
    EXPECT_EQ(GxLikePattern(" ab%c_ "), "*ab*c?*");
}

TEST(NumbersAndCodes, RandomSequencesRoundingBase64AndQuotes) {
    GxRandomSeed(42);
    const double first = GxRandom();
    const double second = GxRandom();
    // The same seed starts the same sequence again, so the next two numbers must repeat.
    GxRandomSeed(42);
    EXPECT_EQ(GxRandom(), first);
    EXPECT_EQ(GxRandom(), second);
    EXPECT_GE(first, 0.0);
    EXPECT_LT(first, 1.0);
    EXPECT_EQ(GxRoundEven(2.5, 0), 2);
    EXPECT_EQ(GxRoundEven(3.5, 0), 4);
    EXPECT_EQ(GxRoundEven(-2.5, 0), -2);
    EXPECT_DOUBLE_EQ(GxRoundEven(1.25, 1), 1.2);
    EXPECT_EQ(GxBase64Encode("abc"), "YWJj");
    EXPECT_EQ(GxBase64Encode("ab"), "YWI=");
    EXPECT_EQ(GxBase64Encode(""), "");
    EXPECT_EQ(GxBase64Decode("YWI="), "ab");
    EXPECT_EQ(GxBase64Decode(GxBase64Encode(QStringLiteral("Ação €"))), QStringLiteral("Ação €"));
    // Three characters aren't a full group of four, and the ! below is outside the Base64
    // alphabet; both raise an error.
    EXPECT_THROW(GxBase64Decode("YWI"), RuntimeError);
    EXPECT_THROW(GxBase64Decode("Y!I="), RuntimeError);
    EXPECT_EQ(GxQuoteEncode(QStringLiteral("say \"hi\"")), "say @\\qthi@\\qt");
    EXPECT_EQ(GxQuoteDecode(QStringLiteral("say @\\qthi@\\qt")), "say \"hi\"");
    EXPECT_EQ(GxFormatLong(QString(300, 'a'), ">"), QString(300, 'A'));
}

TEST(SavedVariables, RestoreWhatWasSavedAndReadTokensWithoutAFile) {
    testing::TestMachine machine;
    // The file's only purpose is to create the folder behind C:\tmp before the save.
    machine.writeFile("c/tmp/.keep");
    QVariant text = QStringLiteral("a \"quoted\" text");
    QVariant number = 12.75;
    QVariant flag = true;
    QVariant day = QDate(2009, 12, 25);
    QVariant table = QVariantList{QVariantList{1, 2}, QVariantList{3, 4}};
    QString file = "C:\\tmp\\vars.txt";
    // The variables are passed as pointers, so the same call can save them or overwrite them.
    GxSaveArrays(file, false, false, true, {&text, &number, &flag, &day, &table});

    // The targets start with other values, so each match below must come from the file.
    QVariant text2 = QString();
    QVariant number2 = 0.0;
    QVariant flag2 = false;
    QVariant day2;
    QVariant table2 = QVariantList{QVariantList{0, 0}, QVariantList{0, 0}};
    GxSaveArrays(file, true, true, false, {&text2, &number2, &flag2, &day2, &table2});
    EXPECT_EQ(text2.toString(), "a \"quoted\" text");
    EXPECT_EQ(number2.toDouble(), 12.75);
    EXPECT_TRUE(flag2.toBool());
    EXPECT_EQ(day2.toDate(), QDate(2009, 12, 25));
    // Row 1, column 0; a table restored with rows and columns swapped would give 2.
    EXPECT_EQ(table2.toList()[1].toList()[0].toDouble(), 3);
    EXPECT_FALSE(QFile::exists(machine.driveC() + "/tmp/vars.txt")) << "deleted after restoring";

    // No file is named here: the text itself holds the tokens, and quotes keep two words as one.
    QString inline_ = "12 \"two words\"";
    QVariant first = QString();
    QVariant second = QString();
    QVariant third = QString();
    GxSaveArrays(inline_, true, false, false, {&first, &second, &third});
    EXPECT_EQ(first.toString(), "") << "the leading blank gives an empty first token";
    EXPECT_EQ(second.toString(), "12");
    EXPECT_EQ(third.toString(), "two words");
}

TEST(LocalSchema, DefinesTablesAndIndexesAndWaitsOutLocks) {
    testing::TestMachine machine;
    const QString path = machine.root() + "/local.db";
    LocalDatabase::create(path, QString()).close();
    programSettings().localDb = LocalDatabase::open(path);
    LocalTableDefinition table{"PESSOA", {}};
    GxAddField(table, "id", local_field_type::kText, 4, true);
    GxAddField(table, "nome", local_field_type::kText, 40);
    GxAddField(table, "nota", local_field_type::kMemo, 0);
    createTable(programSettings().localDb, table);
    GxAddIndex(programSettings().localDb, "PESSOA", "ix_nome", "nome", true, false);
    // Only nome is given, so id has to be filled in by the table.
    GxRunSql("INSERT INTO PESSOA (nome) VALUES ('Ana')");
    GxRunSql("INSERT INTO PESSOA (nome) VALUES ('Ana')");
    // A statement that fails raises nothing here, and the test goes on.
    GxRunSql("NOT SQL AT ALL");
    // A second connection sees only what is committed, so it shows that the insert really reached
    // the file.
    sqlite3* reader = nullptr;
    sqlite3_open(path.toUtf8().constData(), &reader);
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(reader, "SELECT count(*), max(id), max(nota) FROM PESSOA", -1, &count,
                       nullptr);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(count, 0), 1) << "the unique index kept the second Ana out";
    EXPECT_EQ(sqlite3_column_int(count, 1), 1) << "the counter numbers the rows";
    // An unfinished statement would make sqlite3_close refuse to close the connection.
    sqlite3_finalize(count);

    LocalRecordset recordset{&programSettings().localDb, "PESSOA"};
    EXPECT_FALSE(GxRecEdit(recordset)) << "no one else holds the table";
    // GxRecEdit leaves a transaction open; without the rollback the other connection couldn't take
    // the write lock.
    programSettings().localDb.execute("ROLLBACK");
    ASSERT_EQ(sqlite3_exec(reader, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The timer fires in this same thread, so the lock is released only if GxRecEdit lets Qt
    // handle events while it waits.
    QTimer::singleShot(500, [&] { sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr); });
    EXPECT_TRUE(GxRecEdit(recordset)) << "waited for the other user";
    programSettings().localDb.execute("ROLLBACK");
    sqlite3_close(reader);
    programSettings().localDb.close();
}

}  // namespace
}  // namespace nuvrel
