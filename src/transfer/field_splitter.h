#pragma once

#include <QString>

namespace nuvrel {

// Takes the first field off a transfer line: the text before the first "¤", trimmed, with "ð"
// turned into CR LF; the line keeps what follows. Without a "¤" the field is empty and the line
// stays (without its trailing blanks).
void PQUEBRASTR(QString& line, QString& field);

}  // namespace nuvrel
