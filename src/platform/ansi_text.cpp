#include "platform/ansi_text.h"

#include <QStringDecoder>
#include <QStringEncoder>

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

}  // namespace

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
