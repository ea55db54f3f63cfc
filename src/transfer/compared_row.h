#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <vector>

#include "data/library/bound_value.h"
#include "transfer/transfer_fields.h"
#include "transfer/transfer_tables.h"

namespace nuvrel {

// A row of a transfer table as the comparison of a file with the database sees it: each field as
// the export writes it into the file. The database's row and the value the import would store
// for a line of the file are both put in this form, so that a file just exported compares equal
// to its tables. Fields are kept as Windows-1252 bytes; a text the file cannot carry keeps every
// character instead, so that it never compares equal to one that lost some.
class ComparedRow {
public:
    void clear();

    // The database's value straight from the driver's buffer; false, adding nothing, for a value
    // the export renders through the general renderings (then add that with appendRendered).
    bool appendBound(const TransferColumn& column, const BoundValue& value);
    // A field rendered as the export writes it.
    void appendRendered(QStringView rendered);
    // A text the file cannot carry (the export refuses it): kept whole, it never compares equal
    // to what a file could hold.
    void appendWhole(QStringView text);
    // The value the import stores, rendered as the export would write it back.
    void appendStored(const TransferColumn& column, const FieldValue& value);

    // A copy that takes no more memory than its fields need, for keeping.
    ComparedRow compacted() const;

    bool isEmpty() const { return ends_.empty(); }
    qsizetype fieldCount() const { return static_cast<qsizetype>(ends_.size()); }
    QString field(qsizetype index) const;
    // "1/PARAM": the key columns' fields, as messages name a row.
    QString keyText(const TransferTable& table) const;

    // 64-bit digests: of the table and its key (the row's identity), and of every field.
    quint64 keyFingerprint(const TransferTable& table) const;
    quint64 digest() const;

private:
    QByteArrayView fieldBytes(qsizetype index) const;
    void endField() { ends_.push_back(bytes_.size()); }

    QByteArray bytes_;
    std::vector<qsizetype> ends_;
};

}  // namespace nuvrel
