/*
 * Checks that UI controls described in scene JSON load with their field values, react to taps and
 * can be copied, and that a bad field value is reported precisely. Each test writes its JSON into
 * the fixture's assets, then loads the scene by its bare name. Clicks reach a small counting
 * component through a binding in the JSON, and the first test reads the total from a static.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Platform/Headless/Headless.h"
#include "Platform/Headless/HeadlessUI.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"
#include "platform/UI/UIKit.h"

using namespace Platform;
using ::testing::HasSubstr;

namespace {

class Counter : public Component {
    PLATFORM_COMPONENT(Counter, Component)
public:
    // Static, so the total outlives any one scene or instance; a test must zero it before
    // counting.
    static inline int clicks = 0;
    void Count() { ++clicks; }
};

// The string is the name that OnClick entries in the JSON use, so the two must match.
PLATFORM_REGISTER_COMPONENT(Counter) { type.Method("Count", &Counter::Count); }

class UISceneFiles : public TestScene::SceneTest {
protected:
    void SetUp() override {
        // Added before the base SetUp runs, so the list already holds Counter by then.
        modules.push_back(TestScene::ComponentsOf<Counter>("counter"));
        SceneTest::SetUp();
    }
};

// The button finds its click target through the id "counter" on the Canvas object's Counter, so
// both places must change together.
const char* const Menu = R"({"objects": [
  {"name": "Canvas", "components": [
     {"type": "RectTransform"},
     {"type": "CanvasScaler", "fields": {"ReferenceResolution": [1080, 1920], "MatchWidthOrHeight": 0}},
     {"type": "Canvas", "fields": {"SortingOrder": 2}},
     {"type": "Counter", "id": "counter"}],
   "children": [
     {"name": "Btn_Ok", "components": [
        {"type": "RectTransform", "fields": {"AnchorMin": [0.5, 0], "AnchorMax": [0.5, 0],
                                             "SizeDelta": [300, 120], "AnchoredPosition": [0, 200]}},
        {"type": "Image", "fields": {"Color": [1, 1, 1, 0.5], "Type": "Filled", "FillMethod": "Vertical", "FillAmount": 0.5}},
        {"type": "Button", "fields": {"OnClick": [{"target": "counter", "method": "Count"}]}}],
      "children": [
        {"name": "Text", "components": [
           {"type": "RectTransform", "fields": {"AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0]}},
           {"type": "Text", "fields": {"Text": "Ok", "FontSize": 48, "Alignment": "Left"}}]}]},
     {"name": "Slider", "components": [
        {"type": "RectTransform", "fields": {"SizeDelta": [600, 40]}},
        {"type": "Slider", "fields": {"MaxValue": 100, "Value": 30, "Direction": "BottomToTop"}}]}
  ]}
]})";

TEST_F(UISceneFiles, ControlsLoadWithTheirFieldsAndWork) {
    assets.Write("Scenes/Menu.json", Menu);
    SceneManager::LoadScene("Menu");
    SceneObject& ok = Headless::FindByPath("Canvas/Btn_Ok");
    RectTransform& rt = UIKit::RectOf(ok);
    EXPECT_EQ(rt.AnchoredPosition(), (Vector2{0, 200}));
    // Anchored at the middle of the bottom edge of a 1080-wide canvas: x is 0.5 * 1080 + 0 = 540,
    // y is 0 + 200.
    EXPECT_EQ(rt.WorldCenter(), (Vector3{540, 200, 0}));
    auto& image = *ok.GetComponent<Image>();
    EXPECT_FLOAT_EQ(image.Alpha(), 0.5f);
    EXPECT_EQ(image.GetFillMethod(), Image::FillMethod::Vertical);
    auto& label = *Headless::FindByPath("Canvas/Btn_Ok/Text").GetComponent<Text>();
    EXPECT_EQ(label.GetText(), "Ok");
    EXPECT_EQ(label.Alignment(), TextAlignment::Left);
    // Anchors from 0 to 1 with a zero SizeDelta stretch the label to its parent, so it takes the
    // button's width of 300.
    EXPECT_FLOAT_EQ(UIKit::RectOf(label.GetSceneObject()).GetRect().width, 300);
    auto& slider = *Headless::FindByPath("Canvas/Slider").GetComponent<Slider>();
    EXPECT_FLOAT_EQ(slider.Value(), 30);

    Counter::clicks = 0;
    Headless::Step();
    // The tap is aimed at the label, which has no Button of its own; the count rises only if the
    // click reaches the parent.
    Headless::TapControl("Canvas/Btn_Ok/Text");
    EXPECT_EQ(Counter::clicks, 1);

    // A copy of a laid-out control keeps where the original stands now.
    rt.SetAnchoredPosition({100, 300});
    SceneObject& copy = Instantiate(ok, &Headless::FindByPath("Canvas"));
    EXPECT_EQ(UIKit::RectOf(copy).AnchoredPosition(), (Vector2{100, 300}));
    Headless::TapControl("Canvas/Btn_Ok"); // the original, under the copy
    EXPECT_EQ(Counter::clicks, 2) << "the copy's binding goes to the same handler";
}

TEST_F(UISceneFiles, AnUnknownNameFailsNamingTheField) {
    assets.Write("Scenes/Bad.json", R"({"objects": [{"name": "Canvas", "components": [
        {"type": "RectTransform"}, {"type": "Canvas"}],
      "children": [{"name": "Label", "components": [{"type": "RectTransform"},
        {"type": "Text", "fields": {"Alignment": "Middle"}}]}]}]})");
    try {
        SceneManager::LoadScene("Bad");
        // Reached only when loading did not throw; without it a silent load would pass.
        FAIL() << "loaded";
    } catch (const FormatError& e) {
        // The message must carry the object's path, the field and the rejected value, in whatever
        // order.
        EXPECT_THAT(e.what(), HasSubstr("Canvas/Label"));
        EXPECT_THAT(e.what(), HasSubstr("Alignment"));
        EXPECT_THAT(e.what(), HasSubstr("Middle"));
    }
}

} // namespace
