/*
 * Serves a local table to a Qt view from a copy held in memory. refresh reads every row in "GX SF
 * LINE" order and replaces the copy; the other methods answer from it without touching the
 * database. Changes to the table therefore show only after another refresh, such as the one
 * GXSUBOR makes after renumbering. The database is held by reference and must outlive the model.
 */
#include "report/local_table_model.h"

#include "platform/local_database.h"

namespace nuvrel {

namespace {

bool isNumber(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Double:
            return true;
        default:
            return false;
    }
}

const QString kLineField = QStringLiteral("GX SF LINE");

}  // namespace

LocalTableModel::LocalTableModel(LocalDatabase& database, QString table, QObject* parent)
    : QAbstractTableModel(parent), database_(database), table_(std::move(table)) {
    refresh();
}

void LocalTableModel::refresh() {
    // rowid settles the order of rows whose line numbers are equal or null.
    LocalStatement statement =
        database_.prepare(QStringLiteral("SELECT * FROM %1 ORDER BY %2, rowid")
                              .arg(quotedIdentifier(table_), quotedIdentifier(kLineField)));
    QStringList fields;
    // Field 0 is left out, so model column c is field c + 1, which GXSUBOR::Reorder counts on.
    for (int column = 1; column < statement.columnCount(); ++column) {
        fields.append(statement.columnName(column));
    }
    std::vector<QVariantList> rows;
    while (statement.step()) {
        QVariantList row;
        for (int column = 1; column < statement.columnCount(); ++column) {
            row.append(statement.value(column));
        }
        rows.push_back(std::move(row));
    }
    // The swap waits until all rows are read: an exception while reading leaves the old contents
    // in place and no reset half done.
    beginResetModel();
    fields_ = std::move(fields);
    rows_ = std::move(rows);
    endResetModel();
}

int LocalTableModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a table have no children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int LocalTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(fields_.size());
}

QVariant LocalTableModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return {};
    }
    const QVariant& value = rows_[static_cast<size_t>(index.row())].at(index.column());
    if (role == Qt::TextAlignmentRole) {
        // Numbers line up by their last digit, as in a ledger.
        return isNumber(value) ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    }
    return role == Qt::DisplayRole ? value : QVariant();
}

QVariant LocalTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < fields_.size()) {
        return fields_.at(section);
    }
    // Row headers get Qt's default, the row number counted from 1.
    return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace nuvrel
