#include "transfer/transfer_diff.h"

#include <algorithm>

#include "platform/host_path.h"
#include "transfer/table_channel.h"
#include "transfer/table_select.h"
#include "transfer/transfer_file_reader.h"
#include "transfer/transfer_messages.h"
#include "transfer/transfer_progress.h"

namespace nuvrel {

namespace {

// What the database made of a line of the file.
enum class LineState : quint8 {
    Unmatched,  // no row has its key: the import adds it
    Same,
    Changed,
    Duplicate,  // an earlier line has its key: the import leaves it out
};

// A line of the file the import would store, as small as a line can be told apart: the 64-bit
// digests of its key and of its fields. Two keys or two rows sharing a digest (about one chance
// in 10^9 for a million lines) would be taken as one.
struct FileLine {
    quint64 key = 0;
    quint64 digest = 0;
    qint32 number = 0;
    quint8 table = 0;
    LineState state = LineState::Unmatched;
};
static_assert(sizeof(FileLine) == 24);

bool byKeyThenLine(const FileLine& a, const FileLine& b) {
    return a.key != b.key ? a.key < b.key : a.number < b.number;
}

quint8 indexOf(const TransferTable* table) {
    return static_cast<quint8>(table - transferTables().data());
}

void renderStored(const TransferLine& line, ComparedRow& row) {
    row.clear();
    for (std::size_t i = 0; i < line.table->columns.size(); ++i) {
        row.appendStored(line.table->columns[i], line.values[i]);
    }
}

QString refusalOf(const TransferLine& line, const FieldNote& problem) {
    QString where = QStringLiteral("linha %1: tabela %2").arg(line.number).arg(line.tableName);
    if (problem.column != nullptr) {
        where += QStringLiteral(", campo %1, valor \"%2\"")
                     .arg(QLatin1String(problem.column->name), problem.value);
    }
    return QStringLiteral("a importação recusaria o arquivo: %1: %2").arg(where, problem.why);
}

// A line of the file read again for its values, and why.
struct WantedLine {
    enum class Why { Added, Changed, Duplicate };
    qint32 number = 0;
    Why why = Why::Added;
    std::size_t reference = 0;  // Changed: the row in the result; Duplicate: the line kept
};

// The three passes of one comparison: the file indexed, the tables read in key order against it,
// and the file read again for the values of the lines that differ.
class Comparison {
public:
    explicit Comparison(const TransferOptions& options)
        : options_(options), file_(toHostPath(options.filePath)) {
        for (const TransferTable& table : transferTables()) {
            result_.tables.push_back({&table});
        }
    }

    TransferDiff run() {
        if (indexFile() && compareTables() && !result_.cancelled) {
            readDifferingLines();
        }
        finish();
        return std::move(result_);
    }

private:
    bool cancelled() {
        result_.cancelled = result_.cancelled || cancelRequested(options_.progress);
        return result_.cancelled;
    }

    bool indexFile() {
        const TransferFileSummary summary = file_.readLines(
            [&](const TransferLine& line) { return !cancelled() && indexLine(line); });
        if (!result_.compared()) {
            return false;
        }
        if (summary.status != 0) {
            result_.refusal = readErrorMessage(summary.status, options_.filePath);
        } else if (summary.tableLines == 0) {
            result_.refusal = noTableLinesMessage(options_.filePath);
        }
        if (!result_.refusal.isEmpty()) {
            return false;
        }
        markDuplicates();
        return true;
    }

    bool indexLine(const TransferLine& line) {
        // As the import: any line it cannot store refuses the whole file.
        if (!line.problems.empty()) {
            result_.refusal = refusalOf(line, line.problems.front());
            return false;
        }
        if (line.table == nullptr) {
            result_.ignoredLines.push_back({line.number, line.tableName, QString(),
                                            QStringLiteral("tabela desconhecida: linha ignorada")});
            return true;
        }
        renderStored(line, row_);
        lines_.push_back({row_.keyFingerprint(*line.table), row_.digest(),
                          static_cast<qint32>(line.number), indexOf(line.table)});
        return true;
    }

