#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "transfer/transfer_diff.h"

namespace nuvrel {

// The differences of a comparison as a list the operator scrolls: a line per changed column, a
// line per column of a row to add or remove (its name and value), and one per line of the file
// the import leaves out. Texts are made only for the lines on the screen, and where each row's
// lines start is all the list keeps.
class DiffListModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { Table, Key, Line, Change, ColumnName, OldValue, NewValue, ColumnCount };

    explicit DiffListModel(const TransferDiff& diff, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    // A line of the list: a row of the comparison and one of its columns, or a line of the
    // file left out.
    struct Entry {
        int row = 0;
        int column = -1;
        bool ignored = false;
    };

    Entry entryAt(int line) const;
    QString rowText(const Entry& entry, int column) const;
    QString ignoredText(const IgnoredLine& ignored, int column) const;

    const TransferDiff& diff_;
    // The list's first line of each row of the comparison, and the lines of all of them.
    std::vector<int> firstLineOfRow_;
    int rowLines_ = 0;
};

}  // namespace nuvrel
