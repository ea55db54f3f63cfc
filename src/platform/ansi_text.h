#pragma once

#include <QByteArray>
#include <QString>

namespace nuvrel {

// Files of the program are in the ANSI code page (Windows-1252); texts inside are QString.
// This is the one place where they cross.
QString fromAnsi(QByteArrayView bytes);
QByteArray toAnsi(QStringView text);

// The byte of one character in the ANSI code page; -1 when it has none. For code that encodes
// texts a character at a time.
int ansiByteOf(char16_t character);

// True when every character of the text has a byte in the ANSI code page.
bool isAnsiEncodable(QStringView text);

}  // namespace nuvrel
