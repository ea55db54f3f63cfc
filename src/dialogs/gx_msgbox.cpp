/*
 * Asks a question with two buttons in a grey box and returns which one was pressed. Clicks, Esc
 * and the close button all end in CM1_Click, which records the button's index as the tag and ends
 * exec; GxTwoButtonMessage then reads the tag. Message and captions are set before exec, so the
 * box is laid out with them when it is placed.
 */
#include "dialogs/gx_msgbox.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "window_base/screen_metrics.h"

namespace nuvrel {

namespace {

constexpr int kWidthTwips = 3510;
constexpr int kHeightTwips = 960;
constexpr int kBottomMarginTwips = 500;
// These index CM1 and are also the digits written to the tag, so changing them changes the
// callers' answers.
constexpr int kLeft = 1;
constexpr int kRight = 0;

}  // namespace

GX_MsgBox::GX_MsgBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      M(new QLabel(this)),
      CM1{new QPushButton(this), new QPushButton(this)} {
    setObjectName(QStringLiteral("GX_MsgBox"));
    setModal(true);
    setWindowTitle(QApplication::applicationDisplayName());
    M->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    M->setWordWrap(true);
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(grey);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CM1[kLeft]);
    buttons->addWidget(CM1[kRight]);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(M, 1);
    layout->addLayout(buttons);
    CM1[kLeft]->setDefault(true);
    CM1[kLeft]->setAutoDefault(true);
    for (int index : {kLeft, kRight}) {
        connect(CM1[index], &QPushButton::clicked, this, [this, index] { CM1_Click(index); });
    }
    setMinimumSize(twipsToPixels(kWidthTwips, this, Qt::Horizontal),
                   twipsToPixels(kHeightTwips, this, Qt::Vertical));
}

void GX_MsgBox::setMessage(const QString& text) {
    M->setText(text);
}

void GX_MsgBox::setCaptions(const QString& left, const QString& right) {
    CM1[kLeft]->setText(left);
    CM1[kRight]->setText(right);
}

void GX_MsgBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    placeAtBottomCentre();
}

// Esc and the window's close button are the right-hand button.
void GX_MsgBox::reject() {
    CM1_Click(kRight);
}

void GX_MsgBox::CM1_Click(int index) {
    tag_ = QString::number(index);
    hide();
    setResult(index == kLeft ? QDialog::Accepted : QDialog::Rejected);
    // Calls the base class directly, since reject() is overridden to come back to this method.
    QDialog::done(result());
}

void GX_MsgBox::placeAtBottomCentre() {
    const QScreen* shownOn = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    if (shownOn == nullptr) {
        return;
    }
    const QRect area = shownOn->geometry();
    const QRect outer = frameGeometry();
    const int bottomMargin = twipsToPixels(kBottomMarginTwips, this, Qt::Vertical);
    // QRect::bottom() is the last row inside, hence the 1. On a 1920 by 1080 screen at 96 dpi the
    // margin is 33 pixels, so an outer size of 300 by 120 goes to 810, 927.
    move(area.left() + (area.width() - outer.width()) / 2,
         area.bottom() + 1 - bottomMargin - outer.height());
}

int GxTwoButtonMessage(const QString& message, const QString& leftCaption,
                       const QString& rightCaption) {
    GX_MsgBox box(QApplication::activeWindow());
    box.setMessage(message);
    box.setCaptions(leftCaption, rightCaption);
    box.exec();
    // Any other tag, an empty one included, counts as the right-hand button.
    return box.tag() == QLatin1String("1") ? 1 : 0;
}

}  // namespace nuvrel
