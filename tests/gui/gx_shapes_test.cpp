/*
 * Checks the drawing helpers for lines, boxes and pictures. They take a destination name and draw
 * on the recording surface of that name, which keeps the shapes and rectangles it receives for
 * comparison. Drawing settings such as fill and line width belong to the surface, so a helper that
 * changes them must put them back. GxFitAspect works on plain numbers and needs no surface.
 */
#include "report/gx_shapes.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "gui/recording_surface.h"
#include "platform/runtime_error.h"

namespace nuvrel {
namespace {

const QString kDestination = QStringLiteral("SHAPES");
// The lowest byte is red and the highest of the three is blue, the reverse of the usual RGB order.
constexpr quint32 kRed = 0x0000FF;
constexpr quint32 kBlue = 0xFF0000;

class GxShapesTest : public ::testing::Test {
protected:
    RecordingSurface surface_{kDestination};
    QTemporaryDir folder_;
};

TEST_F(GxShapesTest, DrawShapeDrawsALineAndKeepsTheSurfacesFillAndWidth) {
    surface_.setFillStyle(kFillTransparent);
    surface_.setFillColour(kBlue);
    surface_.setDrawWidth(1);
    // The fill, colour and width passed here differ from those set on the surface, so a setting
    // that was not restored would show in the last three checks.
    GxDrawShape(kDestination, 1000, 3, kFillSolid, kRed, 100, 200, 900, 400, kRed, false, false);
    ASSERT_EQ(surface_.shapes.size(), 1U);
    const auto& drawn = surface_.shapes[0];
    EXPECT_FALSE(drawn.isBox);
    // The offset of 1000 is added to the vertical coordinates only: 200 becomes 1200 and 400
    // becomes 1400.
    EXPECT_EQ(drawn.line, QLineF(100, 1200, 900, 1400));
    // The width of 3 pixels is recorded in twips, 15 to the pixel.
    EXPECT_EQ(drawn.style.penTwips, 45);
    EXPECT_EQ(drawn.style.line, QColor(255, 0, 0));
    EXPECT_EQ(surface_.fillStyle(), kFillTransparent);
    EXPECT_EQ(surface_.fillColour(), kBlue);
    EXPECT_EQ(surface_.drawWidth(), 1);
}

TEST_F(GxShapesTest, DrawShapeFillsABoxAsItsStyleSays) {
    struct Case {
        const char* name;
        short fillStyle;
        bool filled;
        bool expectFilled;
        QColor expectFill;
    };
    // A solid style fills with the fill colour. The filled flag fills with the line colour even
    // though the style is transparent.
    const Case cases[] = {
        {"solid fill colour", kFillSolid, false, true, QColor(0, 0, 255)},
        {"transparent", kFillTransparent, false, false, QColor()},
        {"filled in the line colour", kFillTransparent, true, true, QColor(255, 0, 0)},
    };
    for (const Case& shape : cases) {
        surface_.shapes.clear();
        // The corners are given in reverse, from (900, 400) to (100, 200). The box must still come
        // out with its top left at (100, 200) and a positive size of 800 by 200.
        GxDrawShape(kDestination, 0, 0, shape.fillStyle, kBlue, 900, 400, 100, 200, kRed, true,
                    shape.filled);
        ASSERT_EQ(surface_.shapes.size(), 1U) << shape.name;
        const auto& drawn = surface_.shapes[0];
        EXPECT_TRUE(drawn.isBox) << shape.name;
        EXPECT_EQ(drawn.box, QRectF(100, 200, 800, 200)) << shape.name;
        EXPECT_EQ(drawn.style.filled, shape.expectFilled) << shape.name;
        if (shape.expectFilled) {
            EXPECT_EQ(drawn.style.fill, shape.expectFill) << shape.name;
        }
    }
}

TEST_F(GxShapesTest, SaveDrawStateRestoresWhatWasSaved) {
    surface_.setFillColour(kRed);
    surface_.setFillStyle(kFillSolid);
    surface_.setDrawWidth(2);
    // Passing -1 saves the settings and 0 restores them. All three are changed in between, so a
    // restore that missed one would be noticed.
    GxSaveDrawState(-1, kDestination);
    surface_.setFillColour(kBlue);
    surface_.setFillStyle(kFillTransparent);
    surface_.setDrawWidth(5);
    GxSaveDrawState(0, kDestination);
    EXPECT_EQ(surface_.fillColour(), kRed);
    EXPECT_EQ(surface_.fillStyle(), kFillSolid);
    EXPECT_EQ(surface_.drawWidth(), 2);
}

TEST_F(GxShapesTest, DrawPictureLoadsTheSourcePictureAndPaintsItInTheBox) {
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::green);
    const QString file = folder_.filePath("logo.png");
    ASSERT_TRUE(image.save(file));
    GxDrawPicture(kDestination, 1000, 100, file, 200, 300, 1500, 750);
    ASSERT_EQ(surface_.pictures.size(), 1U);
    // The first offset moves the picture down and the second moves it right: 300 + 1000 gives the
    // top and 200 + 100 the left. Width and height are taken as given.
    EXPECT_EQ(surface_.pictures[0], QRectF(300, 1300, 1500, 750));
    EXPECT_EQ(surface_.sourcePicture().image.size(), QSize(20, 10));

