#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>
#include <vector>

class QTableView;

namespace nuvrel {

class LocalDatabase;

// Sorts a grid by one of its columns: the rows live in a local table whose field "GX SF LINE"
// gives their order on screen, and sorting renumbers that field. The grid reads the table
// through a LocalTableModel, where grid column c shows field c + 1. Wiring it up:
//     LocalTableModel model(database, table);  grid.setModel(&model);
//     GXSUBOR sorter;  sorter.SubBase(database);  sorter.SubTName(table);
//     sorter.SubControl(&grid);  // after setModel: it counts the grid's columns
// Clicking a column's header then sorts by it, ascending and descending in turn.
//
// Memo fields are never sorted: a field declared MEMO, or TEXT without a length (what a memo
// field becomes in the local database), counts as one; TEXT(n), VARCHAR(n) and any other
// declaration do not.
class GXSUBOR : public QObject {
    Q_OBJECT

public:
    explicit GXSUBOR(QObject* parent = nullptr);

    // The database must outlive the sorter.
    void SubBase(LocalDatabase& database);
    void SubTName(const QString& table);
    // Forgets every column's index and order; the header's clicks now sort the grid.
    void SubControl(QTableView* grid);

    // Renumbers the rows of the table SubTName (the recordset being sorted) in the order of
    // the grid's column: ascending, then descending the next time, unless order says which
    // (0 ascending, 1 descending). Always answers 0; before the sorter is set up, or for a
    // column the grid does not have, it changes nothing. Database failures raise
    // RuntimeError and leave the numbering as it was.
    short Reorder(short column, std::optional<short> order = std::nullopt);

private:
    bool isReady(short column) const;
    void headerClicked(int section);
    void refreshGrid();

    LocalDatabase* database_ = nullptr;
    QString table_;
    QPointer<QTableView> grid_;
    QMetaObject::Connection headerClicks_;
    // By grid column: whether the field's index exists, whether the next sort goes down.
    std::vector<bool> indexed_;
    std::vector<bool> descendingNext_;
};

}  // namespace nuvrel
