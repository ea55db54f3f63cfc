#pragma once

#include <QString>
#include <QVariant>

namespace nuvrel {

// The next number in [0, 1); the generator is seeded from the clock on the first call of the
// run unless GxRandomSeed came first.
double GxRandom();
// Seeds the generator so that the same seed always gives the same sequence. Answers 0.
short GxRandomSeed(const QVariant& seed);
// Rounds halves to the even neighbour, symmetrically for negative values.
double GxRoundEven(const QVariant& value, qint32 decimals);

// Base64 of the text's ANSI bytes; decoding raises for a text that is not Base64.
QString GxBase64Encode(const QString& text);
QString GxBase64Decode(const QString& text);
// Double quotes to "@\qt" and back.
QString GxQuoteEncode(const QVariant& value);
QString GxQuoteDecode(const QVariant& value);

// Applies a text picture (">" upper case, "<" lower case) in slices of 240 characters.
QString GxFormatLong(const QString& text, const QString& picture);

}  // namespace nuvrel
