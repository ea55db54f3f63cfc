/*
 * Checks how a font request reaches a drawing surface. GxSetFont is given a destination name,
 * compares the request with the cache behind gxDrawState and sets on the surface what differs.
 * That cache lives outside the fixture, so SetUp fills it from the fresh surface before a test
 * makes its own requests. The last test needs no surface and calls GxRealFontFace directly.
 */
#include "report/gx_font.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>

#include "gui/recording_surface.h"
#include "report/gx_draw_state.h"

namespace nuvrel {
namespace {

const QString kDestination = QStringLiteral("FONTS");

class GxSetFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QStringList families = QFontDatabase::families();
        ASSERT_FALSE(families.isEmpty());
        installed_ = families.front();
        QString name;
        float size = 0;
        bool bold = false;
        bool italic = false;
        // With true, the call reads the surface into the cache. Without it, values left by an
        // earlier test could make a later request look already met, and nothing would be set.
        GxSetFont(kDestination, true, name, size, bold, italic, false, false, 0, 0, 0);
    }

    // Sets the font with the other properties as in the cache.
    void setFont(QString& name, float& size, bool& bold, bool& italic) {
        GxSetFont(kDestination, false, name, size, bold, italic, false, false, 0x0000FF, 0,
                  kFillTransparent);
    }

    RecordingSurface surface_{kDestination};
    QString installed_;
};

TEST_F(GxSetFontTest, InitialiseFillsTheCacheFromTheDestination) {
    surface_.setFontSize(14);
    surface_.setFontBold(true);
    surface_.setForeColour(0x123456);
    QString name;
    float size = 0;
    bool bold = false;
    bool italic = false;
    // The arguments are empty or zero, so the values checked below can have come only from the
    // surface.
    GxSetFont(kDestination, true, name, size, bold, italic, false, false, 0, 0, 0);
    const GxDrawState& cache = gxDrawState();
    EXPECT_EQ(cache.fontName, surface_.fontName());
    EXPECT_EQ(cache.fontSize, 14.0F);
    EXPECT_TRUE(cache.bold);
    EXPECT_EQ(cache.textColour, 0x123456U);
}

TEST_F(GxSetFontTest, SetsTheFontAndLeavesPropertiesTheCacheSaysAreSet) {
    // The request is in upper case, yet the surface must end up with the family's installed
    // spelling.
    QString name = installed_.toUpper();
    float size = 12;
    bool bold = true;
    bool italic = false;
    setFont(name, size, bold, italic);
    EXPECT_EQ(surface_.fontName(), installed_);
    EXPECT_EQ(surface_.fontSize(), 12.0F);
    EXPECT_TRUE(surface_.fontBold());
    EXPECT_EQ(surface_.foreColour(), 0x0000FFU);

    // Changed behind the cache's back: the same request sets nothing again.
    surface_.setFontBold(false);
    setFont(name, size, bold, italic);
    EXPECT_FALSE(surface_.fontBold());

    // A style that differs from the cache is set.
    italic = true;
    setFont(name, size, bold, italic);
    EXPECT_TRUE(surface_.fontItalic());
}

TEST_F(GxSetFontTest, AFaceTheMachineLacksBecomesTheFaceReallyUsed) {
    QString name = QStringLiteral("Nuvrel Missing Face");
    float size = 11;
    bool bold = false;
    bool italic = false;
    setFont(name, size, bold, italic);
    // The name is passed by reference and comes back as the substitute that QFontInfo reports.
    EXPECT_NE(name, QStringLiteral("Nuvrel Missing Face"));
    EXPECT_EQ(name, QFontInfo(QFont(QStringLiteral("Nuvrel Missing Face"))).family());
    // Case is ignored for the surface, but the cache must hold exactly the name that was returned.
    EXPECT_EQ(surface_.fontName().toLower(), name.toLower());
    EXPECT_EQ(gxDrawState().fontName, name);
}

TEST(GxRealFontFaceTest, AnswersTheFaceAndStylesTheDeviceUses) {
    GxFontRecord font{QStringLiteral("Nuvrel Missing Face"), 10, true, true, false};
    // No device is given. The record is changed in place: its name becomes an installed family,
    // its styles stay as asked.
    GxRealFontFace(nullptr, font);
    EXPECT_TRUE(QFontDatabase::families().contains(font.name)) << font.name.toStdString();
    EXPECT_TRUE(font.bold);
    EXPECT_TRUE(font.italic);
    EXPECT_FALSE(font.underline);
}

}  // namespace
}  // namespace nuvrel
