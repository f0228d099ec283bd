#include <gtest/gtest.h>

#include "Platform/Sdl/ScreenFit.h"

using Platform::Rect;
using Platform::Vector2;
using Platform::Vector2Int;
using Platform::Sdl::ScreenFit;

namespace {

const Vector2Int Phone{1080, 1920};

TEST(ScreenFit, ThePictureKeepsItsShapeWithBarsOnTheOtherSides) {
    const struct {
        Vector2Int output;
        Rect picture;
    } cases[] = {
        {{540, 960}, Rect(0, 0, 540, 960)}, // the default window: no bars
        {{1080, 1920}, Rect(0, 0, 1080, 1920)}, // high DPI doubles the pixels
        {{1000, 960}, Rect(230, 0, 540, 960)}, // wide: bars left and right
        {{540, 1200}, Rect(0, 120, 540, 960)}, // tall: bars above and below
        {{1920, 1080}, Rect(656, 0, 608, 1080)}, // a landscape display, full screen
        {{541, 961}, Rect(0, 0, 541, 961)}, // rounded, never past the output
        {{0, 0}, Rect()}, // minimised
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.output.x << " x " << c.output.y);
        EXPECT_EQ(ScreenFit(Phone, c.output).Picture(), c.picture);
    }
}

TEST(ScreenFit, OutputPixelsBecomeScreenPixelsFromTheBottomLeft) {
    const ScreenFit fit(Phone, {1000, 960}); // picture 540 x 960 at x 230
    EXPECT_EQ(fit.ToScreen({230, 960}), (Vector2{0, 0}));
    EXPECT_EQ(fit.ToScreen({770, 0}), (Vector2{1080, 1920}));
    EXPECT_EQ(fit.ToScreen({500, 480}), (Vector2{540, 960}));
    EXPECT_EQ(fit.ToScreen({230 + 270, 240}), (Vector2{540, 1440}));
    EXPECT_TRUE(fit.InPicture({230, 0}));
    EXPECT_FALSE(fit.InPicture({229.5f, 480})) << "the left bar";
    EXPECT_FALSE(fit.InPicture({770, 480})) << "the right bar";
    // Outside the picture still maps, for a touch dragged into the bars.
    EXPECT_EQ(fit.ToScreen({0, 480}), (Vector2{-460, 960}));
    EXPECT_EQ(fit.Scale(), (Vector2{0.5f, 0.5f}));

    const ScreenFit none(Phone, {0, 0});
    EXPECT_FALSE(none.InPicture({0, 0}));
    EXPECT_EQ(none.ToScreen({10, 10}), (Vector2{0, 0}));
}

} // namespace
