#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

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

    // The second line is the longer one, so it alone must set the width, while the height counts
    // both lines.
    Platform::Vector2 two = Font::Measure("Level\nLevel : 12", 40);
    EXPECT_FLOAT_EQ(two.y, 2 * Font::LineHeight(40));
    EXPECT_FLOAT_EQ(two.x, Font::Measure("Level : 12", 40).x);

    EXPECT_EQ(Font::Measure("", 40).x, 0.0f);
    // An empty text still counts as one line high, although it has no width.
    EXPECT_FLOAT_EQ(Font::Measure("", 40).y, Font::LineHeight(40));
    EXPECT_EQ(Font::Measure("abc", 0).x, 0.0f);
}

TEST_F(FontTest, KnownWidthOfTheDejaVuFace) {
    // Pinned so that a different face (and so different layouts on desktop
    // and headless) shows up at once.
    EXPECT_NEAR(Font::Measure("Shop", 50).x, 127.0f, 1.0f);
}

TEST_F(FontTest, TheFontFileComesFromTheOptions) {
    // Measured before any new boot, as the reference that the later boots are compared with.
    const float width = Font::Measure("Shop", 50).x;
    Headless::Options named;
    named.fontFile = Sdl::TtfTextMeasurer::FindSystemFont("DejaVu Sans");
    Headless::Boot(named);
    EXPECT_EQ(Font::Measure("Shop", 50).x, width);

    Headless::Options missing;
    missing.fontFile = assets.Root() + "/Fonts/Missing.ttf";
    // A font file that does not exist is reported by Boot itself, and the message must carry the
    // full path.
    EXPECT_THAT([&] { Headless::Boot(missing); },
                ::testing::ThrowsMessage<IOError>(HasSubstr(assets.Root() + "/Fonts/Missing.ttf")));
    EXPECT_EQ(Font::Measure("Shop", 50).x, width) << "a failed boot changes nothing";

    // This file exists, so Boot accepts it. Its content is only found to be unusable when the
    // first measurement needs the font, which is why the exception is expected from Measure and
    // not from Boot.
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
    // The longer line has 4 bytes at 10 each, which gives 40, and two lines of 20 + 2 give 44.
    EXPECT_EQ(Font::Measure("ab\nabcd", 20), (Vector2{40, 44}));
    // 19.6 is rounded to 20 before the measurer sees it. Cutting it down to 19 would give 38 by 21
    // instead.
    EXPECT_EQ(Font::Measure("abcd", 19.6f), (Vector2{40, 22})) << "sizes are whole pixels";

    SceneObject& canvas = UIKit::MakeCanvas();
    SceneObject& label = UIKit::MakeBox(canvas, "Label", {200, 100});
    auto& text = label.AddComponent<Text>();
    text.SetText("Level\n12");
    text.SetFontSize(10);
    text.SetAlignment(TextAlignment::TopLeft);
    EXPECT_EQ(text.PreferredWidth(), 25.0f);
    EXPECT_EQ(text.PreferredHeight(), 24.0f);
    // Bounds are relative to the box's pivot at its centre: the left edge is at -100 and the top
    // at 50, so a 24-high text starts at y 26.
    EXPECT_EQ(text.TextBounds(), Rect(-100, 26, 25, 24));
}

struct WrapCase {
    const char* text;
    float width; // at size 20 each byte is 10 wide
    std::vector<std::string> lines;
};

