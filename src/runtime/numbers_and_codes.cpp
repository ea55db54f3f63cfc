/*
 * Supplies random numbers, rounding to even, Base64, quote marking and case conversion of long
 * texts. The two random functions share the generator and its flags held by runtimeRandom; the
 * other functions keep no state. Base64 works on the ANSI bytes of a text, not on its UTF-16
 * units.
 */
#include "runtime/numbers_and_codes.h"

#include <cmath>

#include "platform/ansi_text.h"
#include "platform/runtime_error.h"
#include "runtime/number_text.h"
#include "runtime/runtime_random.h"

namespace nuvrel {

namespace {

const QString kQuoteMark = QStringLiteral("@\\qt");
constexpr qsizetype kSliceLength = 240;

}  // namespace

double GxRandom() {
    RuntimeRandom& random = runtimeRandom();
    // Either flag stops the clock seeding, so a sequence started by GxRandomSeed is not restarted
    // here.
    if (!random.seededExplicitly && !random.seededFromClock) {
        random.seedFromClock();
    }
    return random.next();
}

short GxRandomSeed(const QVariant& seed) {
    RuntimeRandom& random = runtimeRandom();
    random.seededExplicitly = true;
    const double number = numericValue(seed);
    // The sequence restarts from the seed alone, whatever came before.
    random.generator.seed(
        static_cast<std::mt19937::result_type>(std::llround(std::fabs(number) * 1000)) ^
        (number < 0 ? 0x9E3779B9u : 0u));
    return 0;
}

// 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. A count of -1 rounds to tens, so 25 becomes 20. The
// scaled product is rounded as it stands, without the 15-digit reading that GxRound applies.
double GxRoundEven(const QVariant& value, qint32 decimals) {
    const double number = numericValue(value);
    const double sign = number < 0 ? -1.0 : 1.0;
    const double scale = std::pow(10.0, decimals);
    return sign * std::nearbyint(sign * number * scale) / scale;
}

QString GxBase64Encode(const QString& text) {
    if (text.isEmpty()) {
        return {};
    }
    return QString::fromLatin1(toAnsi(text).toBase64());
}

QString GxBase64Decode(const QString& text) {
    if (text.isEmpty()) {
        return {};
    }
    const QByteArray ascii = text.toLatin1();
    const auto decoded =
        QByteArray::fromBase64Encoding(ascii, QByteArray::AbortOnBase64DecodingErrors);
    // Qt's decoder accepts a text without its padding, so the length is tested as well: "QQ=="
    // decodes to "A", while "QQ" raises.
    if (ascii.size() % 4 != 0 || !decoded) {
        throw RuntimeError(runtime_errors::kInvalidProcedureCall,
                           QStringLiteral("Invalid Base64 text"));
    }
    return fromAnsi(*decoded);
}

QString GxQuoteEncode(const QVariant& value) {
    QString text = value.toString();
    return text.replace(QLatin1Char('"'), kQuoteMark);
}

QString GxQuoteDecode(const QVariant& value) {
    QString text = value.toString();
    return text.replace(kQuoteMark, QStringLiteral("\""));
}

QString GxFormatLong(const QString& text, const QString& picture) {
    QString result;
    for (qsizetype at = 0; at < text.size(); at += kSliceLength) {
        const QString slice = text.mid(at, kSliceLength);
        // Looks at the whole remainder, not just this slice, so a blank slice followed by text is
        // kept. Blanks at the end of the last slice with text stay too.
        if (text.mid(at).trimmed().isEmpty()) {
            break;
        }
        // ">" is tested first and wins when the picture holds both signs.
        if (picture.contains(QLatin1Char('>'))) {
            result += slice.toUpper();
        } else if (picture.contains(QLatin1Char('<'))) {
            result += slice.toLower();
        } else {
            result += slice;
        }
    }
    return result;
}

}  // namespace nuvrel
