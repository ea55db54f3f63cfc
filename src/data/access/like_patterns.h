#pragma once

#include <QString>

namespace nuvrel {

// A LIKE pattern of the given width: the trimmed text followed by "%" signs.
QString GxLikeFill(const QString& text, short width);
// The text before the pattern's first "%", or the trimmed pattern when it has none.
QString GxLikePrefix(const QString& pattern);

}  // namespace nuvrel
