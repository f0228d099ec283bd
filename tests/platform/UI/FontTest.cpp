#include <gtest/gtest.h>

#include "Platform/UI/Font.h"

using Platform::Font;

TEST(FontTest, WidthsGrowWithTextAndSizeAndLinesStack) {
    float one = Font::Measure("M", 40).x;
    EXPECT_GT(one, 10.0f);
    EXPECT_GT(Font::Measure("MM", 40).x, one * 1.5f);
    EXPECT_GT(Font::Measure("M", 80).x, one * 1.5f);

    Platform::Vector2 two = Font::Measure("Level\nLevel : 12", 40);
    EXPECT_FLOAT_EQ(two.y, 2 * Font::LineHeight(40));
    EXPECT_FLOAT_EQ(two.x, Font::Measure("Level : 12", 40).x);

    EXPECT_EQ(Font::Measure("", 40).x, 0.0f);
    EXPECT_FLOAT_EQ(Font::Measure("", 40).y, Font::LineHeight(40));
    EXPECT_EQ(Font::Measure("abc", 0).x, 0.0f);
}

TEST(FontTest, KnownWidthOfTheDejaVuFace) {
    // Pinned so that a different face (and so different layouts on desktop
    // and headless) shows up at once.
    EXPECT_NEAR(Font::Measure("Shop", 50).x, 127.0f, 1.0f);
}
