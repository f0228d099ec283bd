#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Platform/Core/Errors.h"
#include "Platform/Headless/Headless.h"
#include "Platform/Sdl/TtfTextMeasurer.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/TextMeasurer.h"
#include "platform/UI/UIKit.h"

using namespace Platform;
using ::testing::HasSubstr;

namespace {

class FontTest : public TestScene::SceneTest {};

TEST_F(FontTest, WidthsGrowWithTextAndSizeAndLinesStack) {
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

TEST_F(FontTest, KnownWidthOfTheDejaVuFace) {
    // Pinned so that a different face (and so different layouts on desktop
    // and headless) shows up at once.
    EXPECT_NEAR(Font::Measure("Shop", 50).x, 127.0f, 1.0f);
}

TEST_F(FontTest, TheFontFileComesFromTheOptions) {
    const float width = Font::Measure("Shop", 50).x;
    Headless::Options named;
    named.fontFile = Sdl::TtfTextMeasurer::FindSystemFont("DejaVu Sans");
    Headless::Boot(named);
    EXPECT_EQ(Font::Measure("Shop", 50).x, width);

    Headless::Options missing;
    missing.fontFile = assets.Root() + "/Fonts/Missing.ttf";
    EXPECT_THAT([&] { Headless::Boot(missing); },
                ::testing::ThrowsMessage<IOError>(HasSubstr(assets.Root() + "/Fonts/Missing.ttf")));
    EXPECT_EQ(Font::Measure("Shop", 50).x, width) << "a failed boot changes nothing";

    assets.Write("Fonts/Broken.ttf", "not a font");
    Headless::Options broken;
    broken.fontFile = assets.Root() + "/Fonts/Broken.ttf";
    Headless::Boot(broken);
    EXPECT_THAT([] { Font::Measure("Shop", 50); },
                ::testing::ThrowsMessage<IOError>(HasSubstr(assets.Root() + "/Fonts/Broken.ttf")));
}

TEST_F(FontTest, NoFamilyOtherThanTheOneAskedForIsTakenFromTheSystem) {
    EXPECT_THAT([] { Sdl::TtfTextMeasurer::FindSystemFont("No Such Family Anywhere"); },
                ::testing::ThrowsMessage<IOError>(HasSubstr("\"No Such Family Anywhere\"")));
}

// Each byte is half the pixel size wide; a line is the size plus 2 high.
class HalfWidthMeasurer : public TextMeasurer {
public:
    float LineHeight(int pixelSize) override { return static_cast<float>(pixelSize + 2); }
    float LineWidth(std::string_view line, int pixelSize) override {
        return static_cast<float>(line.size()) * static_cast<float>(pixelSize) / 2.0f;
    }
};

TEST_F(FontTest, TheUIMeasuresWithWhateverMeasurerIsInstalled) {
    TextMeasurer::Install(std::make_unique<HalfWidthMeasurer>());
    EXPECT_EQ(Font::Measure("ab\nabcd", 20), (Vector2{40, 44}));
    EXPECT_EQ(Font::Measure("abcd", 19.6f), (Vector2{40, 22})) << "sizes are whole pixels";

    SceneObject& canvas = UIKit::MakeCanvas();
    SceneObject& label = UIKit::MakeBox(canvas, "Label", {200, 100});
    auto& text = label.AddComponent<Text>();
    text.SetText("Level\n12");
    text.SetFontSize(10);
    text.SetAlignment(TextAlignment::TopLeft);
    EXPECT_EQ(text.PreferredWidth(), 25.0f);
    EXPECT_EQ(text.PreferredHeight(), 24.0f);
    EXPECT_EQ(text.TextBounds(), Rect(-100, 26, 25, 24));
}

TEST_F(FontTest, WithoutAMeasurerTextIsAnErrorThatSaysSo) {
    TextMeasurer::Install(nullptr);
    EXPECT_THAT([] { Font::Measure("abc", 20); }, ::testing::ThrowsMessage<Error>(HasSubstr("No text measurer")));
    EXPECT_EQ(Font::Measure("abc", 0), Vector2{}) << "a text of no size needs no measurer";
}

} // namespace
