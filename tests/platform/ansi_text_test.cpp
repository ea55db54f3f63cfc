/*
 * Checks the conversion between QString and windows-1252 bytes, on sample texts and then over the
 * whole range of bytes and UTF-16 units, with Qt's converter as the reference.
 */
#include "platform/ansi_text.h"

#include <gtest/gtest.h>

#include <QStringDecoder>
#include <QStringEncoder>

#include "support/qt_printers.h"

namespace nuvrel {
namespace {

TEST(AnsiText, RoundTripsTheCodePageCharactersTheFilesUse) {
    const QString text = QStringLiteral("Operação € ¤ ð ç");
    const QByteArray bytes = toAnsi(text);
    EXPECT_EQ(bytes, QByteArray("Opera\xE7\xE3o \x80 \xA4 \xF0 \xE7"));
    EXPECT_EQ(fromAnsi(bytes), text);
}

TEST(AnsiText, TellsWhichTextsTheCodePageCannotHold) {
    EXPECT_TRUE(isAnsiEncodable(QStringLiteral("Ação €")));
    EXPECT_FALSE(isAnsiEncodable(QStringLiteral("日本")));
}

// The reading and the one-character encoding are written for speed; the converter is the truth.
TEST(AnsiText, EveryByteAndCharacterAgreesWithTheConverter) {
    QStringDecoder decoder("windows-1252", QStringConverter::Flag::Stateless);
    QByteArray everyByte;
    for (int byte = 0; byte < 256; ++byte) {
        everyByte.append(static_cast<char>(byte));
    }
    EXPECT_EQ(fromAnsi(everyByte), decoder.decode(everyByte));

    // Stateless makes each call stand alone, so one refused character leaves nothing behind for
    // the next.
    QStringEncoder encoder("windows-1252", QStringConverter::Flag::Stateless);
    for (unsigned code = 0; code < 0x10000; ++code) {
        const QChar character(static_cast<char16_t>(code));
        // A lone surrogate is half of a character, so there is nothing to compare it with.
        if (character.isSurrogate()) {
            continue;
        }
        const int byte = ansiByteOf(character.unicode());
        // A negative answer means no byte exists, and then isAnsiEncodable has to refuse the same
        // character. ASSERT stops at the first mismatch instead of reporting thousands.
        if (byte >= 0) {
            ASSERT_EQ(encoder.encode(QStringView(&character, 1)),
                      QByteArray(1, static_cast<char>(byte)))
                << code;
        } else {
            ASSERT_FALSE(isAnsiEncodable(QStringView(&character, 1))) << code;
        }
    }
}

}  // namespace
}  // namespace nuvrel
