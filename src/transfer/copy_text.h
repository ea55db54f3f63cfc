#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <span>
#include <vector>

#include "transfer/transfer_fields.h"
#include "transfer/transfer_tables.h"

namespace nuvrel {

// One row of PostgreSQL's COPY text format (tab between fields, \N for NULL, backslash escapes),
// read into its fields' bytes.
class CopyTextRow {
public:
    // The row's line, with or without its line feed, of at most columns fields.
    void read(QByteArrayView line, std::size_t columns);

    bool isNull(std::size_t column) const;
    // Empty for a NULL or a missing field.
    QByteArrayView field(std::size_t column) const;

private:
    struct Field {
        qsizetype start = 0;
        qsizetype length = 0;
        bool null = true;
    };
    QByteArray bytes_;
    std::vector<Field> fields_;
};

// Rows written in the COPY text format, gathered until sent.
class CopyTextLines {
public:
    void write(std::span<const TransferColumn> columns, std::span<const FieldValue> values);
    // The same after the file's line number.
    void write(qint64 line, std::span<const TransferColumn> columns,
               std::span<const FieldValue> values);

    const char* data() const { return bytes_.constData(); }
    qsizetype size() const { return bytes_.size(); }
    void clear() { bytes_.clear(); }

private:
    void writeField(const TransferColumn& column, const FieldValue& value);
    void writeText(QByteArrayView text);
    QByteArray bytes_;
};

}  // namespace nuvrel
