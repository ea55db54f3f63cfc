/*
 * Replays a recorded page onto a painter whose units are twips. paintReportPage walks the items in
 * the order they were recorded, so later ones cover earlier ones, and the type held by each
 * variant picks the paint overload. The overloads set pen, brush and font freely because every
 * item runs between a save and a restore.
 */
#include "report/report_page.h"

#include <QPainter>

namespace nuvrel {

namespace {

constexpr int kTwipsPerPenPixel = 15;
constexpr int kDefaultFontSize = 10;
constexpr int kAlignCentre = 1;
constexpr int kAlignRight = 2;
constexpr int kAlignMiddle = 4;
constexpr int kAlignBottom = 8;
constexpr int kBreakLines = 0x10;

// A width above 0 scales with the painter: 2 becomes 30 twips, 1/48 of an inch at whatever zoom or
// resolution.
QPen penOf(int width, const QColor& colour) {
    QPen pen(colour);
    pen.setWidth(width * kTwipsPerPenPixel);  // 0 stays the thinnest line
    return pen;
}

// The two low bits hold one horizontal choice and the rest are flags: 0x15 is 1 + 4 + 0x10,
// centred both ways with line breaks. When 4 and 8 are both set the middle wins, and a horizontal
// value of 3 falls back to left.
int qtAlignment(int alignment) {
    int flags = Qt::AlignLeft;
    if ((alignment & 0x3) == kAlignCentre) {
        flags = Qt::AlignHCenter;
    } else if ((alignment & 0x3) == kAlignRight) {
        flags = Qt::AlignRight;
    }
    if ((alignment & kAlignMiddle) != 0) {
        flags |= Qt::AlignVCenter;
    } else if ((alignment & kAlignBottom) != 0) {
        flags |= Qt::AlignBottom;
    } else {
        flags |= Qt::AlignTop;
    }
    if ((alignment & kBreakLines) != 0) {
        flags |= Qt::TextWordWrap;
    }
    return flags;
}

void paint(QPainter& painter, const ReportText& text) {
    QFont font(text.fontName.isEmpty() ? painter.font().family() : text.fontName);
    // Pixel units of a twips painter: the size in points times 20.
    font.setPixelSize((text.fontSize > 0 ? text.fontSize : kDefaultFontSize) * kTwipsPerPoint);
    font.setBold(text.bold);
    font.setItalic(text.italic);
    font.setUnderline(text.underline);
    font.setStrikeOut(text.strikeOut);
    painter.setFont(font);
    // The background goes down first, or it would cover the text.
    if (text.opaque) {
        painter.fillRect(text.box, text.background);
    }
    painter.setPen(text.colour);
    painter.drawText(text.box, qtAlignment(text.alignment), text.text);
}

void paint(QPainter& painter, const ReportRectangle& rectangle) {
    painter.setPen(penOf(rectangle.pen, rectangle.line));
    painter.setBrush(rectangle.filled ? QBrush(rectangle.fill) : QBrush(Qt::NoBrush));
    painter.drawRect(rectangle.box);
}

void paint(QPainter& painter, const ReportLine& line) {
    painter.setPen(penOf(line.pen, line.colour));
    painter.drawLine(line.line);
}

void paint(QPainter& painter, const ReportPicture& picture) {
    painter.drawImage(picture.box, picture.image);
}

}  // namespace

void paintReportPage(QPainter& painter, const ReportPage& page) {
    for (const ReportItem& item : page.items) {
        painter.save();
        std::visit([&painter](const auto& drawn) { paint(painter, drawn); }, item);
        painter.restore();
    }
}

// QRect counts both corners as inside, so 0 to 100 is 101 units wide.
QRect boxOf(qint32 left, qint32 top, qint32 right, qint32 bottom) {
    return QRect(QPoint(left, top), QPoint(right, bottom)).normalized();
}

}  // namespace nuvrel
