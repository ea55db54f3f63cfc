#pragma once

#include <QString>

namespace nuvrel {

// Sends the text and a line end, as they are, to the default printer as one job of its own.
// Raises a run-time error when there is no default printer or the print system refuses the job.
void GxRawPrint(const QString& text);

}  // namespace nuvrel
