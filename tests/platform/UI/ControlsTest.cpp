/*
 * Checks pointer input and UI controls with no display: a test builds a canvas in code, plays
 * touches through Headless, and compares what the handlers logged. Handlers bound by name and
 * listeners added in code write to one shared log, so it shows their order as well as their
 * number. Positions are screen points with y upwards and the canvas centre at (540, 960), so a box
 * placed at (-300, 0) is centred on (240, 960). Where a test sends a press, move or release by
 * itself, a Headless::Step follows before the result is checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Headless/Headless.h"
#include "Platform/Headless/HeadlessInput.h"
#include "Platform/Headless/HeadlessUI.h"
#include "Platform/Input/Input.h"
#include "Platform/Scene/Engine.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/PointerClickTrigger.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"
#include "platform/UI/UIKit.h"

using namespace Platform;
using UIKit::MakeBox;
using UIKit::MakeCanvas;
using UIKit::MakeRect;
using UIKit::RectOf;

namespace {

// The handler side of scene bindings.
class ClickLog : public Component {
    PLATFORM_COMPONENT(ClickLog, Component)
public:
    // Static, so a test can read the lines without finding the component that wrote them. It
    // outlives each scene, which is why SetUp has to clear it.
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }
    // Logs the object that holds the handler, not the one clicked: a handler on the canvas gives
    // "clicked Canvas" whichever button was tapped.
    void Clicked() { Lines().push_back("clicked " + GetSceneObject().Name()); }
    void Changed() { Lines().push_back("changed"); }
    void Pointer(const PointerEventData& e) { Lines().push_back("pointer on " + e.clickedObject->Name()); }
    // Throws before logging anything, so a call shows only in the engine's error count.
    void Fail() { throw OutOfRangeError("handler failed"); }
};

// Persistent bindings name their method by string, so these names must match the ones the tests
// pass to Add.
PLATFORM_REGISTER_COMPONENT(ClickLog) {
    type.Method("Clicked", &ClickLog::Clicked);
    type.Method("Changed", &ClickLog::Changed);
    type.Method("Pointer", &ClickLog::Pointer);
    type.Method("Fail", &ClickLog::Fail);
}

class Controls : public TestScene::SceneTest {
protected:
    void SetUp() override {
        // Added before the base SetUp runs, so that ClickLog is already in the list of modules by
        // then.
        modules.push_back(TestScene::ComponentsOf<ClickLog>("click log"));
        SceneTest::SetUp();
        ClickLog::Lines().clear();
    }
    std::vector<std::string>& Log() { return ClickLog::Lines(); }

    // A button with an image, counting its clicks in code.
    Button& MakeButton(SceneObject& parent, const std::string& name, Vector2 size, Vector2 at) {
        SceneObject& o = MakeBox(parent, name, size, at);
        o.AddComponent<Image>();
        auto& button = o.AddComponent<Button>();
        // The name is captured by copy, because the parameter is a reference that may end with
        // this call while the listener lives on with the button.
        button.OnClick().AddListener([this, name] { Log().push_back("listener " + name); });
        return button;
    }
};

TEST_F(Controls, TapByPositionClicksTheButtonUnderIt) {
    SceneObject& canvas = MakeCanvas();
    Button& ok = MakeButton(canvas, "Ok", {200, 100}, {0, -300}); // centre at (540, 660)
    auto& handler = canvas.AddComponent<ClickLog>();
    // Bound after MakeButton added its listener, yet logged before it: persistent bindings run
    // first, whatever the order of adding.
    ok.OnClick().Persistent().Add(handler, "Clicked");
    Headless::Step();

    Headless::Tap({540, 660});
    EXPECT_EQ(Log(), (std::vector<std::string>{"clicked Canvas", "listener Ok"}));
    Log().clear();
    Headless::Tap({540, 760}); // above it
    // The button covers x 440 to 640 and y 610 to 710, so this point is just inside, while 760 in
    // the tap before is 50 above the top edge. Only this tap logs.
    Headless::Tap({639, 709}); // its top-right inside corner
    EXPECT_EQ(Log(), (std::vector<std::string>{"clicked Canvas", "listener Ok"}));
}

TEST_F(Controls, ClickNeedsPressAndReleaseOnTheSameInteractableControl) {
    SceneObject& canvas = MakeCanvas();
    Button& a = MakeButton(canvas, "A", {200, 100}, {-300, 0});
    MakeButton(canvas, "B", {200, 100}, {300, 0});
    Headless::Step();

    Headless::Press({240, 960});
    Headless::Step();
    // A covers x 140 to 340 and B 740 to 940. The press belongs to A and the release falls on B,
    // so neither is clicked.
    Headless::Move({840, 960});
    Headless::Step();
    Headless::Release();
    Headless::Step();
    EXPECT_TRUE(Log().empty()) << "released on another button";

    // Both ends lie within A, so movement alone does not cost the click. Only where the release
    // falls matters.
    Headless::Drag({200, 960}, {280, 960}, 3); // moved but stayed on A
    EXPECT_EQ(Log(), (std::vector<std::string>{"listener A"}));

    Log().clear();
    a.SetInteractable(false);
    // A control that cannot be used gives no click although the tap lands on it. Further down, the
    // same holds for a button whose object is inactive.
    Headless::TapControl("Canvas/A");
    EXPECT_TRUE(Log().empty());
    a.SetInteractable(true);
    a.GetSceneObject().SetActive(false);
    Headless::TapControl("Canvas/A");
    EXPECT_TRUE(Log().empty());
}

TEST_F(Controls, AButtonIsTintedWhileHeldAndWhenItCannotBePressed) {
    SceneObject& canvas = MakeCanvas();
    Button& a = MakeButton(canvas, "A", {200, 100}, {-300, 0}); // centre at (240, 960)
    Button& b = MakeButton(canvas, "B", {200, 100}, {300, 0});
    Headless::Step();
    EXPECT_EQ(a.Tint(), Color::white());

    Headless::Press({240, 960});
    Headless::Step();
    EXPECT_EQ(a.Tint(), Button::PressedTint);
    EXPECT_EQ(b.Tint(), Color::white());
    Headless::Move({840, 960}); // dragged off: still held
    Headless::Step();
    EXPECT_EQ(a.Tint(), Button::PressedTint);
    EXPECT_EQ(b.Tint(), Color::white()) << "only the control the touch began on is held";
    Headless::Release();
    Headless::Step();
    EXPECT_EQ(a.Tint(), Color::white());

    Headless::Press({240, 960});
    Headless::Step();
    Headless::Cancel();
    Headless::Step();
    EXPECT_EQ(a.Tint(), Color::white()) << "a cancelled touch lets go";

    a.SetInteractable(false);
    // Read without a Step in between: the tint follows the button's state at once and does not
    // wait for a frame.
    EXPECT_EQ(a.Tint(), Button::DisabledTint);
    a.SetEnabled(false);
    EXPECT_EQ(a.Tint(), Color::white()) << "a switched-off button has no look of its own";
}

TEST_F(Controls, TopGraphicCatchesThePointerByDrawOrder) {
    SceneObject& back = MakeCanvas("Back", 0);
    SceneObject& front = MakeCanvas("Front", 5);
    MakeButton(back, "Under", {400, 400}, {0, 0});
    // Covers only the middle of the 400 by 400 button. It has no Button of its own, so a tap it
    // catches goes nowhere.
    SceneObject& cover = MakeBox(front, "Cover", {100, 100}, {0, 0});
    auto& coverImage = cover.AddComponent<Image>();
    // A label on the button passes the press up to the button.
    SceneObject& label =
        MakeBox(UIKit::RectOf(Headless::FindByPath("Back/Under")).GetSceneObject(), "Text", {300, 50}, {0, 150});
    // The label sits 150 above the button's centre, at y 1110. That is inside the button, which
    // reaches 1160, but clear of the cover, which ends at 1010.
    label.AddComponent<Text>().SetText("Under");
    Headless::Step();

    Headless::Tap({540, 960});
    EXPECT_TRUE(Log().empty()) << "the higher canvas's image covers the button";
    EXPECT_EQ(EventSystem::RaycastUI({540, 960}), &cover);

    // The image stays in place on the higher canvas but no longer catches the pointer, so the tap
    // reaches the button below.
    coverImage.SetRaycastTarget(false);
    Headless::Tap({540, 960});
    Headless::Tap({540, 1110}); // on the label
    EXPECT_EQ(Log(), (std::vector<std::string>{"listener Under", "listener Under"}));

    Log().clear();
    coverImage.SetRaycastTarget(true);
    // Puts this canvas below the other one, whose order is 0. The cover catches the pointer again
    // but is no longer on top.
    front.GetComponent<Canvas>()->SetSortingOrder(-1);
    Headless::Tap({540, 960});
    EXPECT_EQ(Log(), (std::vector<std::string>{"listener Under"})) << "now drawn below";

    // Within one canvas the later sibling is on top.
    Log().clear();
    SceneObject& later = MakeBox(back, "Later", {50, 50}, {0, 0});
    // Later is a sibling of the button, not its child, so unlike the label it does not pass the
    // press on, and the tap is lost.
    later.AddComponent<Image>();
    Headless::Tap({540, 960});
    EXPECT_TRUE(Log().empty());
}

TEST_F(Controls, PointerOverUIFollowsTheFinger) {
    SceneObject& canvas = MakeCanvas();
    MakeBox(canvas, "Panel", {200, 200}).AddComponent<Image>();
    Headless::Step();
    EXPECT_FALSE(EventSystem::IsPointerOverUI(0)) << "no finger down";
    Headless::Press({540, 960});
    // A second finger, off the panel, shows that the answer is kept per finger and is not one
    // state for the whole screen.
    Headless::Press({10, 10}, 1);
    Headless::Step();
    EXPECT_TRUE(EventSystem::IsPointerOverUI(0));
    EXPECT_FALSE(EventSystem::IsPointerOverUI(1));
    EXPECT_TRUE(EventSystem::IsPointerOverUI(-1)) << "the mouse is finger 0";
    Headless::Move({10, 900});
    Headless::Step();
    EXPECT_FALSE(EventSystem::IsPointerOverUI(0));
}

TEST_F(Controls, AnOverlayMadeInCodeThatCatchesNoPointerLetsTapsThrough) {
    SceneObject& ui = MakeCanvas("UI");
    MakeButton(ui, "Play", {400, 200}, {0, 0});
    // A fade overlay: a canvas of its own over everything, with a full-screen layer.
    SceneObject& fade = SceneObject::Create("Fade", nullptr, true);
    // A canvas at the root with a far higher order than the UI, so its layer would be the first to
    // catch a pointer.
    fade.AddComponent<Canvas>().SetSortingOrder(100);
    SceneObject& layer = MakeRect(fade, "Layer", {0, 0}, {1, 1}, {0, 0});
    auto& image = layer.AddComponent<Image>();
    image.SetColor({0, 0, 0, 0});
    image.SetRaycastTarget(false);
    Headless::Step();

    Headless::Press({540, 960});
    Headless::Step();
    EXPECT_TRUE(EventSystem::IsPointerOverUI(0)) << "over the button, not the overlay";
    Headless::Release({540, 960});
    Headless::Step();
    EXPECT_EQ(Log(), (std::vector<std::string>{"listener Play"}));
    // Well below the button, which covers y 860 to 1060, so only the overlay's layer lies under
    // the finger.
    Headless::Press({540, 100});
    Headless::Step();
    EXPECT_FALSE(EventSystem::IsPointerOverUI(0)) << "the overlay alone is no UI under the finger";
    Headless::Release({540, 100});
    Headless::Step();

    // The colour still has an alpha of 0, so what decides whether a graphic blocks a tap is this
    // flag and not whether it can be seen.
    image.SetRaycastTarget(true);
    Headless::Tap({540, 960});
    // The one line is from the first press. The tap just made added none.
    EXPECT_EQ(Log().size(), 1u) << "an overlay that catches the pointer blocks the tap";
}

TEST_F(Controls, AFailingHandlerEndsOnlyItsOwnCall) {
    SceneObject& canvas = MakeCanvas();
    Button& b = MakeButton(canvas, "B", {200, 200}, {0, 0});
    auto& handler = canvas.AddComponent<ClickLog>();
    // The failing handler is bound first, so the log shows that both the next binding and the code
    // listener still run after an error.
    b.OnClick().Persistent().Add(handler, "Fail");
    b.OnClick().Persistent().Add(handler, "Clicked");
    // Starts the count from zero just before the tap, so the single error expected can only come
    // from this click.
    Engine::ResetErrorCount();
    Headless::TapControl("Canvas/B");
    EXPECT_EQ(Log(), (std::vector<std::string>{"clicked Canvas", "listener B"}));
    EXPECT_EQ(Engine::ErrorCount(), 1u);
}

TEST_F(Controls, PointerClickHandsTheClickedObject) {
    SceneObject& canvas = MakeCanvas();
    SceneObject& group = MakeBox(canvas, "Vibration", {400, 200});
    SceneObject& on = MakeBox(group, "Toggle_On", {100, 100}, {-100, 0});
    on.AddComponent<Image>();
    auto& trigger = on.AddComponent<PointerClickTrigger>();
    auto& handler = canvas.AddComponent<ClickLog>();
    // The handler sits on the canvas but logs the object from the event data, so the line must
    // name Toggle_On and not the canvas.
    trigger.OnPointerClickEvent().Persistent().Add(handler, "Pointer");
    Headless::TapControl("Canvas/Vibration/Toggle_On");
    EXPECT_EQ(Log(), (std::vector<std::string>{"pointer on Toggle_On"}));
}

TEST_F(Controls, SliderNotifiesOnlyForThePlayersDrags) {
    SceneObject& canvas = MakeCanvas();
    SceneObject& o = MakeBox(canvas, "Slider", {1000, 40}); // x 40 to 1040
    o.AddComponent<Image>();
    SceneObject& fill = MakeRect(o, "Fill", {0, 0}, {1, 1}, {0, 0});
    auto& slider = o.AddComponent<Slider>();
    slider.SetFillRect(Ref<RectTransform>(&RectOf(fill)));
    auto& handler = canvas.AddComponent<ClickLog>();
    // Changed takes no argument although the event carries the new value. The listener below
    // records that value, so the two together check both the count and the numbers.
    slider.OnValueChanged().Persistent().Add(handler, "Changed");
    std::vector<float> values;
    slider.OnValueChanged().AddListener([&](float v) { values.push_back(v); });

    slider.SetValue(0.8f);
    // Lowering the maximum pulls the value down from 0.8 to 0.5, and raising it again leaves it
    // there. None of these changes made in code may notify.
    slider.SetMaxValue(0.5f);
    EXPECT_FLOAT_EQ(slider.Value(), 0.5f);
    slider.SetMaxValue(1.0f);
    EXPECT_TRUE(Log().empty());
    EXPECT_TRUE(values.empty());
    // The value 0.5 of a range from 0 to 1 fills half of the 1000 wide slider.
    EXPECT_FLOAT_EQ(RectOf(fill).GetRect().width, 500) << "the fill shows the value";

    // The slider begins at x 40, so pressing at 290 gives (290 - 40) / 1000 = 0.25 at once, before
    // any movement. The two moves to 540 and 790 give the other values.
    Headless::Drag({290, 960}, {790, 960}, 2); // 0.25, then 0.5, then 0.75
    EXPECT_EQ(values, (std::vector<float>{0.25f, 0.5f, 0.75f}));
    EXPECT_EQ(Log().size(), 3u);
    Headless::Tap({790, 960}); // the value it already has
    Headless::Drag({2000, 960}, {2000, 960}, 1); // off the slider: nothing pressed
    EXPECT_EQ(values.size(), 3u);

    slider.SetInteractable(false);
    // This is the slider's left end, so a reaction would set the value to 0.
    Headless::Tap({40, 960});
    EXPECT_FLOAT_EQ(slider.Value(), 0.75f);
    slider.SetInteractable(true);
    slider.SetWholeNumbers(true);
    slider.SetMaxValue(10);
    // 0.34 of a maximum of 10 is 3.4, which whole numbers turn into 3.
    Headless::Tap({40 + 0.34f * 1000, 960});
    EXPECT_FLOAT_EQ(slider.Value(), 3.0f);
}

TEST_F(Controls, TextMeasuresAndPlacesItsBoundsByAlignment) {
    SceneObject& canvas = MakeCanvas();
    auto& text = MakeBox(canvas, "Label", {400, 100}).AddComponent<Text>();
    text.SetFontSize(40);
    text.SetText("Hats");
    text.ForceMeshUpdate();
    const float w = text.PreferredWidth();
    const float h = text.PreferredHeight();
    // Loose limits, because the exact width depends on the font. The checks below use the measured
    // w and h instead of fixed numbers.
    EXPECT_GT(w, 40.0f);
    EXPECT_LT(w, 200.0f);
    struct Case {
        TextAlignment alignment;
        float x, y;
    };
    // The box is 400 by 100 around the origin, so it runs from -200 to 200 and from -50 to 50. x
    // and y are the lower left corner of the text, so TopLeft starts at 50 - h and BottomRight at
    // 200 - w.
    const Case cases[] = {
        {TextAlignment::TopLeft, -200, 50 - h},
        {TextAlignment::Center, -w / 2, -h / 2},
        {TextAlignment::BottomRight, 200 - w, -50},
    };
    for (const Case& c : cases) {
        text.SetAlignment(c.alignment);
        Rect b = text.TextBounds();
        EXPECT_FLOAT_EQ(b.x, c.x) << static_cast<int>(c.alignment);
        EXPECT_FLOAT_EQ(b.y, c.y) << static_cast<int>(c.alignment);
        EXPECT_FLOAT_EQ(b.width, w);
    }
    text.SetText("Hats and caps");
    // There is no ForceMeshUpdate after the new text: asking for the bounds must be enough to
    // bring them up to date.
    EXPECT_GT(text.TextBounds().width, w) << "bounds follow the text at once";
    text.SetText("");
    // Empty text is a valid state with no width, not an error.
    EXPECT_EQ(text.TextBounds().width, 0.0f);
}

} // namespace
