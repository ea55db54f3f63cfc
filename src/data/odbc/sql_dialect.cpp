/*
 * Rewrites SQL Server text towards the syntax of PostgreSQL or SQLite and builds the few
 * statements whose wording depends on the DBMS. One pass from left to right keeps a read position
 * and an output text; each step copies or replaces a token and moves the position past what it
 * consumed. Call arguments and procedure parameters go back through rewriteSql as texts of their
 * own, so nested calls are rewritten too. With a narrower scope the same pass drops only the lock
 * hints.
 */
#include "data/odbc/sql_dialect.h"

#include <QStringList>

namespace nuvrel::odbc {

namespace {

// The extra signs belong to SQL Server names, so @convert or #exec is read as one word and does
// not match a keyword.
bool isWordCharacter(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') ||
           c == QLatin1Char('#') || c == QLatin1Char('@');
}

class SqlRewriter {
public:
    enum class Scope { Everything, HintsOnly };

    SqlRewriter(QStringView sql, Dialect dialect, Scope scope = Scope::Everything)
        : sql_(sql), dialect_(dialect), scope_(scope) {}

    QString rewrite() {
        QString out;
        out.reserve(sql_.size() + 16);
        while (at_ < sql_.size()) {
            rewriteNext(out);
        }
        return out;
    }

private:
    // Every branch moves at_ forward, which is what ends the loop in rewrite(). Quotes are tested
    // first, so that brackets, hints and keywords inside a literal are copied unexamined.
    void rewriteNext(QString& out) {
        const QChar c = sql_[at_];
        if (c == QLatin1Char('\'')) {
            out += literal();
        } else if (c == QLatin1Char('[') && scope_ == Scope::Everything) {
            const qsizetype close = sql_.indexOf(QLatin1Char(']'), at_ + 1);
            // An unclosed bracket takes the rest of the text as the name; at_ then stands one past
            // the end, which the loop's < test allows for.
            const qsizetype end = close < 0 ? sql_.size() : close;
            out += QLatin1Char('"');
            out += sql_.mid(at_ + 1, end - at_ - 1);
            out += QLatin1Char('"');
            at_ = end + 1;
        } else if (c == QLatin1Char('(') && isNoLockHintAt(at_)) {
            at_ = sql_.indexOf(QLatin1Char(')'), at_) + 1;
            // In "FROM t (NOLOCK) WHERE" the blank before the hint goes and the one after it still
            // separates t from WHERE.
            trimTrailingBlank(out);
        } else if (isWordCharacter(c)) {
            rewriteWord(out);
        } else {
            out += c;
            ++at_;
        }
    }

    void rewriteWord(QString& out) {
        const qsizetype start = at_;
        while (at_ < sql_.size() && isWordCharacter(sql_[at_])) {
            ++at_;
        }
        const QStringView word = sql_.mid(start, at_ - start);
        // This only looks ahead: at_ stays right behind the word, so the blanks after an ordinary
        // word are copied by later steps.
        const qsizetype next = skipBlanks(at_);
        if (word.compare(QLatin1String("WITH"), Qt::CaseInsensitive) == 0 && isNoLockHintAt(next)) {
            at_ = sql_.indexOf(QLatin1Char(')'), next) + 1;
            trimTrailingBlank(out);
        } else if (scope_ == Scope::HintsOnly) {
            // Reached after the WITH test but before convert and EXECUTE, so this scope still
            // drops hints and alters no other word.
            out += word;
        } else if (word.compare(QLatin1String("convert"), Qt::CaseInsensitive) == 0 &&
                   next < sql_.size() && sql_[next] == QLatin1Char('(')) {
            out += convertedCall(next);
        } else if ((word.compare(QLatin1String("EXECUTE"), Qt::CaseInsensitive) == 0 ||
                    word.compare(QLatin1String("EXEC"), Qt::CaseInsensitive) == 0) &&
                   out.trimmed().isEmpty()) {
            // EXECUTE counts only as the first word, while out holds nothing but blanks; elsewhere
            // it is copied.
            out += procedureCall(next);
        } else {
            out += word;
        }
    }

    // Takes the literal with its quotes. A doubled quote does not end it, so 'it''s' is one
    // literal; without a closing quote it runs to the end of the text.
    QString literal() {
        const qsizetype start = at_++;
        while (at_ < sql_.size()) {
            if (sql_[at_] == QLatin1Char('\'')) {
                if (at_ + 1 < sql_.size() && sql_[at_ + 1] == QLatin1Char('\'')) {
                    at_ += 2;
                    continue;
                }
                ++at_;
                break;
            }
            ++at_;
        }
        return sql_.mid(start, at_ - start).toString();
    }

