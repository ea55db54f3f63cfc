#pragma once

#include <QString>

class QPaintDevice;

namespace nuvrel {

// A font as a device is asked for it and as it answers.
struct GxFontRecord {
    QString name;
    float size = 0.0F;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// The face the device really uses for the font asked for (name, size as height, bold, italic,
// underline): the record is rewritten with the answer.
void GxRealFontFace(const QPaintDevice* deviceContext, GxFontRecord& font);

// With initialise, fills the cache from the destination (and, on the printer, sets the device's
// text colours from it). Otherwise sets on the destination what differs from the cache; when a
// face cannot be set, the caller's name, size, bold and italic become those the device really
// uses and setting is tried again.
void GxSetFont(const QString& destination, bool initialise, QString& fontName, float& fontSize,
               bool& bold, bool& italic, bool underline, bool strikeOut, quint32 textColour,
               quint32 fillColour, short fillStyle);

}  // namespace nuvrel
