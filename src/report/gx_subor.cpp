#include "report/gx_subor.h"

#include <QHeaderView>
#include <QTableView>
#include <limits>

#include "platform/local_database.h"
#include "platform/runtime_error.h"
#include "report/local_table_model.h"

namespace nuvrel {

namespace {

const QString kLineField = QStringLiteral("GX SF LINE");
constexpr short kAscending = 0;
constexpr short kDescending = 1;

struct Field {
    QString name;
    QString declaredType;
};

// The table's field by number, or nothing when it has no such field.
std::optional<Field> fieldOf(LocalDatabase& database, const QString& table, int number) {
    LocalStatement fields = database.prepare(
        QStringLiteral("SELECT name, type FROM pragma_table_info(?1) ORDER BY cid"));
    fields.bind(1, table);
    for (int field = 0; fields.step(); ++field) {
        if (field == number) {
            return Field{fields.value(0).toString(), fields.value(1).toString()};
        }
    }
    return std::nullopt;
}

// A memo field is created with a plain TEXT declaration; short texts carry their length.
bool isMemo(const Field& field) {
    const QString type = field.declaredType.trimmed().toUpper();
    return type == QLatin1String("MEMO") || type == QLatin1String("TEXT");
}

bool hasRows(LocalDatabase& database, const QString& table) {
    LocalStatement rows = database.prepare(
        QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1)").arg(quotedIdentifier(table)));
    return rows.step() && rows.value(0).toLongLong() != 0;
}

void createFieldIndex(LocalDatabase& database, const QString& table, const QString& field) {
    try {
        database.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%1)")
                             .arg(quotedIdentifier(field), quotedIdentifier(table)));
    } catch (const RuntimeError&) {
        // The name belongs to another table's object; the index only makes sorting faster.
    }
}

// Rolls back unless committed, so a failed renumbering leaves the old order.
class Transaction {
public:
    explicit Transaction(LocalDatabase& database) : database_(database) {
        database_.execute(QStringLiteral("BEGIN IMMEDIATE"));
    }
    ~Transaction() {
        if (committed_) {
            return;
        }
        try {
            database_.execute(QStringLiteral("ROLLBACK"));
        } catch (const RuntimeError&) {
            // SQLite already rolled back what failed.
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit() {
        database_.execute(QStringLiteral("COMMIT"));
        committed_ = true;
    }

private:
    LocalDatabase& database_;
    bool committed_ = false;
};

// Writes 0, 1, 2, ... into "GX SF LINE" in the field's order; equal values keep row order.
void numberRows(LocalDatabase& database, const QString& table, const QString& field,
                bool descending) {
    Transaction transaction(database);
    std::vector<qint64> rowIds;
    {
        LocalStatement rows =
            database.prepare(QStringLiteral("SELECT rowid FROM %1 ORDER BY %2 %3, rowid")
                                 .arg(quotedIdentifier(table), quotedIdentifier(field),
                                      descending ? QStringLiteral("DESC") : QStringLiteral("ASC")));
        while (rows.step()) {
            rowIds.push_back(rows.value(0).toLongLong());
        }
    }
    LocalStatement update =
        database.prepare(QStringLiteral("UPDATE %1 SET %2 = ?1 WHERE rowid = ?2")
                             .arg(quotedIdentifier(table), quotedIdentifier(kLineField)));
    qint64 line = 0;
    for (const qint64 rowId : rowIds) {
        update.bind(1, line++);
        update.bind(2, rowId);
        update.step();
        update.reset();
    }
    transaction.commit();
}

// The grid does not redraw between the two, however the sort ends.
class RedrawOff {
public:
    explicit RedrawOff(QWidget* grid) : grid_(grid) { grid_->setUpdatesEnabled(false); }
    ~RedrawOff() {
        if (grid_) {
            grid_->setUpdatesEnabled(true);
        }
    }
    RedrawOff(const RedrawOff&) = delete;
    RedrawOff& operator=(const RedrawOff&) = delete;

private:
    QPointer<QWidget> grid_;
};

}  // namespace

GXSUBOR::GXSUBOR(QObject* parent) : QObject(parent) {}

void GXSUBOR::SubBase(LocalDatabase& database) {
    database_ = &database;
}

void GXSUBOR::SubTName(const QString& table) {
    table_ = table;
}

void GXSUBOR::SubControl(QTableView* grid) {
    disconnect(headerClicks_);
    grid_ = grid;
    const int columns =
        grid != nullptr && grid->model() != nullptr ? grid->model()->columnCount() : 0;
    indexed_.assign(static_cast<size_t>(columns), false);
    descendingNext_.assign(static_cast<size_t>(columns), false);
    if (grid != nullptr) {
        headerClicks_ = connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
                                &GXSUBOR::headerClicked);
    }
}

bool GXSUBOR::isReady(short column) const {
    return database_ != nullptr && database_->isOpen() && !table_.isEmpty() && grid_ &&
           column >= 0 && static_cast<size_t>(column) < indexed_.size();
}

short GXSUBOR::Reorder(short column, std::optional<short> order) {
    if (!isReady(column)) {
        return 0;
    }
    const auto slot = static_cast<size_t>(column);
    if (order == kAscending) {
        descendingNext_[slot] = false;
    } else if (order == kDescending) {
        descendingNext_[slot] = true;
    }
    // Field 0 is not shown in the grid.
    const std::optional<Field> field = fieldOf(*database_, table_, column + 1);
    if (!field || isMemo(*field) || !hasRows(*database_, table_)) {
        return 0;
    }
    RedrawOff redrawOff(grid_);
    if (!indexed_[slot]) {
        createFieldIndex(*database_, table_, field->name);
        indexed_[slot] = true;
    }
    const bool descending = descendingNext_[slot];
    numberRows(*database_, table_, field->name, descending);
    descendingNext_[slot] = !descending;
    // The header shows which column the rows follow, and which way.
    QHeaderView* header = grid_->horizontalHeader();
    header->setSortIndicatorShown(true);
    header->setSortIndicator(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    // Every query names its own order, so no index stays chosen: the "GX KEY" order the
    // table is read in elsewhere needs nothing restored.
    refreshGrid();
    return 0;
}

void GXSUBOR::headerClicked(int section) {
    if (section > std::numeric_limits<short>::max()) {
        return;
    }
    try {
        Reorder(static_cast<short>(section));
    } catch (const RuntimeError&) {
        // A locked or vanished table leaves the grid in the order it had.
    }
}

void GXSUBOR::refreshGrid() {
    if (auto* model = qobject_cast<LocalTableModel*>(grid_->model())) {
        model->refresh();
    }
}

}  // namespace nuvrel