    // The import stores the first line of a key and leaves out the later ones.
    void markDuplicates() {
        std::sort(lines_.begin(), lines_.end(), byKeyThenLine);
        for (std::size_t i = 1, first = 0; i < lines_.size(); ++i) {
            if (lines_[i].key != lines_[first].key) {
                first = i;
                continue;
            }
            lines_[i].state = LineState::Duplicate;
            wanted_.push_back({lines_[i].number, WantedLine::Why::Duplicate,
                               static_cast<std::size_t>(lines_[first].number)});
        }
    }

    bool compareTables() {
        {
            // One state of the three tables, read as the export reads them; ending it lets go of
            // what the reads hold.
            const std::unique_ptr<TableChannel> channel = openTableChannel();
            const std::unique_ptr<HeldState> state = channel->holdState(options_.progress);
            for (const TransferTable& table : transferTables()) {
                if (cancelled() || !compareTable(*channel, table)) {
                    break;
                }
            }
        }
        if (!result_.refusal.isEmpty()) {
            return false;
        }
        for (FileLine& line : lines_) {
            if (line.state == LineState::Unmatched) {
                ++result_.tables[line.table].added;
                wanted_.push_back({line.number, WantedLine::Why::Added, 0});
            }
        }
        return true;
    }

    // False when a row cannot be compared (the reason is the result's refusal).
    bool compareTable(TableChannel& channel, const TransferTable& table) {
        const QString name = QLatin1String(table.name);
        const std::unique_ptr<TableRows> rows =
            channel.rows(table, lockWaitReporter(options_.progress, {name}));
        std::vector<BoundValue> bound(table.columns.size());
        long count = 0;
        while (rows->fetch() && !cancelled()) {
            if (!renderCurrentRow(*rows, table, bound)) {
                return false;
            }
            matchCurrentRow(table);
            if (options_.progress != nullptr) {
                options_.progress->rowsDone(name, ++count);
            }
        }
        return true;
    }

    // The row as the export writes it: most fields straight from the rows' values. False for a
    // text longer than its column, which came cut and cannot be compared.
    bool renderCurrentRow(TableRows& rows, const TransferTable& table,
                          std::vector<BoundValue>& bound) {
        rows.values(bound);
        row_.clear();
        for (std::size_t i = 0; i < table.columns.size(); ++i) {
            const TransferColumn& column = table.columns[i];
            if (bound[i].isCut()) {
                result_.refusal =
                    QStringLiteral(
                        "a coluna %1 da tabela %2 (chave %3) %4: a comparação não pode ser feita")
                        .arg(QLatin1String(column.name), QLatin1String(table.name), rows.key(),
                             longerThanColumn(bound[i].wholeLength(), column.width));
                return false;
            }
            if (row_.appendBound(column, bound[i])) {
                continue;
            }
            QString untransferable;
            const QString field = rows.renderedField(i, untransferable);
            if (untransferable.isEmpty()) {
                row_.appendRendered(field);
            } else {
                row_.appendWhole(field);
            }
        }
        return true;
    }

    void matchCurrentRow(const TransferTable& table) {
        const quint64 key = row_.keyFingerprint(table);
        const auto found = std::lower_bound(
            lines_.begin(), lines_.end(), key,
            [](const FileLine& line, quint64 wantedKey) { return line.key < wantedKey; });
        // A key matched already: another row that the file writes with the same key (blanks at
        // its edges, say), which the import's one row replaces.
        if (found == lines_.end() || found->key != key || found->state != LineState::Unmatched) {
            ++result_.tables[indexOf(&table)].removed;
            result_.rows.push_back(
                {RowDifference::Kind::Removed, &table, 0, row_.compacted(), {}, {}});
            return;
        }
        if (found->digest == row_.digest()) {
            found->state = LineState::Same;
            ++result_.tables[found->table].unchanged;
            return;
        }
        found->state = LineState::Changed;
        wanted_.push_back({found->number, WantedLine::Why::Changed, result_.rows.size()});
        result_.rows.push_back(
            {RowDifference::Kind::Changed, &table, found->number, row_.compacted(), {}, {}});
    }

