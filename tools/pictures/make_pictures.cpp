// Draws the demo's toolbar and button pictures as BMP files into the folder given.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include <functional>

namespace {

const QColor kInk(0x20, 0x30, 0x48);
const QColor kPaper(0xfc, 0xfc, 0xf8);
const QColor kAccent(0x1f, 0x6f, 0xb5);
const QColor kFace(0xe4, 0xe4, 0xe0);

using Drawing = std::function<void(QPainter&)>;

// Returns false after naming the path on stderr, which main turns into its exit code. The format
// has no alpha channel, so the fill with kFace serves as the background wherever a drawing leaves
// pixels untouched.
bool save(const QString& folder, const QString& name, QSize size, const Drawing& draw) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(kFace);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    // Painting must be finished before the image is written, as the painter is otherwise still
    // active on it.
    painter.end();
    const QString path = QDir(folder).filePath(name);
    if (!image.save(path, "BMP")) {
        std::fprintf(stderr, "make_pictures: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

void sheet(QPainter& painter, const QRectF& rect) {
    painter.setPen(QPen(kInk, 1.2));
    painter.setBrush(kPaper);
    painter.drawRect(rect);
    painter.setPen(QPen(kAccent, 1));
    // Text lines start 4 below the top and stop short of the bottom edge. For the first sheet in
    // copy, top 3 and bottom 17 give lines at 7, 10 and 13; 16 fails the test against 15.
    for (qreal y = rect.top() + 4; y < rect.bottom() - 2; y += 3) {
        painter.drawLine(QPointF(rect.left() + 3, y), QPointF(rect.right() - 3, y));
    }
}

void cut(QPainter& painter) {
    painter.setPen(QPen(kInk, 2));
    painter.drawLine(QPointF(7, 3), QPointF(15, 15));
    painter.drawLine(QPointF(17, 3), QPointF(9, 15));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kAccent, 2));
    painter.drawEllipse(QPointF(7, 18), 3.5, 3.5);
    painter.drawEllipse(QPointF(17, 18), 3.5, 3.5);
}

void copy(QPainter& painter) {
    sheet(painter, QRectF(3, 3, 11, 14));
    // Drawn second so that its opaque paper covers the overlapping corner of the first sheet.
    sheet(painter, QRectF(10, 7, 11, 14));
}

void paste(QPainter& painter) {
    painter.setPen(QPen(kInk, 1.2));
    painter.setBrush(QColor(0xb0, 0x80, 0x48));
    painter.drawRoundedRect(QRectF(3, 4, 14, 17), 2, 2);
    painter.setBrush(kFace);
    painter.drawRect(QRectF(7, 2, 6, 4));
    sheet(painter, QRectF(11, 9, 10, 13));
}

void renew(QPainter& painter) {
    painter.setPen(QPen(kAccent, 2.4, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree, counterclockwise from three o'clock. The arc runs from
    // 40 to 320 degrees, leaving an 80 degree gap on the right; the arrowhead below covers the 40
    // degree end.
    painter.drawArc(QRectF(4, 4, 16, 16), 40 * 16, 280 * 16);
    QPainterPath head;
    head.moveTo(20, 3);
    head.lineTo(20, 10);
    head.lineTo(13, 9);
    head.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(kAccent);
    painter.drawPath(head);
}

void help(QPainter& painter) {
    painter.setPen(QPen(kInk, 1.2));
    painter.setBrush(kAccent);
    painter.drawEllipse(QRectF(2.5, 2.5, 19, 19));
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(15);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(2.5, 2.5, 19, 19), Qt::AlignCenter, QStringLiteral("?"));
}

// A button picture: a sign on the left, the word beside it.
Drawing labelled(const QString& word, const Drawing& sign) {
    // Captures copies, because the returned drawing is run after the references passed in may have
    // gone.
    return [word, sign](QPainter& painter) {
        painter.save();
        // Signs are drawn for a 24 by 24 area, so in a button 44 high an offset of 10 centres
        // them, and they end at x 30, just before the word at 32. The restore undoes this shift
        // and the sign's pen, brush and font.
        painter.translate(6, 10);
        sign(painter);
        painter.restore();
        QFont font = painter.font();
        font.setBold(true);
        font.setPixelSize(12);
        painter.setFont(font);
        painter.setPen(kInk);
        painter.drawText(QRectF(32, 0, 50, 44), Qt::AlignVCenter | Qt::AlignLeft, word);
    };
}

void tick(QPainter& painter) {
    painter.setPen(QPen(QColor(0x2e, 0x8b, 0x3e), 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(QPolygonF({QPointF(3, 12), QPointF(9, 19), QPointF(21, 5)}));
}

void cross(QPainter& painter) {
    painter.setPen(QPen(QColor(0xb8, 0x32, 0x2a), 3.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(5, 5), QPointF(19, 19));
    painter.drawLine(QPointF(19, 5), QPointF(5, 19));
}

}  // namespace

int main(int argc, char** argv) {
    // Must come before the application object, which picks its platform plugin when constructed.
    // Offscreen lets the tool run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    // Checked after construction because QGuiApplication removes the options it recognises from
    // argc and argv.
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_pictures FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    const QSize toolbar(24, 24);
    const QSize button(84, 44);
    // The chain stops at the first picture that fails; those already written stay in the folder.
    const bool written =
        save(folder, "Cut.bmp", toolbar, cut) && save(folder, "Copy.bmp", toolbar, copy) &&
        save(folder, "Paste.bmp", toolbar, paste) && save(folder, "Paint.bmp", toolbar, renew) &&
        save(folder, "Help.bmp", toolbar, help) &&
        save(folder, "Ok.bmp", button, labelled(QStringLiteral("OK"), tick)) &&
        save(folder, "Fechar.bmp", button, labelled(QStringLiteral("Fechar"), cross)) &&
        save(folder, "Ajuda.bmp", button, labelled(QStringLiteral("Ajuda"), help));
    return written ? 0 : 1;
}
