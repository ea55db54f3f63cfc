#include "platform/ansi_text.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <array>

namespace nuvrel {

namespace {

constexpr const char* kCodePage = "windows-1252";

QStringEncoder& encoder() {
    thread_local QStringEncoder instance(kCodePage, QStringConverter::Flag::Stateless);
    return instance;
}

// The characters of the bytes 0x80 to 0x9F, the only ones that differ from Latin-1, as the
// converter reads them; a byte the code page leaves undefined reads as the replacement character.
struct HighBytes {
    std::array<char16_t, 32> characters{};

    HighBytes() {
        QStringDecoder codec(kCodePage, QStringConverter::Flag::Stateless);
        for (int byte = 0x80; byte <= 0x9F; ++byte) {
            const char raw = static_cast<char>(byte);
            const QString character = codec.decode(QByteArrayView(&raw, 1));
            characters[byte - 0x80] = character.size() == 1 ? character[0].unicode()
                                                            : char16_t{QChar::ReplacementCharacter};
        }
    }
};

const HighBytes& highBytes() {
    static const HighBytes table;
    return table;
}

}  // namespace

int ansiByteOf(char16_t character) {
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) {
        return character;
    }
    const HighBytes& high = highBytes();
    for (std::size_t i = 0; i < high.characters.size(); ++i) {
        if (high.characters[i] == character && character != QChar::ReplacementCharacter) {
            return static_cast<int>(0x80 + i);
        }
    }
    return -1;
}

// Latin-1 but for 32 bytes: read as Latin-1, which Qt does fast, then put those right.
QString fromAnsi(QByteArrayView bytes) {
    QString text = QString::fromLatin1(bytes);
    const HighBytes& high = highBytes();
    for (QChar& character : text) {
        if (character.unicode() >= 0x80 && character.unicode() <= 0x9F) {
            character = QChar(high.characters[character.unicode() - 0x80]);
        }
    }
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
