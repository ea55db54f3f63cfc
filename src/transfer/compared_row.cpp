/*
 * Holds one row as the bytes its fields have in the transfer file, and hashes them for comparison.
 * The fields lie end to end in bytes_, with ends_ marking where each stops, so they must be
 * appended in column order. An append writes its bytes first and then closes the field; fieldBytes
 * slices them back out for the text, key and hash methods.
 */
#include "transfer/compared_row.h"

#include <QHashFunctions>
#include <QStringList>

#include "platform/ansi_text.h"
#include "transfer/direct_rendering.h"

namespace nuvrel {

namespace {

// Leads a field kept in UTF-8: the file's own bytes never hold a NUL.
constexpr char kWholeTextMark = '\0';
// Separate seeds start key fingerprints and row digests from different states.
constexpr std::size_t kKeySeed = 0x6b65795f66707231;
constexpr std::size_t kRowSeed = 0x726f775f64676531;

// A NUL is refused as well as unencodable text, since a leading one would be taken for
// kWholeTextMark when read back.
bool fitsTheFile(QStringView rendered) {
    return !rendered.contains(QChar(0)) && isAnsiEncodable(rendered);
}

// The export's own fast renderings where they apply: they give the general ones' bytes.
bool appendFastRendering(QByteArray& bytes, const TransferColumn& column, const FieldValue& value) {
    switch (column.kind) {
        case FieldKind::Short:
        case FieldKind::Long:
            return appendIntegerBytes(bytes, value.integer);
        case FieldKind::Decimal:
            return appendDecimalBytes(bytes, value.decimal.toDouble(), column.length,
                                      column.decimals);
        case FieldKind::Text:
            return appendTextBytes(bytes, value.text);
        case FieldKind::DateTime:
        // Dates have no fast rendering here; false sends them to generalRendering.
        case FieldKind::Date:
            break;
    }
    return false;
}

QString generalRendering(const TransferColumn& column, const FieldValue& value) {
    switch (column.kind) {
        case FieldKind::Short:
        case FieldKind::Long:
            return renderInteger(value.integer);
        case FieldKind::Decimal:
            return renderNumber(value.decimal, column.length, column.decimals);
        case FieldKind::Text:
            return renderText(value.text);
        case FieldKind::DateTime:
            return renderDateTime(value.date);
        case FieldKind::Date:
            return renderDate(value.date);
    }
    return {};
}

// Each field's length and bytes go into the digest that seeds the next, so that neither "ab", "c"
// and "a", "bc" nor "", "x" and "x", "" share one.
std::size_t withField(std::size_t hash, QByteArrayView bytes) {
    hash = qHash(static_cast<quint64>(bytes.size()), hash);
    return qHashBits(bytes.data(), static_cast<std::size_t>(bytes.size()), hash);
}

}  // namespace

void ComparedRow::clear() {
    bytes_.resize(0);  // keeps the capacity for the next row
    ends_.clear();
}

bool ComparedRow::appendBound(const TransferColumn& column, const BoundValue& value) {
    // On false no field has been closed. The caller must append this column another way before the
    // next, or later indexes shift by one.
    if (!appendFieldBytes(bytes_, column, value)) {
        return false;
    }
    endField();
    return true;
}

void ComparedRow::appendRendered(QStringView rendered) {
    if (!fitsTheFile(rendered)) {
        appendWhole(rendered);
        return;
    }
    bytes_.append(toAnsi(rendered));
    endField();
}

// Keeps text the file's encoding would lose, so that two different unencodable texts still compare
// as different.
void ComparedRow::appendWhole(QStringView text) {
    bytes_.append(kWholeTextMark);
    bytes_.append(text.toUtf8());
    endField();
}

void ComparedRow::appendStored(const TransferColumn& column, const FieldValue& value) {
    // Nothing is rolled back before the general rendering is appended, so this relies on a refused
    // fast rendering leaving bytes_ unchanged.
    if (appendFastRendering(bytes_, column, value)) {
        endField();
        return;
    }
    appendRendered(generalRendering(column, value));
}

ComparedRow ComparedRow::compacted() const {
    ComparedRow copy;
    // Copying bytes_ directly would share its buffer, spare capacity included; building from
    // pointer and size allocates for the contents alone.
    copy.bytes_ = QByteArray(bytes_.constData(), bytes_.size());
    copy.ends_.assign(ends_.begin(), ends_.end());
    return copy;
}

QByteArrayView ComparedRow::fieldBytes(qsizetype index) const {
    // With fields "12", "AB" and "", ends_ is 2, 4, 4: index 1 starts at 2 and has 4 - 2 = 2
    // bytes, and index 2 is empty.
    const qsizetype begin = index == 0 ? 0 : ends_[static_cast<std::size_t>(index - 1)];
    return QByteArrayView(bytes_).sliced(begin, ends_[static_cast<std::size_t>(index)] - begin);
}

QString ComparedRow::field(qsizetype index) const {
    const QByteArrayView bytes = fieldBytes(index);
    // The emptiness test comes first because front() needs at least one byte.
    if (!bytes.isEmpty() && bytes.front() == kWholeTextMark) {
        return QString::fromUtf8(bytes.sliced(1));
    }
    return fromAnsi(bytes);
}

QString ComparedRow::keyText(const TransferTable& table) const {
    QStringList parts;
    for (const int index : table.keyColumns) {
        parts.append(field(index));
    }
    return parts.join(QLatin1Char('/'));
}

quint64 ComparedRow::keyFingerprint(const TransferTable& table) const {
    // The table's name goes in first, so the same key in two tables gives different hash input.
    // Equal fingerprints alone do not prove equal keys.
    std::size_t hash = withField(kKeySeed, QByteArrayView(table.name));
    for (const int index : table.keyColumns) {
        hash = withField(hash, fieldBytes(index));
    }
    return hash;
}

// Covers the fields in order, key columns included. Qt does not promise the same hash values
// across its versions, so compare digests only with ones made by the same build.
quint64 ComparedRow::digest() const {
    std::size_t hash = kRowSeed;
    for (qsizetype index = 0; index < fieldCount(); ++index) {
        hash = withField(hash, fieldBytes(index));
    }
    return hash;
}

}  // namespace nuvrel