    qsizetype skipBlanks(qsizetype from) const {
        while (from < sql_.size() && sql_[from].isSpace()) {
            ++from;
        }
        return from;
    }

    // NOLOCK must stand alone in the parentheses: "( nolock )" is a hint, but "(NOLOCK, INDEX(1))"
    // yields "NOLOCK, INDEX(1" up to the first closing one and is kept. The position may equal the
    // size, when only blanks followed a word.
    bool isNoLockHintAt(qsizetype open) const {
        if (open >= sql_.size() || sql_[open] != QLatin1Char('(')) {
            return false;
        }
        const qsizetype close = sql_.indexOf(QLatin1Char(')'), open);
        return close > open && sql_.mid(open + 1, close - open - 1)
                                       .trimmed()
                                       .compare(QLatin1String("NOLOCK"), Qt::CaseInsensitive) == 0;
    }

    static void trimTrailingBlank(QString& out) {
        if (out.endsWith(QLatin1Char(' '))) {
            out.chop(1);
        }
    }

    // Index of the parenthesis that closes the one at open, skipping literals.
    qsizetype matchingParenthesis(qsizetype open) const {
        int depth = 0;
        for (qsizetype i = open; i < sql_.size(); ++i) {
            const QChar c = sql_[i];
            if (c == QLatin1Char('\'')) {
                // Doubled quotes need no care here: 'a''b' is skipped as two literals side by
                // side.
                i = sql_.indexOf(QLatin1Char('\''), i + 1);
                if (i < 0) {
                    return sql_.size();
                }
            } else if (c == QLatin1Char('(')) {
                ++depth;
            } else if (c == QLatin1Char(')') && --depth == 0) {
                return i;
            }
        }
        // With nothing to close it, the call extends to the end of the text.
        return sql_.size();
    }

    // The arguments between the parentheses at open and close, split at top-level commas.
    QStringList arguments(qsizetype open, qsizetype close) const {
        QStringList parts;
        int depth = 0;
        qsizetype start = open + 1;
        for (qsizetype i = open + 1; i < close; ++i) {
            const QChar c = sql_[i];
            if (c == QLatin1Char('\'')) {
                // An unclosed quote makes indexOf answer -1; max keeps i in place, so the loop
                // goes on instead of starting over.
                i = std::max(sql_.indexOf(QLatin1Char('\''), i + 1), i);
            } else if (c == QLatin1Char('(')) {
                ++depth;
            } else if (c == QLatin1Char(')')) {
                --depth;
            } else if (c == QLatin1Char(',') && depth == 0) {
                // Commas in nested parentheses do not split: convert(decimal(10,2), x) gives
                // "decimal(10,2)" and "x". Each argument is shorter than its call, so the
                // recursion ends.
                parts.append(rewriteSql(sql_.mid(start, i - start).toString(), dialect_).trimmed());
                start = i + 1;
            }
        }
        parts.append(rewriteSql(sql_.mid(start, close - start).toString(), dialect_).trimmed());
        return parts;
    }

    // The type comes first in convert and last in CAST, so the parts change places: convert(int,
    // x) gives CAST(x AS int). Filling both places with one arg() call leaves a %1 inside an
    // argument alone.
    QString convertedCall(qsizetype open) {
        const qsizetype close = matchingParenthesis(open);
        const QStringList parts = arguments(open, close);
        at_ = close + 1;
        if (parts.size() < 2) {
            return QStringLiteral("CAST(%1)").arg(parts.join(QStringLiteral(", ")));
        }
        // A third argument picks a text style of SQL Server's own; the value is what is kept.
        return QStringLiteral("CAST(%1 AS %2)").arg(parts[1], parts[0]);
    }

    // The name runs to the next blank and all the remaining text becomes the parameter list, hence
    // the jump of at_ to the end. EXECUTE p 'a', 2 gives CALL p('a', 2).
    QString procedureCall(qsizetype nameStart) {
        qsizetype nameEnd = nameStart;
        while (nameEnd < sql_.size() && !sql_[nameEnd].isSpace()) {
            ++nameEnd;
        }
        const QString name =
            rewriteSql(sql_.mid(nameStart, nameEnd - nameStart).toString(), dialect_);
        const QString rest = rewriteSql(sql_.mid(nameEnd).toString(), dialect_).trimmed();
        at_ = sql_.size();
        if (dialect_ == Dialect::Sqlite) {
            return QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(name, rest);
        }
        return QStringLiteral("CALL %1(%2)").arg(name, rest);
    }

