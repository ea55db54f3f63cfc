#pragma once

#include <QString>
#include <QStringView>

#include "runtime/currency.h"
#include "transfer/transfer_tables.h"

namespace nuvrel {

// Renderings of the export. Numbers are GxStr's whenever the value fits its field; a value too
// wide is written whole, with its decimals, so that the file never holds another number. Dates
// and times always use "/" and ":", whatever the regional settings say.
QString renderInteger(qint64 value);
QString renderNumber(Currency value, int length, int decimals);
QString renderDateTime(double value);
QString renderDate(double value);
// A text as the file carries it: without its leading and trailing blanks, its line breaks
// (CR LF, CR or LF) written as "ð".
QString renderText(QStringView value);
// Why the file cannot carry a text of a column of the given width so that the import gives it
// back as it was; empty when it can. Blanks at the edges are left out before asking.
QString untransferableText(QStringView text, int width);

// A field of the file turned into the value its column takes.
struct FieldValue {
    qint64 integer = 0;
    Currency decimal;
    QString text;
    double date = 0;
};

// The import's conversion of a field's text. problem tells why the value cannot be stored in
// its column (out of the integer range, longer than the text width, beyond the decimal
// precision); warning tells what the import stores in place of a value it cannot read (an
// invalid date becomes the empty date).
struct FieldConversion {
    FieldValue value;
    QString problem;
    QString warning;
};

FieldConversion convertField(const TransferColumn& column, const QString& text);

// The same conversion straight over the field's characters, for the values most lines hold:
// plain integers, decimals within their column, texts within their width, date-times written as
// the export writes them. False, for convertField to answer, for anything else, and for every
// value with a problem or a warning.
bool convertFieldDirect(const TransferColumn& column, QStringView text, FieldValue& value);

}  // namespace nuvrel
