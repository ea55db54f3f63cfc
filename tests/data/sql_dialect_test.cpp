/*
 * Pins down the text functions that adapt SQL Server statements to the other databases, together
 * with the quoting of connection values and the LIKE patterns. Each function is called directly
 * with literal input and its result compared in full, so no database is needed and even a change
 * in spacing fails a test. An empty result means that the dialect has no such statement.
 */
#include "data/odbc/sql_dialect.h"

#include <gtest/gtest.h>

#include "data/access/like_patterns.h"
#include "data/library/data_library.h"
#include "support/qt_printers.h"

namespace nuvrel {
namespace {

using odbc::Dialect;
using odbc::rewriteSql;

TEST(SqlDialect, KeepsSqlServerTextAsItIs) {
    const QString sql = "SELECT [a] FROM [T] WITH (NOLOCK) WHERE x = convert(int, 0)";
    EXPECT_EQ(rewriteSql(sql, Dialect::SqlServer), sql);
}

TEST(SqlDialect, RewritesTheProgramsTextForPostgreSqlAndSqlite) {
    struct Case {
        const char* sql;
        const char* postgres;
        const char* sqlite;
    };
    // The cases cover what the rewriting must change and what it must leave. Brackets become
    // double quotes and NOLOCK hints go, with or without WITH, but text inside a literal stays,
    // even past a doubled quote. convert(type, value) becomes CAST(value AS type), and a third
    // argument such as the style 120 is dropped. SQLite has no stored procedures, so there a
    // procedure call becomes an insert into something of the same name.
    const Case cases[] = {
        {"SELECT [dserEst], [dserpar] FROM [DSER] WITH (NOLOCK) ORDER BY [dserEst] ",
         "SELECT \"dserEst\", \"dserpar\" FROM \"DSER\" ORDER BY \"dserEst\" ",
         "SELECT \"dserEst\", \"dserpar\" FROM \"DSER\" ORDER BY \"dserEst\" "},
        {"SELECT [a] FROM [GOBJ] (NOLOCK) WHERE [a] = ?",
         "SELECT \"a\" FROM \"GOBJ\" WHERE \"a\" = ?",
         "SELECT \"a\" FROM \"GOBJ\" WHERE \"a\" = ?"},
        {"VALUES (?, convert(int, 0), '')", "VALUES (?, CAST(0 AS int), '')",
         "VALUES (?, CAST(0 AS int), '')"},
        {"EXECUTE GRAVASESSAO 'AB12'", "CALL GRAVASESSAO('AB12')",
         "INSERT INTO GRAVASESSAO VALUES ('AB12')"},
        {"SELECT '[x] WITH (NOLOCK) it''s' FROM [T]", "SELECT '[x] WITH (NOLOCK) it''s' FROM \"T\"",
         "SELECT '[x] WITH (NOLOCK) it''s' FROM \"T\""},
        {"SELECT convert(varchar(19), [d], 120)", "SELECT CAST(\"d\" AS varchar(19))",
         "SELECT CAST(\"d\" AS varchar(19))"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rewriteSql(c.sql, Dialect::PostgreSql), c.postgres) << c.sql;
        EXPECT_EQ(rewriteSql(c.sql, Dialect::Sqlite), c.sqlite) << c.sql;
    }
}

TEST(SqlDialect, DropsOnlyTheNoLockHintsForASnapshotRead) {
    // Both spellings of the hint go, whatever their case, while the brackets, convert and the
    // quoted '(NOLOCK)' stay: this function does no other translation.
    EXPECT_EQ(odbc::withoutNoLockHints(
                  "SELECT [a] FROM [T] WITH (NOLOCK) JOIN [U] (nolock) ON convert(int, [b]) = 1 "
                  "WHERE [c] = '(NOLOCK)'"),
              "SELECT [a] FROM [T] JOIN [U] ON convert(int, [b]) = 1 WHERE [c] = '(NOLOCK)'");
}

TEST(SqlDialect, BuildsMultiRowInsertsThatLeaveOutDuplicates) {
    // The group after VALUES is repeated once for each row. With 2 rows the one marker becomes
    // two, so the caller has two values to bind, in row order.
    const QString insert = "INSERT INTO \"T\" (\"a\", \"b\") VALUES (?, CAST(0 AS int))";
    EXPECT_EQ(odbc::multiRowInsertIgnoringDuplicates(insert, 2, Dialect::PostgreSql),
              "INSERT INTO \"T\" (\"a\", \"b\") VALUES (?, CAST(0 AS int)), (?, CAST(0 AS int)) ON "
              "CONFLICT DO "
              "NOTHING");
    EXPECT_EQ(odbc::multiRowInsertIgnoringDuplicates(insert, 2, Dialect::Sqlite),
              "INSERT OR IGNORE INTO \"T\" (\"a\", \"b\") VALUES (?, CAST(0 AS int)), (?, CAST(0 "
              "AS int))");
    // SQL Server gets no such statement, and neither does text that is not an insert; callers must
    // test for the empty result.
    EXPECT_EQ(odbc::multiRowInsertIgnoringDuplicates(insert, 2, Dialect::SqlServer), "");
    EXPECT_EQ(odbc::multiRowInsertIgnoringDuplicates("DELETE FROM \"T\"", 2, Dialect::PostgreSql),
              "");
}

TEST(SqlDialect, LocksATableWithItsNameQuoted) {
    EXPECT_EQ(odbc::lockTableSql("DSER", Dialect::PostgreSql),
              "LOCK TABLE \"DSER\" IN EXCLUSIVE MODE");
    // A closing quote inside the name is doubled so that it cannot end the name early: a"b becomes
    // "a""b", and for SQL Server a]b becomes [a]]b].
    EXPECT_EQ(odbc::lockTableSql("a\"b", Dialect::PostgreSql),
              "LOCK TABLE \"a\"\"b\" IN EXCLUSIVE MODE");
    EXPECT_EQ(odbc::lockTableSql("a]b", Dialect::SqlServer),
              "SELECT COUNT(*) FROM [a]]b] WITH (TABLOCKX, HOLDLOCK)");
    EXPECT_EQ(odbc::lockTableSql("DSER", Dialect::Sqlite), "");
}

TEST(ConnectionStrings, ValuesNeverAddAnAttribute) {
    EXPECT_EQ(quotedConnectionValue("nuvrel_app"), "nuvrel_app");
    EXPECT_EQ(quotedConnectionValue("with space"), "with space");
    // A semicolon, an equals sign or a leading blank puts the value in braces, and a closing brace
    // inside it is doubled. Here the one after "evil" becomes two, and the third ends the value,
    // so DRIVER stays part of the text.
    EXPECT_EQ(quotedConnectionValue("x;DRIVER={evil}"), "{x;DRIVER={evil}}}");
    EXPECT_EQ(quotedConnectionValue(" pad"), "{ pad}");
    EXPECT_EQ(quotedConnectionValue("a=b"), "{a=b}");
}

TEST(SqlDialect, TellsTheDbmsByItsName) {
    EXPECT_EQ(odbc::dialectOfDbms("Microsoft SQL Server"), Dialect::SqlServer);
    EXPECT_EQ(odbc::dialectOfDbms("PostgreSQL"), Dialect::PostgreSql);
    EXPECT_EQ(odbc::dialectOfDbms("SQLite"), Dialect::Sqlite);
    EXPECT_EQ(odbc::dialectOfDbms("Oracle"), Dialect::Other);
}

TEST(LikePatterns, FillToTheWidthAndCutBeforeThePercent) {
    // Blanks count as nothing and percents fill up to the width: AB at width 5 gets three. A text
    // of exactly the width stays as it is. One short of the width, or longer than it, the last
    // character gives way to a single percent, as with ABCD and ABCDEFG.
    EXPECT_EQ(GxLikeFill("AB", 5), "AB%%%");
    EXPECT_EQ(GxLikeFill("  ", 3), "%%%");
    EXPECT_EQ(GxLikeFill("ABCD", 5), "ABC%");
    EXPECT_EQ(GxLikeFill("ABCDE", 5), "ABCDE");
    EXPECT_EQ(GxLikeFill("ABCDEFG", 5), "ABCDEF%");
    // The prefix ends before the first percent and loses the blanks around it.
    EXPECT_EQ(GxLikePrefix("AB%%"), "AB");
    EXPECT_EQ(GxLikePrefix(" AB "), "AB");
}

}  // namespace
}  // namespace nuvrel
