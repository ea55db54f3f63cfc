#pragma once

#include <QString>
#include <QVariant>

#include "runtime/gxdf.h"

namespace nuvrel {

// The program-wide reader and writer, so that procedures can read one file and write another
// without objects of their own. They live for the whole run.
GXDF& SharedReader();
GXDF& SharedWriter();

short ReadFileOpen(const QString& fileName, qint32 lineLength, const QString& delim,
                   const QString& strDelim);
short ReadFileClose();
short ReadFileNext();
short ReadFileText(QString& value, qint32 size);
short ReadFileNumber(QVariant& value);
short ReadFileDate(double& value, const QString& format, const QString& separator);

short WriteFileOpen(const QString& fileName, const QString& delim, const QString& strDelim,
                    double append, const QString& encoding);
short WriteFileClose();
short WriteFileNext();
short WriteFileText(const QString& value, qint32 length = -1);
short WriteFileNumber(double value, const QVariant& scale);
short WriteFileDate(double value, const QString& format, const QString& separator);

}  // namespace nuvrel