    QStringView sql_;
    Dialect dialect_;
    Scope scope_;
    qsizetype at_ = 0;
};

}  // namespace

Dialect dialectOfDbms(const QString& dbmsName) {
    // The names are looked for anywhere in the text, so a longer product name matches too. An
    // unrecognised one gives Other, whose SQL rewriteSql leaves unchanged.
    if (dbmsName.contains(QLatin1String("SQL Server"), Qt::CaseInsensitive)) {
        return Dialect::SqlServer;
    }
    if (dbmsName.contains(QLatin1String("PostgreSQL"), Qt::CaseInsensitive)) {
        return Dialect::PostgreSql;
    }
    if (dbmsName.contains(QLatin1String("SQLite"), Qt::CaseInsensitive)) {
        return Dialect::Sqlite;
    }
    return Dialect::Other;
}

QString rewriteSql(const QString& sql, Dialect dialect) {
    if (dialect != Dialect::PostgreSql && dialect != Dialect::Sqlite) {
        return sql;
    }
    return SqlRewriter(sql, dialect).rewrite();
}

QString withoutNoLockHints(const QString& sql) {
    // The dialect has no effect in this scope, as only the convert and EXECUTE branches use it.
    return SqlRewriter(sql, Dialect::SqlServer, SqlRewriter::Scope::HintsOnly).rewrite();
}

QString multiRowInsertIgnoringDuplicates(const QString& nativeSql, int rows, Dialect dialect) {
    const QString trimmed = nativeSql.trimmed();
    const qsizetype values = trimmed.lastIndexOf(QLatin1String("VALUES"), -1, Qt::CaseInsensitive);
    if (rows < 1 || values < 0 ||
        !trimmed.startsWith(QLatin1String("INSERT INTO "), Qt::CaseInsensitive) ||
        (dialect != Dialect::PostgreSql && dialect != Dialect::Sqlite)) {
        return {};
    }
    // All that follows the last VALUES is repeated as it stands, so a tuple (?, ?) with 3 rows
    // needs 6 parameters.
    const QString tuple = trimmed.mid(values + 6).trimmed();
    QString head = trimmed.left(values + 6);
    if (dialect == Dialect::Sqlite) {
        // "INSERT INTO " has 12 characters and was checked above, so mid(12) starts right after
        // it.
        head = QStringLiteral("INSERT OR IGNORE INTO ") + head.mid(12);
    }
    QString sql = head + QLatin1Char(' ');
    sql.reserve(head.size() + rows * (tuple.size() + 2) + 32);
    for (int row = 0; row < rows; ++row) {
        if (row > 0) {
            sql += QStringLiteral(", ");
        }
        sql += tuple;
    }
    if (dialect == Dialect::PostgreSql) {
        sql += QStringLiteral(" ON CONFLICT DO NOTHING");
    }
    return sql;
}

QString lockTableSql(const QString& table, Dialect dialect) {
    QString name = table;
    switch (dialect) {
        case Dialect::PostgreSql:
            // Doubling keeps a quote inside the name: a"b is written "a""b".
            name.replace(QLatin1Char('"'), QLatin1String("\"\""));
            return QStringLiteral("LOCK TABLE \"%1\" IN EXCLUSIVE MODE").arg(name);
        case Dialect::SqlServer:
            // Counting reads the whole table, so the table lock is taken whatever the plan.
            name.replace(QLatin1Char(']'), QLatin1String("]]"));
            return QStringLiteral("SELECT COUNT(*) FROM [%1] WITH (TABLOCKX, HOLDLOCK)").arg(name);
        case Dialect::Sqlite:
        case Dialect::Other:
            break;
    }
    return {};
}

QString serverNowSql(Dialect dialect) {
    switch (dialect) {
        case Dialect::PostgreSql:
            return QStringLiteral("SELECT to_char(LOCALTIMESTAMP, 'YYYY-MM-DD HH24:MI:SS')");
        case Dialect::Sqlite:
            return QStringLiteral("SELECT datetime('now', 'localtime')");
        case Dialect::SqlServer:
        case Dialect::Other:
            break;
    }
    // Style 120 is yyyy-mm-dd hh:mi:ss, exactly the 19 characters that varchar(19) holds.
    return QStringLiteral("SELECT CONVERT(varchar(19), GETDATE(), 120)");
}

}  // namespace nuvrel::odbc
