#pragma once

#include <QString>

namespace nuvrel {

// The next token of a command-line-like text: up to the first blank, or between double quotes
// (two in a row stand for one). The text then holds the trimmed rest and one blank; without a
// blank or closing quote after the token the answer is empty and the text stays.
QString GxNextArg(QString& text);
// The text with every blank that follows a blank dropped.
QString GxCollapseSpaces(const QString& text);
// True for key codes below 32.
bool GxIsCtrlKey(short keyCode);
// The part after the last ":", or the whole text.
QString GxAfterColon(const QString& text);

}  // namespace nuvrel
