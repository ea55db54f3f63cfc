#pragma once

#include <QColor>
#include <QImage>
#include <QLine>
#include <QRect>
#include <QString>
#include <variant>
#include <vector>

class QPainter;

namespace nuvrel {

// A page as recorded, in twips, so that one job can be shown, printed and saved.
struct ReportText {
    QString text;
    QRect box;
    QString fontName;
    int fontSize = 0;  // points; 0 takes the default
    int alignment = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    QColor colour;
    bool opaque = false;
    QColor background;
};

struct ReportRectangle {
    QRect box;
    int pen = 0;
    QColor line;
    bool filled = false;
    QColor fill;
};

struct ReportLine {
    QLine line;
    int pen = 0;
    QColor colour;
};

struct ReportPicture {
    QImage image;
    QRect box;
};

using ReportItem = std::variant<ReportText, ReportRectangle, ReportLine, ReportPicture>;

struct ReportPage {
    std::vector<ReportItem> items;
};

inline constexpr int kTwipsPerInch = 1440;
inline constexpr int kTwipsPerPoint = 20;

// Paints the page on a painter whose units are already twips.
void paintReportPage(QPainter& painter, const ReportPage& page);

// The rectangle from two corners given in any order.
QRect boxOf(qint32 left, qint32 top, qint32 right, qint32 bottom);

}  // namespace nuvrel
