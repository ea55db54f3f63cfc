/*
 * Builds padded LIKE patterns and takes the leading fixed text back out of a pattern.
 */
#include "data/access/like_patterns.h"

namespace nuvrel {

QString GxLikeFill(const QString& text, short width) {
    const QString trimmed = text.trimmed();
    const auto length = static_cast<short>(trimmed.size());
    const QChar percent = QLatin1Char('%');
    // Blank text gives a pattern of "%" signs only; a negative width counts as 0.
    if (length == 0) {
        return QString(std::max<short>(width, 0), percent);
    }
    // Width 10 and "abc" give "abc" and seven "%" signs.
    if (length <= width - 2) {
        return trimmed + QString(width - length, percent);
    }
    if (length == width) {
        return trimmed;
    }
    return trimmed.left(length - 1) + percent;
}

QString GxLikePrefix(const QString& pattern) {
    const qsizetype percent = pattern.indexOf(QLatin1Char('%'));
    return percent < 0 ? pattern.trimmed() : pattern.left(percent);
}

}  // namespace nuvrel
