#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace nuvrel {

// Saves variables to a text file (one record per line: texts in double quotes, dates and special
// values between "#"; arrays element by element, rows first) or restores them from it. Without
// the file, restoring reads the values from the file-name text itself, token by token. A
// variable holding a QVariantList is an array; one holding a list of lists is two-dimensional.
void GxSaveArrays(QString& fileName, bool restore, bool deleteAfterRestore, bool create,
                  const QList<QVariant*>& variables);

}  // namespace nuvrel
