/*
 * Checks the simulated screen's defaults, how its safe area follows the resolution, and that
 * negative values are refused. Screen is static state shared by the tests, so the fixture resets
 * it before each one; otherwise a resolution set in one test would break the defaults expected in
 * another.
 */
#include <gtest/gtest.h>

#include "Platform/Core/Errors.h"
#include "Platform/Services/Screen.h"

using Platform::Rect;
using Platform::Screen;
using Platform::ScreenMetrics;
using Platform::ScreenOrientation;

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::ResetForTests(); }
};

TEST_F(ScreenTest, StartsAsAPortraitPhone) {
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::Height(), 1920);
    EXPECT_EQ(Screen::Dpi(), 420.0f);
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::Portrait);
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 1080, 1920));
    EXPECT_TRUE(Screen::IsMobilePlatform());
}

TEST_F(ScreenTest, NewResolutionResetsTheSafeAreaToTheWholeScreen) {
    Screen::SetSafeArea(Rect(0, 60, 1080, 1800));
    // The old area is 1800 high and could not fit a screen 1080 high, so it is not carried over.
    Screen::SetResolution(1920, 1080);
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 1920, 1080));
    Screen::SetSafeArea(Rect(80, 0, 1760, 1080));
    EXPECT_EQ(Screen::SafeArea(), Rect(80, 0, 1760, 1080));
}

TEST_F(ScreenTest, BadValuesAreRejectedWithoutChange) {
    EXPECT_THROW(Screen::SetResolution(-1, 100), Platform::ArgumentError);
    EXPECT_THROW(Screen::SetDpi(-3), Platform::ArgumentError);
    ScreenMetrics m;
    m.width = 5;
    m.dpi = -1;
    // The width alone would be acceptable; it must still be 1080 below, so metrics are taken as a
    // whole or not at all.
    EXPECT_THROW(Screen::SetMetrics(m), Platform::ArgumentError);
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::Dpi(), 420.0f);
    Screen::SetDpi(0); // a device that does not know its dpi
    EXPECT_EQ(Screen::Dpi(), 0.0f);
}
