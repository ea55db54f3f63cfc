#pragma once

#include <QString>

#include "transfer/transfer_tables.h"

namespace nuvrel {

// The export's SELECT of a table, declared once per run and bound column by column in the
// file's order. Answers the statement's id.
short declaredSelect(const TransferTable& table);

// The current row's field as the export writes it, through the general renderings; untransferable
// says why the file cannot carry it (texts only), empty when it can.
QString renderedField(short id, short number, const TransferColumn& column,
                      QString& untransferable);

// Why a text of the given length (-1: unknown) cannot go to a column of width characters.
QString longerThanColumn(qint64 length, int width);

// "1/PARAM": the current row's key columns, as messages name a row.
QString keyOfCurrentRow(short id, const TransferTable& table);

// Lets the data layer close the statement once its rows are read.
void closeSelect(short id);

}  // namespace nuvrel
