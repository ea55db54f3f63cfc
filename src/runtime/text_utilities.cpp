/*
 * Small text helpers; GxNextArg consumes its argument, so repeated calls walk through a line token
 * by token.
 */
#include "runtime/text_utilities.h"

namespace nuvrel {

QString GxNextArg(QString& text) {
    QString token;
    // Stays -1 until the token's end is found; text is changed only after that.
    qsizetype end = -1;
    if (!text.startsWith(QLatin1Char('"'))) {
        end = text.indexOf(QLatin1Char(' '));
        if (end < 0) {
            return {};
        }
        token = text.left(end);
    } else {
        qsizetype at = 1;
        while (at < text.size()) {
            if (text[at] == QLatin1Char('"')) {
                if (at + 1 < text.size() && text[at + 1] == QLatin1Char('"')) {
                    token += QLatin1Char('"');
                    at += 2;
                    continue;
                }
                end = at;
                break;
            }
            token += text[at++];
        }
        if (end < 0) {
            return {};
        }
    }
    // The added blank ends the last token too: "a b " gives "a" and leaves "b ", and the next call
    // gives "b".
    text = text.mid(end + 1).trimmed() + QLatin1Char(' ');
    return token;
}

QString GxCollapseSpaces(const QString& text) {
    QString collapsed;
    collapsed.reserve(text.size());
    for (const QChar c : text) {
        // Testing the output, not the input, shrinks a run of any length to one blank.
        if (c == QLatin1Char(' ') && collapsed.endsWith(QLatin1Char(' '))) {
            continue;
        }
        collapsed += c;
    }
    return collapsed;
}

bool GxIsCtrlKey(short keyCode) {
    return keyCode < 32;
}

QString GxAfterColon(const QString& text) {
    return text.mid(text.lastIndexOf(QLatin1Char(':')) + 1);
}

}  // namespace nuvrel
