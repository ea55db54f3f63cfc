#pragma once

#include <QByteArray>
#include <QString>

namespace nuvrel {

// Files of the program are in the ANSI code page (Windows-1252); texts inside are QString.
// This is the one place where they cross.
QString fromAnsi(QByteArrayView bytes);
QByteArray toAnsi(QStringView text);

// True when every character of the text has a byte in the ANSI code page.
bool isAnsiEncodable(QStringView text);

}  // namespace nuvrel