TEST_F(FontTest, WrappingBreaksAtSpacesWhereALineWouldGrowTooWide) {
    TextMeasurer::Install(std::make_unique<HalfWidthMeasurer>());
    // A line that fits exactly stays whole: "aaaa bbbb" is 90 wide in a width of 90. Spaces vanish
    // only where a break falls, so double and trailing spaces elsewhere survive. A word too long
    // for a line is cut, but never inside a UTF-8 character: each two-byte character is 20 wide
    // here, so a width of 50 takes two of them. Even a width of 0 puts one character on each line.
    const WrapCase cases[] = {
        {"", 100, {""}},
        {"hello world", 100, {"hello", "world"}},
        {"hi there you", 100, {"hi there", "you"}},
        {"aaaa bbbb cccc", 90, {"aaaa bbbb", "cccc"}},
        {"one  two", 100, {"one  two"}},
        {"abcdefghij   k", 100, {"abcdefghij", "k"}},
        {"word   ", 100, {"word   "}},
        {"a\n\nb c", 30, {"a", "", "b c"}},
        {"abcdefghijklmno", 100, {"abcdefghij", "klmno"}},
        {"go abcdefghijklmno", 100, {"go", "abcdefghij", "klmno"}},
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 50, {"\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9", "\xC3\xA9"}},
        {"ab", 0, {"a", "b"}},
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Font::Wrap(c.text, 20, c.width), c.lines);
    }
}

TEST_F(FontTest, AWrappedTextReportsTheBoundsOfItsLines) {
    SceneObject& canvas = UIKit::MakeCanvas();
    SceneObject& label = UIKit::MakeBox(canvas, "Label", {600, 400});
    auto& text = label.AddComponent<Text>();
    const std::string description = "Tap a stickman and it jumps straight into the pipe of its own colour.";
    text.SetText(description);
    text.SetFontSize(40);
    text.SetAlignment(TextAlignment::Top);
    const float lineHeight = Font::LineHeight(40);
    ASSERT_GT(text.PreferredWidth(), 600.0f) << "the sentence is wider than its box";
    EXPECT_EQ(text.Lines().size(), 1u) << "no wrapping unless asked";
    EXPECT_FLOAT_EQ(text.TextBounds().width, text.PreferredWidth());

    text.SetWordWrap(true);
    const std::vector<std::string>& lines = text.Lines();
    ASSERT_GE(lines.size(), 2u);
    std::string joined;
    float widest = 0;
    for (const std::string& line : lines) {
        EXPECT_LE(Font::Measure(line, 40).x, 600.0f) << line;
        widest = std::max(widest, Font::Measure(line, 40).x);
        // The sentence has single spaces only, so putting one back at each break must restore it
        // exactly. A lost or repeated character would show up here.
        joined += (joined.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(joined, description) << "only the spaces at the breaks go";
    const Rect bounds = text.TextBounds();
    EXPECT_FLOAT_EQ(bounds.height, lineHeight * static_cast<float>(lines.size()));
    EXPECT_FLOAT_EQ(bounds.width, widest);
    // The box is 400 high with its pivot in the middle, so its top edge is at 200.
    EXPECT_FLOAT_EQ(bounds.yMax(), 200.0f) << "placed from the top of the box";
    EXPECT_FLOAT_EQ(text.PreferredWidth(), Font::Measure(description, 40).x) << "the preferred size stays unwrapped";

    // At 2000 wide the whole sentence fits, and the lines must be worked out again although
    // neither the text nor its settings changed.
    UIKit::RectOf(label).SetSizeDelta({2000, 400});
    EXPECT_EQ(text.Lines().size(), 1u) << "the lines follow the box's width";
    // Unlike Font::Measure, which gives an empty string the height of one line, an empty Text has
    // bounds without any height.
    text.SetText("");
    EXPECT_EQ(text.TextBounds().width, 0.0f);
    EXPECT_EQ(text.TextBounds().height, 0.0f);
}

TEST_F(FontTest, WithoutAMeasurerTextIsAnErrorThatSaysSo) {
    TextMeasurer::Install(nullptr);
    EXPECT_THAT([] { Font::Measure("abc", 20); }, ::testing::ThrowsMessage<Error>(HasSubstr("No text measurer")));
    EXPECT_EQ(Font::Measure("abc", 0), Vector2{}) << "a text of no size needs no measurer";
}

} // namespace
