/*
 * Builds small UI scenes on a 1080 x 1920 screen, draws them into memory and checks the colours of
 * chosen pixels, with y counted from the bottom. Boxes are placed by an offset from their parent's
 * centre, which for a canvas is (540, 960), so the coordinates of a probe follow from an offset
 * and a size. The fixture makes images and labels, Draw renders them and At reads the result, so a
 * change to the scene shows in At after another Draw. Blend works out the colour expected where
 * something translucent lies over something else, while the label tests scan an area for ink.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Headless/Headless.h"
#include "Platform/Headless/HeadlessInput.h"
#include "Platform/Sdl/FrameRenderer.h"
#include "Platform/Sdl/WorldRenderer.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectMask.h"
#include "Platform/UI/Sprite.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/Texture2D.h"
#include "platform/Sdl/DrawingTest.h"
#include "platform/UI/UIKit.h"

using namespace Platform;
using UIKit::MakeBox;
using UIKit::MakeCanvas;
using UIKit::RectOf;

namespace {

using DrawingTest::Near;

// Draws the UI the test builds the way the window does, into memory.
class UiDrawing : public DrawingTest::Drawing {
protected:
    Image& MakeImage(SceneObject& parent, const std::string& name, Vector2 size, Vector2 at, Color color);
    // Calls ink(x, y, colour) for every other pixel around the screen's middle
    // that shows something over the background.
    template <class Ink>
    void ForEachInkedPixel(Ink ink) const;
    // A label in a box of `size` at the screen's centre, drawn once `style` has set it up.
    Text& DrawLabel(Vector2 size, const std::string& content, float fontSize, const std::function<void(Text&)>& style);
    // Where a label in a box at the screen's centre draws: its text bounds on
    // the screen, with a margin of 2 pixels.
    static Rect InkAreaOf(const Text& text) {
        // TextBounds is relative to the box's centre, so adding (540, 960) holds for a box that
        // sits there unturned and unscaled. Moving the corner by 2 and growing the size by 4
        // leaves the margin on all four sides.
        const Rect bounds = text.TextBounds();
        return Rect(540 + bounds.x - 2, 960 + bounds.y - 2, bounds.width + 4, bounds.height + 4);
    }
};

const Color32 Background = Color32::From(Sdl::WorldRenderer::DefaultBackground);

// The image is centred `at` away from the parent's centre: a width of 400 at {200, 0} on a canvas
// covers x from 540 + 200 - 200 = 540 to 940. Without a sprite the colour fills the rectangle;
// with one it tints the sprite, so sprite tests pass white to see the texture's own colours.
Image& UiDrawing::MakeImage(SceneObject& parent, const std::string& name, Vector2 size, Vector2 at, Color color) {
    auto& image = MakeBox(parent, name, size, at).AddComponent<Image>();
    image.SetColor(color);
    return image;
}

template <class Ink>
void UiDrawing::ForEachInkedPixel(Ink ink) const {
    // Stepping by 2 both ways looks at one pixel in four, 440 x 360 = 158400 samples, so the
    // counts that tests compare are samples and not pixels. Ink outside this area goes unseen, so
    // a label's box has to fit inside it.
    for (int y = 600; y < 1320; y += 2)
        for (int x = 100; x < 980; x += 2)
            if (const Color32 c = At(x, y); !Near(c, Background, 8)) ink(x, y, c);
}

Text& UiDrawing::DrawLabel(Vector2 size, const std::string& content, float fontSize,
                           const std::function<void(Text&)>& style) {
    // Each call makes a canvas of its own, and the Text returned belongs to the scene. `style`
    // runs after the text and size are set and before the drawing, so it may override either and
    // still be seen.
    auto& text = MakeBox(MakeCanvas(), "Label", size, {0, 0}).AddComponent<Text>();
    text.SetText(content);
    text.SetFontSize(fontSize);
    style(text);
    Draw();
    return text;
}

// Mixes each channel by `alpha` and ignores the alpha stored in `over`. Half blue over red gives
// 255 * 0.5 = 127.5 for both red and blue, which lround takes up to 128. The result is opaque, as
// the screen behind is.
Color32 Blend(Color32 over, float alpha, Color32 under) {
    auto mix = [&](std::uint8_t a, std::uint8_t b) {
        return static_cast<std::uint8_t>(std::lround(a * alpha + b * (1 - alpha)));
    };
    return Color32(mix(over.r, under.r), mix(over.g, under.g), mix(over.b, under.b), 255);
}

// A 2 x 2 texture: red bottom-left, green bottom-right, blue top-left, white top-right.
std::shared_ptr<Texture2D> Quadrants() {
    auto t = Texture2D::Create(2, 2);
    t->SetPixel(0, 0, Color(1, 0, 0));
    t->SetPixel(1, 0, Color(0, 1, 0));
    t->SetPixel(0, 1, Color(0, 0, 1));
    t->SetPixel(1, 1, Color(1, 1, 1));
    // Pixels that are set reach the drawing once they are applied, so this must come after the
    // last SetPixel.
    t->Apply();
    return t;
}

const Color32 Red(255, 0, 0, 255), Green(0, 255, 0, 255), Blue(0, 0, 255, 255), White(255, 255, 255, 255);

// The canvases are made in the order 0, 5, -1 and must be drawn as -1, 0, 5. If the order of
// making decided, Hidden would cover Green at x 190 to 290 and the last check would see white.
// Within one canvas the later image goes on top: Glass overlaps Red from 540 to 740, so 640 shows
// the mix and 850 shows Glass over the background.
TEST_F(UiDrawing, ImagesBlendTheirColourOverWhatIsBehindThemAndLaterCanvasesSortByOrder) {
    SceneObject& canvas = MakeCanvas("Back", 0);
    MakeImage(canvas, "Red", {400, 400}, {0, 0}, Color(1, 0, 0)); // 340..740 x 760..1160
    MakeImage(canvas, "Glass", {400, 400}, {200, 0}, Color(0, 0, 1, 0.5f)); // 540..940
    SceneObject& front = MakeCanvas("Front", 5);
    MakeImage(front, "Green", {100, 100}, {-300, 0}, Color(0, 1, 0)); // 190..290: beside red
    SceneObject& under = MakeCanvas("Under", -1); // made last, drawn first
    MakeImage(under, "Cover", {1080, 1920}, {0, 0}, Color(0, 0, 0, 0)); // clear: shows nothing
    MakeImage(under, "Hidden", {100, 100}, {-300, 0}, Color(1, 1, 1)); // beneath green
    Draw();

    EXPECT_TRUE(Near(At(400, 960), Red));
    EXPECT_TRUE(Near(At(640, 960), Blend(Blue, 0.5f, Red)));
    EXPECT_TRUE(Near(At(850, 960), Blend(Blue, 0.5f, Background)));
    EXPECT_TRUE(Near(At(100, 960), Background));
    EXPECT_TRUE(Near(At(240, 960), Green)) << "the canvas of the higher order is on top";
}

// The probes on Whole lie 50 pixels in from its corners, while each texel is stretched over 200
// pixels, so they stay well away from the borders between colours. Cut and Tinted take the texel
// at (1, 1), which is white: any other colour at 790 would mean that the rectangle was ignored or
// counted from the wrong corner.
TEST_F(UiDrawing, ASpriteShowsItsRectangleOfTheTextureTheRightWayUp) {
    SceneObject& canvas = MakeCanvas();
    auto texture = Quadrants();
    Image& whole = MakeImage(canvas, "Whole", {400, 400}, {-250, 0}, Color::white()); // 90..490
    whole.SetSprite(Sprite::Create(texture, Rect(0, 0, 2, 2), {0.5f, 0.5f}));
    Image& cut = MakeImage(canvas, "Cut", {200, 200}, {250, 0}, Color(1, 1, 1, 1)); // 690..890
    cut.SetSprite(Sprite::Create(texture, Rect(1, 1, 1, 1), {0, 0}));
    Image& tinted = MakeImage(canvas, "Tinted", {200, 200}, {250, 400}, Color(1, 0, 0, 1));
    tinted.SetSprite(Sprite::Create(texture, Rect(1, 1, 1, 1), {0, 0}));
    Draw();

    EXPECT_TRUE(Near(At(140, 810), Red)) << "bottom-left";
    EXPECT_TRUE(Near(At(440, 810), Green)) << "bottom-right";
    EXPECT_TRUE(Near(At(140, 1110), Blue)) << "top-left";
    EXPECT_TRUE(Near(At(440, 1110), White)) << "top-right";
    EXPECT_TRUE(Near(At(790, 960), White)) << "only the sprite's own pixel";
    EXPECT_TRUE(Near(At(790, 1360), Red)) << "the colour tints the sprite";
}

TEST_F(UiDrawing, AFilledImageShowsOnlyItsFilledPartOfRectangleAndSprite) {
    SceneObject& canvas = MakeCanvas();
    Image& across = MakeImage(canvas, "Across", {400, 100}, {0, 400}, Color(1, 0, 0)); // 340..740 x 1310..1410
    across.SetImageType(Image::ImageType::Filled);
    across.SetFillMethod(Image::FillMethod::Horizontal);
    // A quarter of 400 is 100 pixels from the left edge, so the red runs from 340 to 440. The
    // probes at 400 and 460 stand on either side of that end.
    across.SetFillAmount(0.25f);
    Image& up = MakeImage(canvas, "Up", {400, 400}, {0, -300}, Color::white()); // 460..860 high
    up.SetSprite(Sprite::Create(Quadrants(), Rect(0, 0, 2, 2), {0.5f, 0.5f}));
    up.SetImageType(Image::ImageType::Filled);
    up.SetFillMethod(Image::FillMethod::Vertical);
    // Half of 460..860 leaves 460..660, and the sprite has to be halved with it. Were the whole
    // sprite squeezed into that part, its blue upper row would begin at 560, and the probe at
    // (400, 640) would find blue instead of red.
    up.SetFillAmount(0.5f);
    Image& empty = MakeImage(canvas, "Empty", {400, 100}, {0, 0}, Color(0, 1, 0));
    empty.SetImageType(Image::ImageType::Filled);
    empty.SetFillAmount(0.0f);
    Draw();

    EXPECT_TRUE(Near(At(400, 1360), Red));
    EXPECT_TRUE(Near(At(460, 1360), Background)) << "past a quarter";
    EXPECT_TRUE(Near(At(400, 500), Red)) << "the lower half of the rectangle shows the lower half of the sprite";
    EXPECT_TRUE(Near(At(700, 500), Green));
    EXPECT_TRUE(Near(At(400, 640), Red)) << "stretched, not cut";
    EXPECT_TRUE(Near(At(400, 720), Background)) << "the upper half is not drawn";
    EXPECT_TRUE(Near(At(540, 960), Background)) << "filled 0: nothing";
}

TEST_F(UiDrawing, RotationAndScaleComeFromTheWholeTransform) {
    SceneObject& canvas = MakeCanvas();
    Image& turned = MakeImage(canvas, "Turned", {400, 100}, {-300, 0}, Color(1, 0, 0)); // centre (240, 960)
    // A quarter turn makes the 400 x 100 box cover 190..290 x 760..1160. The point (400, 960) lay
    // inside the unturned box, so background there shows that the box really turned.
    turned.GetTransform().SetLocalEulerAngles(Vector3(0, 0, 90));
    Image& wide = MakeImage(canvas, "Wide", {100, 100}, {200, 400}, Color(0, 1, 0)); // centre (740, 1360)
    // The box grows about its own centre: 100 * 3 = 300 pixels, from 590 to 890. The probes at 610
    // and 870 lie 20 pixels inside each end and outside the unscaled 690..790.
    wide.GetTransform().SetLocalScale(Vector3(3, 1, 1));
    Image& flat = MakeImage(canvas, "Flat", {200, 200}, {200, -400}, Color(0, 0, 1));
    // With a y scale of 0 the rectangle has no height, so even its centre (740, 560) must stay
    // background.
    flat.GetTransform().SetLocalScale(Vector3(1, 0, 1));
    Image& sprite = MakeImage(canvas, "TurnedSprite", {200, 200}, {-200, -400}, Color::white()); // (340, 560)
    sprite.SetSprite(Sprite::Create(Quadrants(), Rect(0, 0, 2, 2), {0.5f, 0.5f}));
    // A turn to the left takes an offset (x, y) to (-y, x). The red texel's probe at (-50, -50)
    // from the centre goes to (50, -50), which is (390, 510) on the screen.
    sprite.GetTransform().SetLocalEulerAngles(Vector3(0, 0, 90)); // a quarter turn to the left
    Draw();

    EXPECT_TRUE(Near(At(240, 1140), Red)) << "standing up";
    EXPECT_TRUE(Near(At(400, 960), Background)) << "no longer lying";
    EXPECT_TRUE(Near(At(610, 1360), Green)) << "three times as wide";
    EXPECT_TRUE(Near(At(870, 1360), Green));
    EXPECT_TRUE(Near(At(740, 560), Background)) << "a scale of 0 draws nothing";
    EXPECT_TRUE(Near(At(390, 510), Red)) << "the sprite's bottom-left went to the bottom-right";
    EXPECT_TRUE(Near(At(390, 610), Green));
    EXPECT_TRUE(Near(At(290, 510), Blue));
    EXPECT_TRUE(Near(At(290, 610), White));
}

TEST_F(UiDrawing, TextIsDrawnInItsColourInsideItsBounds) {
    const Text& text = DrawLabel({800, 200}, "Level : 12\nWWWW", 60, [](Text& t) {
        t.SetColor(Color(1, 0.8f, 0.1f));
        t.SetAlignment(TextAlignment::Left);
    });

    const Rect bounds = text.TextBounds(); // local to the box, centred at (540, 960)
    // Any ink beyond the bounds fails the test, while the minimum of 200 samples keeps a label
    // that draws nothing from passing.
    int inked = 0, outside = 0;
    ForEachInkedPixel([&](int x, int y, Color32 c) {
        (InkAreaOf(text).Contains(Vector2{float(x), float(y)}) ? inked : outside)++;
        // Glyph edges blend with the background, so the check is made where red is strong. There
        // the label's colour has far more red than blue, which would fail if the two channels were
        // swapped.
        if (c.r > 200) {
            EXPECT_GT(c.r, c.b) << "in the label's colour at " << x << ", " << y;
        }
    });
    EXPECT_GT(inked, 200) << "the glyphs show";
    EXPECT_EQ(outside, 0) << "nothing outside the text's bounds";
    // The second line stands under the first, from the left edge.
    bool secondLine = false;
    // The box is 800 wide around 540, so left-aligned text begins at x 140. The scan covers the
    // lower half of the bounds, from bounds.y up to the middle, where ink can come from the second
    // of the two lines. It looks at every pixel and stops after the first column that holds ink.
    for (int x = 140; x < 300 && !secondLine; ++x)
        for (int y = 960 + int(bounds.y); y < 960 + int(bounds.y + bounds.height / 2); ++y)
            secondLine = secondLine || !Near(At(x, y), Background, 8);
    EXPECT_TRUE(secondLine);
}

// A wrapping label is drawn on the lines it measures: inside its width, in as
// many lines as it counts (the drawing once ignored the wrap and drew one
// line wider than the label).
TEST_F(UiDrawing, AWrappingLabelIsDrawnOnTheLinesItMeasures) {
    const Text& text =
        DrawLabel({360, 400}, "Tap any stickman to send it home", 50, [](Text& t) { t.SetWordWrap(true); });

    // The words must really wrap for the test to mean anything, and the count is divided by below,
    // so the test stops here if there are too few lines.
    ASSERT_GE(text.Lines().size(), 3u);
    const Rect bounds = text.TextBounds(); // local to the box, centred at (540, 960)
    ASSERT_LE(bounds.width, 360.0f);
    int outside = 0;
    std::vector<int> inkedRows(text.Lines().size(), 0);
    const float lineHeight = bounds.height / static_cast<float>(text.Lines().size());
    ForEachInkedPixel([&](int x, int y, Color32) {
        if (!InkAreaOf(text).Contains(Vector2{float(x), float(y)})) {
            ++outside;
            return;
        }
        const auto line = static_cast<std::size_t>((960 + bounds.yMax() - static_cast<float>(y)) / lineHeight);
        if (line < inkedRows.size()) ++inkedRows[line];
    });
    EXPECT_EQ(outside, 0) << "nothing beyond the wrapped lines";
    for (std::size_t i = 0; i < inkedRows.size(); ++i) EXPECT_GT(inkedRows[i], 20) << "line " << i << " shows";
}

TEST_F(UiDrawing, AButtonLooksPressedWhileHeldAndFadedWhenItCannotBePressed) {
    SceneObject& canvas = MakeCanvas();
    Image& a = MakeImage(canvas, "A", {200, 200}, {-200, 0}, Color::white()); // centre (340, 960)
    Button& buttonA = a.GetSceneObject().AddComponent<Button>();
    Image& b = MakeImage(canvas, "B", {200, 200}, {200, 0}, Color::white()); // centre (740, 960)
    b.GetSceneObject().AddComponent<Button>().SetInteractable(false);
    Draw();
    EXPECT_TRUE(Near(At(340, 960), White));
    // On a white image the drawn colour is the tint itself. The disabled tint's alpha also lets
    // the background through, so the expected colour is a blend and not the bare tint.
    const Color32 faded = Blend(Color32::From(Button::DisabledTint), Button::DisabledTint.a, Background);
    EXPECT_TRUE(Near(At(740, 960), faded));

    // The press lands on A's centre and is held over a whole Draw, so the pressed look has a frame
    // to show in. After the release another Draw has to bring back plain white, or the tint would
    // have stuck.
    Headless::Press({340, 960});
    Draw();
    EXPECT_TRUE(Near(At(340, 960), Color32::From(Button::PressedTint)));
    Headless::Release();
    Draw();
    EXPECT_TRUE(Near(At(340, 960), White));
    EXPECT_TRUE(buttonA.Interactable());
}

TEST_F(UiDrawing, AMaskCutsWhatLiesBelowItToItsRectangle) {
    SceneObject& canvas = MakeCanvas();
    SceneObject& view = MakeBox(canvas, "View", {400, 200}, {0, 0}); // 340..740 x 860..1060
    view.AddComponent<RectMask>();
    // Content covers 140..940 x 560..1360 before it is cut, so the probes at (400, 1100) and (300,
    // 960) lie on it and are background because of the mask alone.
    MakeImage(view, "Content", {800, 800}, {0, 0}, Color(1, 0, 0));
    SceneObject& inner = MakeBox(view, "Inner", {400, 200}, {300, 0}); // 640..1040: half outside the view
    // Inner alone would let 640..1040 through, and the view ends at 740, so 640..740 is left. The
    // probe at 800 is inside Inner's own mask and shows blue if a nested mask replaces the outer
    // one instead of being intersected with it.
    inner.AddComponent<RectMask>();
    MakeImage(inner, "Deep", {400, 200}, {0, 0}, Color(0, 0, 1));
    // A child of the canvas made after the masked boxes: it goes missing if a mask stays in force
    // for what is drawn next.
    MakeImage(canvas, "Beside", {100, 100}, {-400, 0}, Color(0, 1, 0)); // under no mask
    Draw();
    EXPECT_TRUE(Near(At(400, 960), Red));
    EXPECT_TRUE(Near(At(400, 1100), Background)) << "cut above the view";
    EXPECT_TRUE(Near(At(300, 960), Background)) << "cut left of the view";
    EXPECT_TRUE(Near(At(700, 960), Blue)) << "inside both masks";
    EXPECT_TRUE(Near(At(800, 960), Background)) << "two masks cut to their overlap";
    EXPECT_TRUE(Near(At(140, 960), Green));
}

TEST_F(UiDrawing, ATextureChangedAtRunTimeIsDrawnAnewOnceApplied) {
    SceneObject& canvas = MakeCanvas();
    auto texture = Texture2D::Create(1, 1);
    texture->SetPixel(0, 0, Color(1, 0, 0));
    texture->Apply();
    Image& image = MakeImage(canvas, "Paint", {200, 200}, {0, 0}, Color::white());
    image.SetSprite(Sprite::Create(texture, Rect(0, 0, 1, 1), {0.5f, 0.5f}));
    Draw();
    EXPECT_TRUE(Near(At(540, 960), Red));

    texture->SetPixel(0, 0, Color(0, 1, 0));
    // Drawing between SetPixel and Apply shows that the renderer keeps the applied picture and
    // does not pick up single pixel writes.
    Draw();
    EXPECT_TRUE(Near(At(540, 960), Red)) << "not applied yet";
    texture->Apply();
    Draw();
    EXPECT_TRUE(Near(At(540, 960), Green));

    // The image still has its sprite, and this test still holds a pointer to the texture, so the
    // renderer meets a destroyed texture that is still referred to and has to leave the image out.
    DestroyImmediate(texture);
    Draw();
    EXPECT_TRUE(Near(At(540, 960), Background)) << "a destroyed texture shows nothing";
}

TEST_F(UiDrawing, ACountingLabelDoesNotPileUpTextures) {
    SceneObject& canvas = MakeCanvas();
    auto& text = MakeBox(canvas, "Score", {400, 100}, {0, 0}).AddComponent<Text>();
    // Every round shows a different string and so needs a new picture of the text. Stepping and
    // drawing once per round lets the cache count frames and drop what has gone unused.
    for (int i = 0; i < 300; ++i) {
        text.SetText(std::to_string(i));
        Headless::Step();
        screen->Draw();
    }
    // The texts of the kept frames plus the current one may remain, one for each frame. The lower
    // bound matters too: a cache that held nothing would pass the first check.
    EXPECT_LE(screen->Frame().Texts().Size(), Sdl::TextTextures::KeptFrames + 1);
    EXPECT_GE(screen->Frame().Texts().Size(), 1u);
}

} // namespace