    void readDifferingLines() {
        if (wanted_.empty()) {
            return;
        }
        std::sort(wanted_.begin(), wanted_.end(),
                  [](const WantedLine& a, const WantedLine& b) { return a.number < b.number; });
        std::size_t next = 0;
        file_.readLines([&](const TransferLine& line) {
            if (cancelled()) {
                return false;
            }
            if (line.number == wanted_[next].number) {
                renderStored(line, row_);
                takeDifferingLine(line, wanted_[next]);
                ++next;
            }
            return next < wanted_.size();
        });
    }

    void takeDifferingLine(const TransferLine& line, const WantedLine& wanted) {
        switch (wanted.why) {
            case WantedLine::Why::Added:
                result_.rows.push_back({RowDifference::Kind::Added,
                                        line.table,
                                        line.number,
                                        {},
                                        row_.compacted(),
                                        {}});
                break;
            case WantedLine::Why::Changed:
                takeChangedLine(result_.rows[wanted.reference]);
                break;
            case WantedLine::Why::Duplicate:
                result_.ignoredLines.push_back(
                    {line.number, line.tableName, row_.keyText(*line.table),
                     QStringLiteral("chave já gravada pela linha %1: linha ignorada")
                         .arg(wanted.reference)});
                break;
        }
    }

    void takeChangedLine(RowDifference& row) {
        for (qsizetype i = 0; i < row_.fieldCount(); ++i) {
            if (row_.field(i) != row.oldRow.field(i)) {
                row.changedColumns.push_back(static_cast<int>(i));
            }
        }
        // Digests that differ over fields that read back alike (a byte the code page maps to
        // the same character) change nothing.
        if (row.changedColumns.empty()) {
            ++result_.tables[indexOf(row.table)].unchanged;
            return;
        }
        ++result_.tables[indexOf(row.table)].changed;
        row.newRow = row_.compacted();
    }

    void finish() {
        std::erase_if(result_.rows, [](const RowDifference& row) {
            return row.kind == RowDifference::Kind::Changed && row.changedColumns.empty();
        });
        std::stable_sort(result_.rows.begin(), result_.rows.end(),
                         [](const RowDifference& a, const RowDifference& b) {
                             return indexOf(a.table) < indexOf(b.table);
                         });
        std::stable_sort(
            result_.ignoredLines.begin(), result_.ignoredLines.end(),
            [](const IgnoredLine& a, const IgnoredLine& b) { return a.line < b.line; });
        if (options_.progress == nullptr) {
            return;
        }
        if (result_.cancelled) {
            options_.progress->cancelled();
        } else {
            options_.progress->finished();
        }
    }

    const TransferOptions& options_;
    TransferFileReader file_;
    TransferDiff result_;
    std::vector<FileLine> lines_;
    std::vector<WantedLine> wanted_;
    ComparedRow row_;
};

}  // namespace

QString RowDifference::key() const {
    return (oldRow.isEmpty() ? newRow : oldRow).keyText(*table);
}

std::vector<ColumnChange> RowDifference::columns() const {
    std::vector<ColumnChange> changes;
    const auto change = [&](std::size_t index) {
        return ColumnChange{&table->columns[index],
                            oldRow.isEmpty() ? QString() : oldRow.field(index),
                            newRow.isEmpty() ? QString() : newRow.field(index)};
    };
    if (kind == Kind::Changed) {
        for (const int index : changedColumns) {
            changes.push_back(change(static_cast<std::size_t>(index)));
        }
    } else {
        for (std::size_t index = 0; index < table->columns.size(); ++index) {
            changes.push_back(change(index));
        }
    }
    return changes;
}

TransferDiff diffTransferFile(const TransferOptions& options) {
    return Comparison(options).run();
}

}  // namespace nuvrel
