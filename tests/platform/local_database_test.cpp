/*
 * Exercises the SQL database wrapper from creation through prepared statements to locking.
 * Failures arrive as RuntimeError exceptions, which errorNumberOf turns into numbers that can be
 * compared with the local_db_errors constants.
 */
#include "platform/local_database.h"

#include <gtest/gtest.h>

#include "platform/runtime_error.h"
#include "support/qt_printers.h"
#include "support/test_machine.h"

namespace nuvrel {
namespace {

// Runs the action and answers the number of the RuntimeError it throws, or 0 when it finishes
// normally. Any other exception passes through to the test.
int errorNumberOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const RuntimeError& error) {
        return error.number();
    }
    return 0;
}

TEST(LocalDatabase, CreatesOpensAndRunsStatements) {
    testing::TestMachine machine;
    const QString path = machine.root() + "/local.db";
    // The created database is closed at once, so the open below starts from the file alone.
    LocalDatabase::create(path, ";LANGID=0x0409;CP=1252;COUNTRY=0").close();
    LocalDatabase database = LocalDatabase::open(path);
    ASSERT_TRUE(database.isOpen());
    EXPECT_NO_THROW(database.execute("CREATE TABLE t (a INTEGER)"));
    EXPECT_EQ(errorNumberOf([&] { database.execute("NOT SQL"); }), local_db_errors::kSyntaxError);
    database.close();
    EXPECT_FALSE(database.isOpen());
}

TEST(LocalDatabase, PreparedStatementsBindAndReadEachKindOfValue) {
    testing::TestMachine machine;
    LocalDatabase database = LocalDatabase::create(machine.root() + "/values.db", {});
    // Each inner quote is doubled and the whole is wrapped in quotes, which is why the result ends
    // in three of them.
    const QString table = quotedIdentifier("odd \"name\"");
    EXPECT_EQ(table, "\"odd \"\"name\"\"\"");
    database.execute("CREATE TABLE " + table + " (i INTEGER, t TEXT, r REAL, b BLOB, n)");
    LocalStatement insert =
        database.prepare("INSERT INTO " + table + " VALUES (?1, ?2, 2.5, x'00ff', NULL)");
    // 2 to the power 40 does not fit in 32 bits, so a narrowed integer would show when read back.
    // Parameters count from 1, while the columns below count from 0.
    insert.bind(1, qint64{1} << 40);
    insert.bind(2, QStringLiteral("é \"x\""));
    // step answers true when a row is ready and false when there is none, so a successful insert
    // answers false.
    EXPECT_FALSE(insert.step());

    LocalStatement select = database.prepare("SELECT * FROM " + table);
    ASSERT_TRUE(select.step());
    EXPECT_EQ(select.columnCount(), 5);
    EXPECT_EQ(select.columnName(1), "t");
    EXPECT_EQ(select.value(0), QVariant(qint64{1} << 40));
    EXPECT_EQ(select.value(1), QVariant(QStringLiteral("é \"x\"")));
    EXPECT_EQ(select.value(2), QVariant(2.5));
    // The explicit length keeps the leading zero byte, which would otherwise end the literal at
    // once.
    EXPECT_EQ(select.value(3), QVariant(QByteArray("\x00\xff", 2)));
    EXPECT_TRUE(select.value(4).isNull());
    EXPECT_FALSE(select.step());
    EXPECT_EQ(errorNumberOf([&] { database.prepare("NOT SQL"); }), local_db_errors::kSyntaxError);
}

TEST(LocalDatabase, ReportsTheEnginesNumberedErrors) {
    testing::TestMachine machine;
    const QString existing = machine.writeFile("existing.db");
    const QString notADatabase = machine.writeFile("text.mdb", QByteArray(4096, 'x'));
    EXPECT_EQ(errorNumberOf([&] { LocalDatabase::create(existing, {}); }),
              local_db_errors::kAlreadyExists);
    EXPECT_EQ(errorNumberOf([&] { LocalDatabase::open(machine.root() + "/missing.db"); }),
              local_db_errors::kFileNotFound);
    // A missing folder has an error number of its own, apart from a missing file in an existing
    // folder.
    EXPECT_EQ(errorNumberOf([&] { LocalDatabase::open(machine.root() + "/no/dir/x.db"); }),
              local_db_errors::kInvalidPath);
    EXPECT_EQ(errorNumberOf([&] { LocalDatabase::open(notADatabase); }),
              local_db_errors::kUnrecognizedFormat);
}

TEST(LocalDatabase, AnExclusiveOpenLocksOthersOut) {
    testing::TestMachine machine;
    const QString path = machine.root() + "/shared.db";
    LocalDatabase::create(path, {}).close();
    // This connection stays open until the test ends, so the second open meets its lock.
    LocalDatabase first = LocalDatabase::open(path, LocalDatabase::Sharing::Exclusive);
    EXPECT_EQ(errorNumberOf([&] { LocalDatabase::open(path); }), local_db_errors::kCannotOpen);
}

}  // namespace
}  // namespace nuvrel
