#pragma once

#include <QString>

class QProcess;

namespace nuvrel {

// Waits at most milliseconds, earlier when the operator's input arrives.
void GxSleep(qint32 milliseconds);
// Waits until the process ends, letting window messages run meanwhile.
void GxWaitProcess(QProcess& process);
// Starts program with its parameters (split as a command line, no shell) and waits for it.
int GxShellWait(const QString& program, const QString& parameters);

}  // namespace nuvrel
