/*
 * Forwards plain function calls to two program-wide GXDF objects, one that reads and one that
 * writes, so one file of each kind can be open at the same time. Each object is built at its first
 * use and keeps its open file and position between calls, so an open has to come before the field,
 * next-line and close calls that depend on it. The status codes are handed back unchanged.
 */
#include "runtime/gxdf_funcs.h"

#include <cmath>

#include "runtime/number_parsing.h"

namespace nuvrel {

GXDF& SharedReader() {
    static GXDF reader;
    return reader;
}

GXDF& SharedWriter() {
    static GXDF writer;
    return writer;
}

short ReadFileOpen(const QString& fileName, qint32 lineLength, const QString& delim,
                   const QString& strDelim) {
    return SharedReader().CGXDFROpen(fileName, lineLength, delim, strDelim);
}

short ReadFileClose() {
    return SharedReader().CGXDFRClose();
}

short ReadFileNext() {
    return SharedReader().CGXDFRNext();
}

short ReadFileText(QString& value, qint32 size) {
    return SharedReader().CGXDFRGetText(value, size);
}

short ReadFileNumber(QVariant& value) {
    // The old content supplies the starting number, "12abc" giving 12 and an overflowing text 0.
    // The variant is then overwritten with a double, whatever the status.
    double number = leadingNumber(value.toString()).value_or(0.0);
    const short status = SharedReader().CGXDFRGetNumber(number);
    value = number;
    return status;
}

short ReadFileDate(double& value, const QString& format, const QString& separator) {
    return SharedReader().CGXDFRGetDate(value, format, separator);
}

short WriteFileOpen(const QString& fileName, const QString& delim, const QString& strDelim,
                    double append, const QString& encoding) {
    return SharedWriter().CGXDFWOpen(fileName, delim, strDelim, append, encoding);
}

short WriteFileClose() {
    return SharedWriter().CGXDFWClose();
}

short WriteFileNext() {
    return SharedWriter().CGXDFWNext();
}

short WriteFileText(const QString& value, qint32 length) {
    return SharedWriter().CGXDFWPutText(value, length);
}

short WriteFileNumber(double value, const QVariant& scale) {
    // In the default rounding mode halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes
    // 4.
    return SharedWriter().CGXDFWPutNumber(value,
                                          static_cast<short>(std::nearbyint(scale.toDouble())));
}

short WriteFileDate(double value, const QString& format, const QString& separator) {
    return SharedWriter().CGXDFWPutDate(value, format, separator);
}

}  // namespace nuvrel
