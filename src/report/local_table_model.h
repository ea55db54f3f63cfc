#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace nuvrel {

class LocalDatabase;

// A local table for a grid, read in the order of its "GX SF LINE" field (then by row). Field 0
// is the table's own and stays hidden: grid column c shows field c + 1. The database must
// outlive the model.
class LocalTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    LocalTableModel(LocalDatabase& database, QString table, QObject* parent = nullptr);

    const QString& table() const { return table_; }
    // Reads the table again; raises RuntimeError when it cannot.
    void refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    LocalDatabase& database_;
    QString table_;
    QStringList fields_;
    std::vector<QVariantList> rows_;
};

}  // namespace nuvrel
