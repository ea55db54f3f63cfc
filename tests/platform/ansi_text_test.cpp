#include "platform/ansi_text.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace nuvrel
