#pragma once

#include <QString>

namespace nuvrel {

// What was last set on a destination, so that unchanged properties are not set again; shared by
// every drawing call of the run.
struct GxDrawState {
    QString fontName;
    float fontSize = 0.0F;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    quint32 textColour = 0;
    quint32 fillColour = 0;
    short fillStyle = 0;
    quint32 savedFillColour = 0;
    short savedFillStyle = 0;
    short savedLineWidth = 0;
};

GxDrawState& gxDrawState();

}  // namespace nuvrel
