#include "shell/diff_list_model.h"

#include <QStringList>

namespace nuvrel {

namespace {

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

// The row's fields as the file carries them: "1¤PARAM¤Nome¤…".
QString wholeRow(const ComparedRow& row) {
    QStringList fields;
    for (qsizetype index = 0; index < row.fieldCount(); ++index) {
        fields.append(row.field(index));
    }
    return fields.join(QChar(0x00A4));
}

QString lineText(long line) {
    return line > 0 ? QString::number(line) : QString();
}

}  // namespace

DiffListModel::DiffListModel(const TransferDiff& diff, QObject* parent)
    : QAbstractTableModel(parent), diff_(diff) {
    for (std::size_t row = 0; row < diff.rows.size(); ++row) {
        const RowDifference& difference = diff.rows[row];
        if (difference.kind != RowDifference::Kind::Changed) {
            entries_.push_back({static_cast<int>(row)});
            continue;
        }
        for (const int column : difference.changedColumns) {
            entries_.push_back({static_cast<int>(row), column});
        }
    }
    for (std::size_t line = 0; line < diff.ignoredLines.size(); ++line) {
        entries_.push_back({static_cast<int>(line), -1, true});
    }
}

int DiffListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

int DiffListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant DiffListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole)) {
        return {};
    }
    const Entry& entry = entries_[static_cast<std::size_t>(index.row())];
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
            return entry.column < 0 ? QString()
                                    : QLatin1String(row.table->columns[entry.column].name);
        case OldValue:
            if (row.oldRow.isEmpty()) {
                return {};
            }
            return entry.column < 0 ? wholeRow(row.oldRow) : row.oldRow.field(entry.column);
        case NewValue:
            if (row.newRow.isEmpty()) {
                return {};
            }
            return entry.column < 0 ? wholeRow(row.newRow) : row.newRow.field(entry.column);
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
            return ignored.why;
        default:
            return {};
    }
}

QVariant DiffListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    static const char* const kTitles[ColumnCount] = {"Tabela", "Chave", "Linha", "Alteração",
                                                     "Coluna", "Antes", "Depois"};
    return section >= 0 && section < ColumnCount ? QString::fromUtf8(kTitles[section]) : QVariant();
}

}  // namespace nuvrel
