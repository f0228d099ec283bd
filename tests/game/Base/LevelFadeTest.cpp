/*
 * Checks the screen fades of a level object by stepping a headless engine at 60 frames a second
 * and reading the layers' size, place and colour between steps. A test starts a level, whose first
 * frame builds the fade layers, calls FadeInScreen or FadeOutScreen on it, and counts the frames
 * until the matching hook has run; a fade of 0.5 s takes 30 steps. The hooks count in statics of
 * TestLevel, which Boot sets back to 0, so a loop over styles boots anew for each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Headless/Headless.h"
#include "Platform/Headless/HeadlessUI.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Tween/Ease.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/RectTransform.h"
#include "game/Base/LevelTestScene.h"

using Platform::Color;
using Platform::Ease;
using Platform::Engine;
using Platform::Image;
namespace Headless = Platform::Headless;

namespace {

class LevelFadeTest : public LevelTestScene::Fixture {
protected:
    // Boots again although SetUp has booted already, since the screen height is a boot option and
    // the counters have to start at 0 for each style. The style goes into the scene as a field of
    // the level object, so the first frame, which has run on return, builds the layers for it.
    void StartWith(const std::string& style, int height = 1920) {
        Platform::Headless::Options options;
        options.screenHeight = height;
        Boot(options);
        StartLevel(R"("FadeType": ")" + style + R"(", "FadeColor": [0.2, 0.4, 0.6, 1])");
    }

    // Measured from the middle of the screen, upwards: a layer as high as the screen covers it at
    // 0.
    static float Y(const Image& layer) { return layer.GetTransform().LocalPosition().y; }
    static Platform::Vector2 Size(const Image& layer) { return layer.GetRectTransform().SizeDelta(); }
};

// Each style both ways: where the layers stand when the fade starts, halfway
// and at its end, and that the fade's hook runs once, at the end.
TEST_F(LevelFadeTest, EachStyleBothWaysAtItsStartMiddleAndEnd) {
    // One fade and what its layers show. At height 1920 the screen's upper edge is at 960, so a
    // layer 960 high covers the upper half at y 480, shows only its lower half at 960 and is just
    // out of sight at 1440.
    struct Case {
        const char* style;
        bool in;
        // Given to FadeOutScreen only; the fade-in rows hold a 0 that nothing reads.
        float startOpacity; // of a fade-out
        int height; // of the screen
        // Fade: the opacity from and to; curtains: the layers' height and the
        // upper curtain's y from and to (the lower one mirrors it).
        float from, to;
        int layerHeight;
        // Whether the layers are still active after the last frame. A fade-in that ends clear or
        // out of sight switches them off; Curtain_HalfCenter ends its fade-in at 960, still over
        // the outer quarters, and leaves them on, as the fade-outs do.
        bool onAtEnd;
    };
    const Case cases[] = {
        {"Fade", true, 0, 1920, 1.0f, 0.0f, 1920, false},
        {"Fade", false, 0.75f, 1920, 0.75f, 1.0f, 1920, true},
        {"Curtain_HalfCenter", true, 0, 1920, 480, 960, 960, true},
        {"Curtain_HalfCenter", false, 0.3f, 1920, 960, 480, 960, true},
        {"Curtain_HalfEdge", true, 0, 1920, 960, 1440, 960, false},
        {"Curtain_HalfEdge", false, 1.0f, 1920, 1440, 960, 960, true},
        {"Curtain_Full", true, 0, 1920, 960, 1920, 1920, false},
        {"Curtain_Full", false, 0, 1920, 1920, 960, 1920, true},
        // Halves and quarters in whole pixels: 1001 / 4 = 250, 3 * 1001 / 4 = 750.
        {"Curtain_HalfCenter", true, 0, 1001, 250, 500, 500, true},
        {"Curtain_HalfEdge", true, 0, 1001, 500, 750, 500, false},
        {"Curtain_HalfEdge", false, 0.5f, 1001, 750, 500, 500, true},
        {"Curtain_Full", false, 0.5f, 1001, 1001, 500, 1001, true},
    };
    const Color fadeColor(0.2f, 0.4f, 0.6f, 1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.style) + (c.in ? " in" : " out") + " at height " + std::to_string(c.height));
        StartWith(c.style, c.height);
        TestLevel& level = Level();
        const bool fade = std::string(c.style) == "Fade";
        // One layer for a plain fade, an upper and a lower one for a curtain. Asserted, because
        // the loops below would pass without checking a thing on an empty list.
        ASSERT_EQ(level.MyFadeImages.size(), fade ? 1u : 2u);
        if (c.in)
            level.FadeInScreen(0.5f);
        else
            level.FadeOutScreen(0.5f, c.startOpacity);
        // References, not copies: the counters change during the steps below and are read again
        // after them.
        const int& hook = c.in ? TestLevel::FadeIns : TestLevel::FadeOuts;
        const int& other = c.in ? TestLevel::FadeOuts : TestLevel::FadeIns;

        // Start.
        for (std::size_t i = 0; i < level.MyFadeImages.size(); ++i) {
            // No step has run since the call, so the call itself has to put the layers at their
            // start; left to the next frame, the screen would show the old picture once more.
            const Image& layer = level.Layer(i);
            // Layer 0 is the upper curtain and layer 1 the lower one, as far below the middle as
            // the other is above it: 480 and -480.
            const float side = i == 0 ? 1.0f : -1.0f;
            EXPECT_TRUE(layer.GetSceneObject().ActiveSelf()) << "layer " << i;
            EXPECT_EQ(Size(layer).x, 1080.0f);
            EXPECT_EQ(Size(layer).y, static_cast<float>(c.layerHeight)) << "layer " << i;
            const Color color = layer.GetColor();
            EXPECT_EQ(color.r, fadeColor.r);
            EXPECT_EQ(color.b, fadeColor.b);
            if (fade) {
                EXPECT_EQ(color.a, c.from);
            } else {
                EXPECT_EQ(Y(layer), side * c.from) << "layer " << i;
                EXPECT_EQ(color.a, c.in ? 1.0f : c.startOpacity) << "the curtains keep their opacity";
            }
        }

        // Middle: the curtains ease OutSine, the opacity the library's default ease.
        Headless::Step(15);
        // OutSine at half the time is sin(45 degrees) = 0.707, so a Curtain_HalfCenter fade-in at
        // height 1920 stands at 480 + 480 * 0.707 = 819.4 and not at 720.
        const float halfway = Platform::Evaluate(fade ? Platform::DefaultEase : Ease::OutSine, 0.5f);
        for (std::size_t i = 0; i < level.MyFadeImages.size(); ++i) {
            const Image& layer = level.Layer(i);
            const float side = i == 0 ? 1.0f : -1.0f;
            if (fade)
                EXPECT_NEAR(layer.GetColor().a, c.from + (c.to - c.from) * halfway, 1e-3f);
            else
                EXPECT_NEAR(Y(layer), side * (c.from + (c.to - c.from) * halfway), 0.05f) << "layer " << i;
        }
        // 15 + 14 = 29 of the 30 frames.
        Headless::Step(14);
        EXPECT_EQ(hook, 0) << "not before the end";

        // End, 0.5 s after the call.
        Headless::Step();
        EXPECT_EQ(hook, 1);
        for (std::size_t i = 0; i < level.MyFadeImages.size(); ++i) {
            const Image& layer = level.Layer(i);
            const float side = i == 0 ? 1.0f : -1.0f;
            EXPECT_EQ(layer.GetSceneObject().ActiveSelf(), c.onAtEnd) << "layer " << i;
            if (fade)
                EXPECT_EQ(layer.GetColor().a, c.to);
            else
                EXPECT_EQ(Y(layer), side * c.to) << "layer " << i;
        }
        // One second more, in which a tween left running would call the hook again.
        Headless::Step(60);
        EXPECT_EQ(hook, 1) << "once";
        EXPECT_EQ(other, 0);
        EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
    }
}

// Until a fade is called each layer, a curtain's too, is as large as the screen and stands at its
// middle; the half heights come with the fade call. A level that has not begun its fade-in
// therefore shows the fade colour and nothing of the scene.
TEST_F(LevelFadeTest, TheFirstFrameCoversTheScreenInTheFadeColour) {
    for (const char* style : {"Fade", "Curtain_HalfCenter", "Curtain_HalfEdge", "Curtain_Full"}) {
        SCOPED_TRACE(style);
        StartWith(style);
        Platform::SceneObject* overlay = Platform::SceneObject::Find("Fade");
        ASSERT_NE(overlay, nullptr);
        // A root object, so it does not move, scale or switch off with the scene's own canvas.
        EXPECT_EQ(overlay->Parent(), nullptr);
        const Platform::Canvas* canvas = overlay->GetComponent<Platform::Canvas>();
        ASSERT_NE(canvas, nullptr);
        for (const Platform::SceneObject* layerObject : overlay->Children()) {
            EXPECT_EQ(layerObject->Name(), "Image");
            const Image& layer = *layerObject->GetComponent<Image>();
            EXPECT_EQ(Size(layer).x, 1080.0f);
            EXPECT_EQ(Size(layer).y, 1920.0f);
            EXPECT_EQ(Y(layer), 0.0f);
            EXPECT_TRUE(layer.GetColor() == Color(0.2f, 0.4f, 0.6f, 1.0f));
            EXPECT_FALSE(layer.RaycastTarget());
        }
        // The loop walks the overlay's children while the fades use MyFadeImages; equal counts tie
        // the two together.
        EXPECT_EQ(overlay->ChildCount(), Level().MyFadeImages.size());
    }
}

// A curtain fade-in sets place and size and leaves the rest, so a layer switched off beforehand
// stays off. The hook still comes after 30 frames, though layer 0 is not shown.
TEST_F(LevelFadeTest, CurtainFadeInsLeaveTheLayersOnOffStateAndColourAlone) {
    StartWith("Curtain_HalfEdge");
    TestLevel& level = Level();
    level.Layer(0).GetSceneObject().SetActive(false);
    level.Layer(1).SetColor(Color(1, 0, 0, 0.5f));
    level.FadeInScreen(0.5f);
    EXPECT_FALSE(level.Layer(0).GetSceneObject().ActiveSelf());
    EXPECT_TRUE(level.Layer(1).GetColor() == Color(1, 0, 0, 0.5f));
    Headless::Step(30);
    EXPECT_EQ(TestLevel::FadeIns, 1);
}

TEST_F(LevelFadeTest, TheOverlayDrawsOverEveryCanvasAndLetsTapsThrough) {
    // Takes the place of the fixture's bare Level_1 scene. The high sorting order is what the
    // overlay has to beat, and the picture takes no taps itself, so a tap that gets lost points to
    // the fade layer.
    assets.Write("Scenes/Level_1.json", R"({"objects": [{"name": "LevelCanvas", "components": [
        {"type": "RectTransform"}, {"type": "Canvas", "fields": {"SortingOrder": 30000}}],
        "children": [{"name": "Picture", "components": [{"type": "RectTransform"},
            {"type": "Image", "fields": {"RaycastTarget": false}}]}]}]})");
    StartLevel();
    const std::vector<Platform::Graphic*> drawn = Platform::Canvas::GraphicsInDrawOrder();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back(), &Level().Layer(0)) << "the fade layer is drawn last";

    // Covered, and the screen's button still takes the tap.
    ASSERT_TRUE(Level().Layer(0).IsDrawn());
    Headless::TapControl("Canvas/Button");
    EXPECT_EQ(TapCounter::Taps, 1);
    // The first tap came with the layer at rest; the second comes 10 frames into the 30 of a fade,
    // since starting one must not make the layer take taps.
    Level().FadeOutScreen(0.5f, 0.0f);
    Headless::Step(10);
    Headless::TapControl("Canvas/Button");
    EXPECT_EQ(TapCounter::Taps, 2);
}

TEST_F(LevelFadeTest, UpdateFadeTypeRebuildsTheLayersForANewStyle) {
    StartWith("Fade");
    TestLevel& level = Level();
    // A Ref turns false once its object is destroyed, which a plain reference could not tell.
    Platform::Ref<Image> old(level.Layer(0));
    level.FadeType = FadeTypes::Curtain_Full;
    level.UpdateFadeType();
    ASSERT_EQ(level.MyFadeImages.size(), 2u);
    // Destruction takes effect at the end of the frame, so the old layer and the child count are
    // looked at after a step.
    Headless::Step();
    EXPECT_FALSE(old) << "the old layer is destroyed";
    EXPECT_EQ(Platform::SceneObject::Find("Fade")->ChildCount(), 2u);
    level.FadeOutScreen();
    Headless::Step(30);
    EXPECT_EQ(TestLevel::FadeOuts, 1);
    EXPECT_EQ(level.Layer(1).GetTransform().LocalPosition().y, -960.0f);
}

// Mend: a fade started while another runs replaces it, so a level that fades
// out twice ends once.
TEST_F(LevelFadeTest, AFadeStartedWhileAnotherRunsReplacesIt) {
    for (const char* style : {"Fade", "Curtain_HalfCenter", "Curtain_Full"}) {
        SCOPED_TRACE(style);
        StartWith(style);
        TestLevel& level = Level();
        // This fade-out would end 30 frames from here, which is 20 frames into the fade-in that
        // replaces it. The 30 steps after the switch go past that moment, so a fade-out left
        // running would be counted.
        level.FadeOutScreen(0.5f, 0.0f);
        Headless::Step(10);
        level.FadeInScreen(0.5f);
        Headless::Step(30);
        EXPECT_EQ(TestLevel::FadeIns, 1);
        EXPECT_EQ(TestLevel::FadeOuts, 0) << "the replaced fade-out never ends";

        level.FadeOutScreen(0.5f, 0.0f);
        Headless::Step(20);
        // The fade-out before this one would end 10 frames from here, this one 30. A count of 0
        // after 29 frames shows that the first is gone, and the 60 frames at the end that it does
        // not come back.
        level.FadeOutScreen(0.5f, 0.0f);
        Headless::Step(29);
        EXPECT_EQ(TestLevel::FadeOuts, 0);
        Headless::Step();
        EXPECT_EQ(TestLevel::FadeOuts, 1);
        Headless::Step(60);
        EXPECT_EQ(TestLevel::FadeOuts, 1);
    }
}

// Mend: a style outside the four is a plain fade, so the level can be left.
TEST_F(LevelFadeTest, AnUnknownStyleFadesAndStillEndsTheLevel) {
    // Loaded without a step, since the first frame builds the layers and the style has to be set
    // before it. The level builds one layer for the value 9, as it does for Fade.
    LoadGame(R"("EndsLevelOnFadeOut": true)");
    Level().FadeType = static_cast<FadeTypes>(9);
    Headless::Step();
    TestLevel& level = Level();
    ASSERT_EQ(level.MyFadeImages.size(), 1u);
    level.FadeInScreen(0.5f);
    Headless::Step(30);
    EXPECT_EQ(TestLevel::FadeIns, 1);
    EXPECT_FALSE(level.Layer(0).GetSceneObject().ActiveSelf());
    level.FadeOutScreen(0.5f, 0.75f);
    EXPECT_EQ(level.Layer(0).GetColor().a, 0.75f);
    Headless::Step(30);
    EXPECT_EQ(TestLevel::FadeOuts, 1);
    // The reload takes one more frame after the hook. Created is static and counts across scenes,
    // so 2 means that a second level object was made.
    Headless::Step();
    EXPECT_EQ(TestLevel::Created, 2) << "the game scene was loaded again";
    EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
}

TEST_F(LevelFadeTest, AFadeBeforeTheFirstFrameIsAnIndexError) {
    // No frame has run yet, so MyFadeImages is still empty.
    LoadGame();
    EXPECT_THROW(Level().FadeOutScreen(), Platform::OutOfRangeError);
    StartWith("Fade");
    // One layer was built for Fade, and a curtain reaches for a second.
    Level().FadeType = FadeTypes::Curtain_HalfEdge; // without UpdateFadeType
    EXPECT_THROW(Level().FadeInScreen(), Platform::OutOfRangeError);
}

TEST_F(LevelFadeTest, AFadeDiesWithItsLevelObject) {
    StartWith("Curtain_Full");
    Level().FadeOutScreen(0.5f, 1.0f);
    Headless::Step(10);
    // Without a running tween here, the count of 0 at the end would prove nothing. The 60 frames
    // below go well past the 20 that the fade had left.
    ASSERT_GT(Platform::Tweens::ActiveCount(), 0u);
    Platform::Destroy(Level().GetSceneObject());
    Headless::Step(60);
    EXPECT_EQ(TestLevel::FadeOuts, 0);
    EXPECT_EQ(Platform::Tweens::ActiveCount(), 0u);
    EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
}

} // namespace
