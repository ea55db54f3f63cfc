#pragma once

#include <QString>

#include "platform/failure.h"

namespace nuvrel {

// Where the listing of the parameter tables goes.
enum class ListingTarget { Screen, Printer, Pdf, Html };

// Reads DSER, GOBJ and FMSG from the open database and puts their listing out a page at a time:
// through GXRView and the drawing functions on the screen (a viewer), the printer or a PDF file,
// or through the HTML page writer into an HTML file. Answers why it could not.
Expected<void> putOutTableListing(ListingTarget target, const QString& file);

}  // namespace nuvrel
