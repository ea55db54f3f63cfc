#pragma once

#include <QString>
#include <QVariant>

namespace nuvrel {

// Two fixed file channels shared by every caller: output channel 111 (append, output or binary)
// and input channel 110 (lines). One file is open on each at a time. Paths are the program's
// path texts. Failures raise RuntimeError with the numbers of channel_errors, except where said.

// Opens the path for appending on channel 111. A failure is reported ("GeraLog", "GabrirLog",
// path) instead of raised; answers whether the channel is open.
bool OpenAppendFile(const QString& path);
// Writes the text (ANSI) and CR LF on channel 111. A failure is reported ("GeraLog", "Ggravar",
// text) instead of raised.
void PrintLine(const QString& text);
// Opens the path on channel 111, created or emptied.
void OpenOutputFile(const QString& path);
// Opens the path on channel 111 for binary reading and writing, at its start.
void OpenBinaryFile(const QString& path);
// Opens the path for reading lines on channel 110.
void OpenInputFile(const QString& path);
// Closing a channel that is not open does nothing.
void CloseOutputFile();
void CloseInputFile();
// Writes the value's binary form at channel 111's position: a text as its ANSI bytes, bytes as
// they are, a 16-, 32- or 64-bit integer and a double as their little-endian bytes, a boolean as
// the 16-bit -1 or 0.
void PutBinary(const QVariant& value);
// The next line of channel 110 without its line break (CR LF, CR or LF), or "#EOF" at the end.
void ReadTextLine(QString& line);

}  // namespace nuvrel
