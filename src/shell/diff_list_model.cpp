/*
 * Presents a comparison as a flat table without copying its texts. The constructor adds up how
 * many lines each row needs and stores where each begins; data() asks entryAt which row and column
 * a line stands for, then rowText or ignoredText makes the one text wanted. Lines from rowLines_
 * onward are the ignored lines of the file, in their own order.
 */
#include "shell/diff_list_model.h"

#include <QStringList>
#include <algorithm>

namespace nuvrel {

namespace {

// The switch has no default, so a compiler can warn when a new kind has no word here.
QString changeWord(RowDifference::Kind kind) {
    switch (kind) {
        case RowDifference::Kind::Added:
            return QStringLiteral("incluir");
        case RowDifference::Kind::Removed:
            return QStringLiteral("excluir");
        case RowDifference::Kind::Changed:
            return QStringLiteral("alterar");
    }
    return {};
}

// A row's value of the column, empty where its line ended before it.
QString fieldOf(const ComparedRow& row, int column) {
    return column < row.fieldCount() ? row.field(column) : QString();
}

// The lines a row takes in the list: its changed columns, or every column of a row to add or
// remove.
int linesOf(const RowDifference& row) {
    return static_cast<int>(row.kind == RowDifference::Kind::Changed ? row.changedColumns.size()
                                                                     : row.table->columns.size());
}

// Line numbers count from 1; 0 or less means there is none, and the cell stays blank.
QString lineText(long line) {
    return line > 0 ? QString::number(line) : QString();
}

}  // namespace

// Only a reference to diff is kept, so it must outlive the model, and its rows must not change:
// the line starts are worked out once, here. A changed row with 2 columns followed by an added row
// of a 5-column table gives starts 0 and 2 and rowLines_ 7.
DiffListModel::DiffListModel(const TransferDiff& diff, QObject* parent)
    : QAbstractTableModel(parent), diff_(diff) {
    firstLineOfRow_.reserve(diff.rows.size());
    for (const RowDifference& row : diff.rows) {
        firstLineOfRow_.push_back(rowLines_);
        rowLines_ += linesOf(row);
    }
}

DiffListModel::Entry DiffListModel::entryAt(int line) const {
    if (line >= rowLines_) {
        return {line - rowLines_, -1, true};
    }
    const auto after = std::upper_bound(firstLineOfRow_.begin(), firstLineOfRow_.end(), line);
    const auto row = static_cast<int>(after - firstLineOfRow_.begin()) - 1;
    const int offset = line - firstLineOfRow_[static_cast<std::size_t>(row)];
    const RowDifference& difference = diff_.rows[static_cast<std::size_t>(row)];
    const int column = difference.kind == RowDifference::Kind::Changed
                           ? difference.changedColumns[static_cast<std::size_t>(offset)]
                           : offset;
    return {row, column, false};
}

int DiffListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rowLines_ + static_cast<int>(diff_.ignoredLines.size());
}

int DiffListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant DiffListModel::data(const QModelIndex& index, int role) const {
    // The tooltip repeats the cell's text, so a value cut off by a narrow column can still be read
    // whole.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole)) {
        return {};
    }
    const Entry entry = entryAt(index.row());
    if (entry.ignored) {
        return ignoredText(diff_.ignoredLines[static_cast<std::size_t>(entry.row)], index.column());
    }
    return rowText(entry, index.column());
}

QString DiffListModel::rowText(const Entry& entry, int column) const {
    const RowDifference& row = diff_.rows[static_cast<std::size_t>(entry.row)];
    switch (column) {
        case Table:
            return QLatin1String(row.table->name);
        case Key:
            return row.key();
        case Line:
            return lineText(row.line);
        case Change:
            return changeWord(row.kind);
        case ColumnName:
            return QLatin1String(row.table->columns[static_cast<std::size_t>(entry.column)].name);
        case OldValue:
            // An added row has no old side and a removed one no new side; that cell stays blank.
            return row.oldRow.isEmpty() ? QString() : fieldOf(row.oldRow, entry.column);
        case NewValue:
            return row.newRow.isEmpty() ? QString() : fieldOf(row.newRow, entry.column);
        default:
            return {};
    }
}

QString DiffListModel::ignoredText(const IgnoredLine& ignored, int column) const {
    switch (column) {
        case Table:
            return ignored.table;
        case Key:
            return ignored.key;
        case Line:
            return lineText(ignored.line);
        case Change:
            return QStringLiteral("ignorar");
        case NewValue:
            // The reason takes the place of the new value; the column name and old value stay
            // blank, as the line was never compared.
            return ignored.why;
        default:
            return {};
    }
}

QVariant DiffListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    // The titles must stand in the order of the enum Column, which indexes them. They are UTF-8
    // because of "Alteração".
    static const char* const kTitles[ColumnCount] = {"Tabela", "Chave", "Linha", "Alteração",
                                                     "Coluna", "Antes", "Depois"};
    return section >= 0 && section < ColumnCount ? QString::fromUtf8(kTitles[section]) : QVariant();
}

}  // namespace nuvrel
