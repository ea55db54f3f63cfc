#pragma once

#include <QString>

namespace nuvrel {

// Sleeps seconds without running window messages and answers 0; more than 32768 seconds or a
// negative number answers 1 at once.
short GxWaitSeconds(qint32 seconds);

// The account name of the user running the program, at most bufferLength characters, without
// surrounding blanks.
QString GxUserName(qint32 bufferLength);

// The workstation's name (the host name), at most bufferLength characters, without surrounding
// blanks.
QString GxWorkstation(qint32 bufferLength);

// Shows text with the buttons, icon and default button of a style number; the answer is not
// used.
void GxShowMessage(const QString& text, short buttons);

}  // namespace nuvrel
