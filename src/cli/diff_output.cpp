/*
 * Writes a finished comparison to a stream the caller chooses, either as a summary to read or as
 * tab-separated rows for scripts. Both forms take their rows from the same TransferDiff and share
 * the words for the kinds of difference, so a change to those words reaches both. Lines pass
 * through one helper that converts them to the local 8-bit encoding. The functions only read the
 * comparison and leave the stream open.
 */
#include "cli/diff_output.h"

namespace nuvrel::cli {

namespace {

const char* kindWord(RowDifference::Kind kind) {
    switch (kind) {
        case RowDifference::Kind::Added:
            return "incluir";
        case RowDifference::Kind::Removed:
            return "excluir";
        case RowDifference::Kind::Changed:
            return "alterar";
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new kind is left out.
    return "";
}

void writeLine(std::FILE* out, const QString& text) {
    // The text is an argument and not the format, so a percent sign in the data is printed as it
    // is. The converted bytes live until the call ends.
    std::fprintf(out, "%s\n", text.toLocal8Bit().constData());
}

QString tsvField(QString value) {
    // The backslash must be escaped first; done last, it would double the backslashes that the
    // other replacements insert. A tab becomes \t and a backslash followed by the letter t becomes
    // \\t, so a reader can tell them apart.
    value.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    value.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    value.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    value.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    return value;
}

QString rowHeading(const RowDifference& row) {
    QString heading = QLatin1String(row.table->name) + QLatin1Char(' ') + row.key();
    // A row whose line is not above zero has no place in the file to point to, so its heading
    // leaves the line out.
    if (row.line > 0) {
        heading += QStringLiteral(" (linha %1)").arg(row.line);
    }
    return heading + QStringLiteral(": ") + QLatin1String(kindWord(row.kind));
}

}  // namespace

QString countsText(const TableDiffCounts& counts) {
    return QStringLiteral("%1 a incluir, %2 a excluir, %3 a alterar, %4 sem alteração")
        .arg(counts.added)
        .arg(counts.removed)
        .arg(counts.changed)
        .arg(counts.unchanged);
}

void writeDiffSummary(const TransferDiff& diff, std::FILE* out) {
    for (const TableDiffCounts& counts : diff.tables) {
        writeLine(out,
                  QLatin1String(counts.table->name) + QStringLiteral(": ") + countsText(counts));
    }
    if (!diff.hasDifferences()) {
        writeLine(out, QStringLiteral("Nenhuma alteração."));
    }
    for (const RowDifference& row : diff.rows) {
        writeLine(out, rowHeading(row));
        // Added and removed rows get their heading only; the columns are listed just where there
        // is an old and a new value to compare.
        if (row.kind != RowDifference::Kind::Changed) {
            continue;
        }
        for (const ColumnChange& change : row.columns()) {
            // The three texts are given in one arg() call, which fills the places in a single
            // pass. Chained calls would also replace a "%2" or "%3" that happened to stand in a
            // value.
            writeLine(out, QStringLiteral("    %1: \"%2\" → \"%3\"")
                               .arg(QLatin1String(change.column->name), change.oldValue,
                                    change.newValue));
        }
    }
    writeIgnoredLines(diff, out);
}

void writeDiffTsv(const TransferDiff& diff, std::FILE* out) {
    for (const RowDifference& row : diff.rows) {
        // The key and the values are escaped because they carry data; the table and column names
        // are written as they are. Each line has six fields: table, key, column, old value, new
        // value and kind.
        const QString lead = QLatin1String(row.table->name) + QLatin1Char('\t') +
                             tsvField(row.key()) + QLatin1Char('\t');
        const QString kind = QLatin1Char('\t') + QLatin1String(kindWord(row.kind));
        // Unlike the summary, this lists the columns for all three kinds of difference. A row
        // whose columns() is empty writes no line.
        for (const ColumnChange& change : row.columns()) {
            writeLine(out, lead + QLatin1String(change.column->name) + QLatin1Char('\t') +
                               tsvField(change.oldValue) + QLatin1Char('\t') +
                               tsvField(change.newValue) + kind);
        }
    }
}

void writeIgnoredLines(const TransferDiff& diff, std::FILE* out) {
    for (const IgnoredLine& ignored : diff.ignoredLines) {
        QString text =
            QStringLiteral("aviso: linha %1: tabela %2").arg(ignored.line).arg(ignored.table);
        // The key is named only when there is one, so a line without it goes from the table
        // straight to the reason.
        if (!ignored.key.isEmpty()) {
            text += QStringLiteral(", chave ") + ignored.key;
        }
        writeLine(out, text + QStringLiteral(": ") + ignored.why);
    }
}

}  // namespace nuvrel::cli
