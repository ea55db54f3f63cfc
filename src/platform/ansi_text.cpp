#include "platform/ansi_text.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <array>

namespace nuvrel {

namespace {

constexpr const char* kCodePage = "windows-1252";

QStringDecoder& decoder() {
    thread_local QStringDecoder instance(kCodePage, QStringConverter::Flag::Stateless);
    return instance;
}

QStringEncoder& encoder() {
    thread_local QStringEncoder instance(kCodePage, QStringConverter::Flag::Stateless);
    return instance;
}

// The characters of the bytes 0x80 to 0x9F, the only ones that differ from Latin-1, as the
// converter reads them.
struct HighBytes {
    std::array<char16_t, 32> characters{};

    HighBytes() {
        for (int byte = 0x80; byte <= 0x9F; ++byte) {
            const char raw = static_cast<char>(byte);
            const QString character = fromAnsi(QByteArrayView(&raw, 1));
            characters[byte - 0x80] =
                character.size() == 1 && character[0] != QChar::ReplacementCharacter
                    ? character[0].unicode()
                    : u'\0';
        }
    }
};

}  // namespace

int ansiByteOf(char16_t character) {
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) {
        return character;
    }
    static const HighBytes high;
    for (std::size_t i = 0; i < high.characters.size(); ++i) {
        if (high.characters[i] == character && character != 0) {
            return static_cast<int>(0x80 + i);
        }
    }
    return -1;
}

QString fromAnsi(QByteArrayView bytes) {
    QStringDecoder& codec = decoder();
    QString text = codec.decode(bytes);
    codec.resetState();
    return text;
}

QByteArray toAnsi(QStringView text) {
    QStringEncoder& codec = encoder();
    QByteArray bytes = codec.encode(text);
    codec.resetState();
    return bytes;
}

bool isAnsiEncodable(QStringView text) {
    QStringEncoder strict(kCodePage, QStringConverter::Flag::Stateless);
    // Round-tripping catches characters the encoder would replace.
    const QByteArray bytes = strict.encode(text);
    return !strict.hasError() && fromAnsi(bytes) == text;
}

}  // namespace nuvrel
