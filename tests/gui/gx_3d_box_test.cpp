/*
 * Draws boxes and rectangles on a small image and compares single pixels with the expected
 * colours. Boxes are given in twips and converted from pixel sizes first, so the pixel positions
 * hold at any screen resolution. Colours passed to the drawing functions are numbers with red in
 * the lowest byte.
 */
#include "report/gx_3d_box.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "window_base/screen_metrics.h"

namespace nuvrel {
namespace {

const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);
const QColor kGrey(128, 128, 128);
const QColor kLightGrey(192, 192, 192);
// A colour that no box uses, so a pixel still showing it was not drawn on.
const QColor kPaper(10, 20, 30);

struct Pixel {
    const char* where;
    int x;
    int y;
    QColor colour;
};

// A box at (2, 2) pixels, 20 wide and 10 high, on an image painted kPaper.
QImage drawnBox(bool sunken, bool fill) {
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(kPaper);
    const int twipsX = twipsPerPixel(nullptr, Qt::Horizontal);
    const int twipsY = twipsPerPixel(nullptr, Qt::Vertical);
    QPainter painter(&image);
    // The colour has red and green at full and no blue, which is the yellow (255, 255, 0) expected
    // of a filled box.
    GxDraw3DBox(painter, static_cast<short>(2 * twipsX), static_cast<short>(2 * twipsY),
                20 * twipsX, 10 * twipsY, fill, sunken, 0x00FFFF);
    return image;
}

void expectPixels(const QImage& image, std::initializer_list<Pixel> pixels) {
    for (const Pixel& pixel : pixels) {
        EXPECT_EQ(image.pixelColor(pixel.x, pixel.y), pixel.colour) << pixel.where;
    }
}

TEST(GxDraw3DBoxTest, SunkenIsDarkAboveAndLeftAndLightBelowAndRight) {
    // The box covers x 2 to 21 and y 2 to 11. The outer line runs on these limits and the inner
    // one a pixel inside, on 3 to 20 and 3 to 10.
    expectPixels(drawnBox(true, false), {
                                            {"outer top", 10, 2, kGrey},
                                            {"outer left", 2, 6, kGrey},
                                            {"outer bottom", 10, 11, kWhite},
                                            {"outer right", 21, 6, kWhite},
                                            {"inner top", 10, 3, kBlack},
                                            {"inner left", 3, 6, kBlack},
                                            {"inner bottom", 10, 10, kLightGrey},
                                            {"inner right", 20, 6, kLightGrey},
                                            {"inside, not filled", 10, 6, kPaper},
                                            {"outside", 22, 6, kPaper},
                                        });
}

TEST(GxDraw3DBoxTest, EtchedIsAGreyAndAWhiteLineAllRound) {
    // Two outlines a pixel apart: the grey one from (2, 2) to (20, 10), the white one from (3, 3)
    // to (21, 11). That is why grey lies inside white at the bottom and right.
    expectPixels(drawnBox(false, true), {
                                            {"outer top", 10, 2, kGrey},
                                            {"outer left", 2, 6, kGrey},
                                            {"grey inside the bottom", 10, 10, kGrey},
                                            {"grey inside the right", 20, 6, kGrey},
                                            {"inner top", 10, 3, kWhite},
                                            {"inner left", 3, 6, kWhite},
                                            {"bottom edge", 10, 11, kWhite},
                                            {"right edge", 21, 6, kWhite},
                                            {"inside, filled", 10, 6, QColor(255, 255, 0)},
                                            {"outside", 10, 12, kPaper},
                                        });
}

TEST(GxFillRectTest, FillsWithTheColourAndAnswersThePreviousBackground) {
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(kPaper);
    QPainter painter(&image);
    painter.setBackground(QColor(1, 2, 3));
    // The background (1, 2, 3) comes back as 0x030201, red lowest. The call also makes its own
    // colour the new background, which the next call then answers.
    EXPECT_EQ(GxFillRect(painter, 2, 2, 3, 3, 0x0000FF), 0x030201U);
    EXPECT_EQ(GxFillRect(painter, 0, 0, 1, 1, 0x00FF00), 0x0000FFU);
    painter.end();
    EXPECT_EQ(image.pixelColor(3, 3), QColor(255, 0, 0));
    // The rectangle starts at 2 and is 3 wide, so 4 is its last pixel and 5 the first one outside.
    EXPECT_EQ(image.pixelColor(5, 5), kPaper);
}

}  // namespace
}  // namespace nuvrel
