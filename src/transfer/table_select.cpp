/*
 * Declares the export's cursor for a table and renders the fields of its current row as the
 * transfer file writes them. declaredSelect binds the columns by position; after a fetch by the
 * caller, renderedField and keyOfCurrentRow read that row through the statement's id, and
 * closeSelect comes once no more rows are wanted. The functions share no state but the id and the
 * data layer behind it.
 */
#include "transfer/table_select.h"

#include <QStringList>

#include "data/access/cs_state.h"
#include "data/access/cs_status.h"
#include "data/access/cs_values.h"
#include "data/access/declared_statement.h"
#include "data/library/data_library.h"
#include "runtime/date_building.h"
#include "runtime/string_functions.h"
#include "transfer/transfer_fields.h"

namespace nuvrel {

namespace {

const QString kProgram = QStringLiteral("PUTILNUVREL");
constexpr short kFetchSize = 100;
constexpr int kDateTextWidth = 32;

// The data layer's indicator of a text cut by an unknown length.
constexpr qint32 kLengthUnknown = -4;

// Binds by position: the columns of table.selectSql must stand in the order of table.columns, or a
// value would be read as its neighbour's kind. Statement columns count from 1, hence i + 1.
void bindColumns(short id, const TransferTable& table) {
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        const TransferColumn& column = table.columns[i];
        const auto number = static_cast<short>(i + 1);
        switch (column.kind) {
            case FieldKind::Short:
                GX_DB_BindColShort(id, number);
                break;
            case FieldKind::Long:
                GX_DB_BindColLong(id, number);
                break;
            case FieldKind::Decimal:
                GX_DB_BindColDouble(id, number);
                break;
            case FieldKind::Text:
                GX_DB_BindColChar(id, number, static_cast<short>(column.width));
                break;
            case FieldKind::DateTime:
                GX_DB_BindColDateTime(id, number);
                break;
            case FieldKind::Date:
                GX_DB_BindColDate(id, number);
                break;
        }
    }
}

}  // namespace

// The lambda receives the statement's id and sets the fetch size and the bindings on it.
short declaredSelect(const TransferTable& table) {
    return declaredStatement(kProgram, QLatin1String(table.selectName), statement_kind::kCursor,
                             table.selectSql, [&](short id) {
                                 GX_DB_Set_StmtFetchSize(id, kFetchSize);
                                 bindColumns(id, table);
                             });
}

// Only the text case assigns untransferable, so for the other kinds the caller must pass it in
// empty.
QString renderedField(short id, short number, const TransferColumn& column,
                      QString& untransferable) {
    qint32 indicator = 0;
    switch (column.kind) {
        case FieldKind::Short: {
            short value = 0;
            GX_DB_GetColInt(id, number, value, indicator);
            return renderInteger(value);
        }
        case FieldKind::Long: {
            qint32 value = 0;
            GX_DB_GetColLong(id, number, value, indicator);
            return renderInteger(value);
        }
        case FieldKind::Decimal: {
            // Bound as a double but read as Currency, which renderNumber then writes with the
            // column's own length and decimals.
            Currency value;
            GxGetColCur(id, number, value, indicator);
            return renderNumber(value, column.length, column.decimals);
        }
        case FieldKind::Text: {
            // A positive indicator is the text's full length: 75 for a column of 60 gives "tem 75
            // caracteres, mais do que os 60 da coluna". An unknown length is passed on as -1.
            // Otherwise the text came whole and untransferableText judges its content.
            QString value;
            GX_DB_GetColStr(id, number, value, indicator);
            // A text longer than its column (SQLite does not hold texts to it) came cut.
            untransferable =
                indicator > 0 || indicator == kLengthUnknown
                    ? longerThanColumn(indicator == kLengthUnknown ? -1 : indicator, column.width)
                    : untransferableText(value, column.width);
            return renderText(value);
        }
        case FieldKind::DateTime:
        case FieldKind::Date: {
            QString value;
            // Both kinds are fetched as text and parsed afterwards; only the parser and the
            // rendering differ.
            GX_DB_GetColStr(id, number, value, indicator);
            value.truncate(kDateTextWidth);
            return column.kind == FieldKind::Date ? renderDate(GxDbTextToDate(value))
                                                  : renderDateTime(GxDbTextToDateTime(value));
        }
    }
    // Reached only by a kind outside the enumeration, since each case above returns.
    return QString();
}

QString longerThanColumn(qint64 length, int width) {
    if (length < 0) {
        return QStringLiteral("tem mais do que os %1 caracteres da coluna").arg(width);
    }
    // Each arg fills the lowest marker left, so length must be given before width.
    return QStringLiteral("tem %1 caracteres, mais do que os %2 da coluna").arg(length).arg(width);
}

// Reads the keys as texts whatever type they were bound with. keyColumns counts from 0: the
// indexes 0 and 1 read statement columns 1 and 2.
QString keyOfCurrentRow(short id, const TransferTable& table) {
    QStringList parts;
    for (const int index : table.keyColumns) {
        QString value;
        qint32 indicator = 0;
        GX_DB_GetColStr(id, static_cast<short>(index + 1), value, indicator);
        parts.append(trimmedSpaces(value));
    }
    return parts.join(QLatin1Char('/'));
}

// Call it after the last read of the current row, the key included, because those reads go through
// the same statement id.
void closeSelect(short id) {
    GxCheck(GX_DB_SetClosable(id), csState().GxConnId, QString(), kProgram, kSqlServerDbms);
}

}  // namespace nuvrel