    // A missing file paints the picture already loaded.
    GxDrawPicture(kDestination, 0, 0, folder_.filePath("missing.png"), 0, 0, 100, 100);
    // The second rectangle shows that a missing file is no error and does not clear the loaded
    // picture.
    EXPECT_EQ(surface_.pictures.size(), 2U);
}

TEST_F(GxShapesTest, DrawPictureOfAnUnreadableFileClearsThePictureAndDrawsNothing) {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::green);
    ASSERT_TRUE(image.save(folder_.filePath("logo.png")));
    GxDrawPicture(kDestination, 0, 0, folder_.filePath("logo.png"), 0, 0, 100, 100);
    QFile broken(folder_.filePath("broken.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    // Closing writes the bytes to disk, so the drawing call finds a file that exists but holds no
    // image.
    broken.close();
    GxDrawPicture(kDestination, 0, 0, broken.fileName(), 0, 0, 100, 100);
    // Still the one rectangle from the first call. Unlike a missing file, an unreadable one also
    // drops the picture loaded before.
    EXPECT_EQ(surface_.pictures.size(), 1U);
    EXPECT_TRUE(surface_.sourcePicture().image.isNull());
}

TEST(GxFitAspectTest, ShrinksTheHeightOrTheWidthToThePicturesProportions) {
    struct Case {
        const char* name;
        qint32 pictureWidth;
        qint32 pictureHeight;
        qint32 right;
        qint32 bottom;
    };
    // The box is 1000 by 1000. A picture of 200 by 100 needs a height of 1000 * 100 / 200 = 500,
    // so bottom is 50 + 500 = 550. One of 100 by 200 needs a width of 500, so right is 600.
    const Case cases[] = {
        {"a wide picture keeps the width", 200, 100, 1100, 550},
        {"a tall picture keeps the height", 100, 200, 600, 1050},
    };
    for (const Case& fit : cases) {
        qint32 left = 100;
        qint32 top = 50;
        qint32 right = 1100;
        qint32 bottom = 1050;
        // The box is passed by reference and shrunk in place. Its top left corner stays fixed, so
        // only right or bottom moves.
        GxFitAspect(left, top, right, bottom, fit.pictureWidth, fit.pictureHeight);
        EXPECT_EQ(left, 100) << fit.name;
        EXPECT_EQ(top, 50) << fit.name;
        EXPECT_EQ(right, fit.right) << fit.name;
        EXPECT_EQ(bottom, fit.bottom) << fit.name;
    }
}

TEST(GxFitAspectTest, APictureOfZeroSizeRaisesWhereItWouldBeDividedBy) {
    struct Case {
        const char* name;
        qint32 pictureWidth;
        qint32 pictureHeight;
        qint32 boxWidth;
        qint32 boxHeight;
        int error;  // 0: none, the box shrunk to a line
    };
    // Zero divided by zero raises error 6, and another number divided by zero raises error 11. In
    // the square box the height is 1000 * 0 / 100 = 0, which divides by the width and raises
    // nothing.
    const Case cases[] = {
        {"nothing by nothing", 0, 0, 1000, 1000, 6},
        {"no width, in a tall box", 0, 100, 1000, 2000, 11},
        {"no height, in a wide box", 100, 0, 2000, 1000, 11},
        {"no height, in a square box", 100, 0, 1000, 1000, 0},
    };
    for (const Case& fit : cases) {
        qint32 left = 0;
        qint32 top = 0;
        qint32 right = fit.boxWidth;
        qint32 bottom = fit.boxHeight;
        try {
            GxFitAspect(left, top, right, bottom, fit.pictureWidth, fit.pictureHeight);
            // Reached only when nothing was raised, so a case that expects an error fails here.
            EXPECT_EQ(fit.error, 0) << fit.name;
            EXPECT_EQ(bottom, top) << fit.name;
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.number(), fit.error) << fit.name;
        }
    }
}

}  // namespace
}  // namespace nuvrel
