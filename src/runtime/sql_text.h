#pragma once

#include <QString>
#include <QVariant>

namespace nuvrel {

// The SQL text with its first "?" replaced by the value: numbers by the regional conversion,
// a date as #mm/dd/yyyy#, anything else between apostrophes (inner apostrophes doubled).
QString GxSqlParam(const QString& sql, const QVariant& value);
// prefix + the array's elements joined by ", " (as 32-bit integers, #mm/dd/yy# dates or
// quoted texts, by the kind of the element with subscript 1) + suffix.
QString GxSqlInList(const QVariant& values, const QVariant& ignored, const QString& prefix,
                    const QString& suffix);
// The trimmed pattern between "*", with "%" made "*" and "_" made "?".
QString GxLikePattern(const QString& pattern);

}  // namespace nuvrel
