#pragma once

#include <QRegularExpression>
#include <QString>

namespace nuvrel {

// File names and patterns are the program's path texts; "*" and "?" match without regard to
// case. Only ordinary files count: not hidden, not system, not folders.

// A file-name pattern ("*", "?"; "*.*" is every name) matched without regard to case.
QRegularExpression wildcardExpression(QString pattern);

// Name part of the first matching file, or an empty text.
QString GxFileFind(const QString& pattern);
// 1 when a file matches, 0 otherwise.
int GxFileExists(const QString& pattern);
short GxFileFound(const QString& pattern);
// Deletes every matching file; true when nothing went wrong (and something matched).
bool GxFileDelete(const QString& pattern);
// The whole file as text from the ANSI code page, or an empty text.
QString GxFileRead(const QString& fileName);
QString GxFileToText(const QString& fileName);
// Writes the text (ANSI) to a new temporary file in folder (TEMP when blank); answers its
// name, or an empty text.
QString GxTextToTempFile(const QString& text, const QString& folder = QString());

}  // namespace nuvrel
