#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Headless/Headless.h"
#include "Platform/Headless/HeadlessInput.h"
#include "Platform/Headless/HeadlessUI.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ContentSizeFitter.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectMask.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/VerticalLayoutGroup.h"
#include "platform/UI/UIKit.h"

using namespace Platform;
using UIKit::MakeBox;
using UIKit::MakeCanvas;
using UIKit::MakeRect;
using UIKit::RectOf;

namespace {

// A 600 x 800 view in the middle of the 1080 x 1920 screen (x 240..840,
// y 560..1360) over a column of twelve 100-high buttons 20 apart: the
// content is 1420 high, 620 more than the view shows. Item i spans
// y 1360 - 120 i - 100 .. 1360 - 120 i before scrolling.
class ScrollView : public TestScene::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        SceneObject& canvas = MakeCanvas();
        SceneObject& view = MakeBox(canvas, "View", {600, 800});
        view.AddComponent<Image>().SetColor(Color(1, 1, 1, 0.1f));
        scroll = &view.AddComponent<ScrollRect>();
        SceneObject& viewport = MakeRect(view, "Viewport", {0, 0}, {1, 1}, {0, 0});
        viewport.AddComponent<RectMask>();
        SceneObject& content = MakeRect(viewport, "Content", {0, 1}, {1, 1}, {0, 0}, {}, {0.5f, 1});
        content.AddComponent<VerticalLayoutGroup>().SetSpacing(20);
        content.AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
        scroll->SetContent(&RectOf(content));
        scroll->SetViewport(&RectOf(viewport));
        scroll->SetHorizontal(false);
        for (int i = 0; i < 12; ++i) {
            SceneObject& item = MakeRect(content, "Item" + std::to_string(i), {0, 0.5f}, {1, 0.5f}, {0, 100});
            item.AddComponent<Image>();
            item.AddComponent<Button>().OnClick().AddListener([this, i] { clicks.push_back(i); });
            items.push_back(&item);
        }
        Headless::Step();
    }

    float ContentY() const { return scroll->Content()->AnchoredPosition().y; }
    // Item i's centre on the screen now.
    Vector2 Centre(int i) const { return Headless::ScreenPointOf(*items[static_cast<std::size_t>(i)]); }

    ScrollRect* scroll = nullptr;
    std::vector<SceneObject*> items;
    std::vector<int> clicks;
};

TEST_F(ScrollView, ADragThatStartsOnAButtonScrollsWithoutClickingIt) {
    // The button moves with the finger, so the release lands on it again.
    Headless::Drag(Centre(1), Centre(1) + Vector2{0, 100});
    EXPECT_FLOAT_EQ(ContentY(), 100);
    EXPECT_EQ(EventSystem::RaycastUI(Centre(1)), items[1]);
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(scroll->IsDragging());

    Headless::TapControl("Canvas/View/Viewport/Content/Item7"); // scrolled into view
    EXPECT_EQ(clicks, (std::vector<int>{7}));
}

TEST_F(ScrollView, TheContentStopsAtItsEdges) {
    struct Case {
        float up; // screen pixels dragged upwards (negative: downwards)
        float contentY;
    };
    const Case cases[] = {{-200, 0}, {150, 150}, {620, 620}, {2000, 620}};
    for (const Case& c : cases) {
        scroll->Content()->SetAnchoredPosition({0, 0});
        Headless::Drag({540, 1000}, {540, 1000 + c.up});
        EXPECT_FLOAT_EQ(ContentY(), c.contentY) << "dragged " << c.up;
    }
    // Back down from the bottom end, and no further than the top.
    Headless::Drag({540, 1000}, {540, 300});
    EXPECT_FLOAT_EQ(ContentY(), 0);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ScrollView, AMoveShorterThanTheThresholdStillClicks) {
    struct Case {
        float threshold;
        float moved;
        bool clicks;
    };
    const Case cases[] = {{10, 0, true}, {10, 9, true}, {10, 10, false}, {40, 30, true}, {40, 45, false}};
    for (const Case& c : cases) {
        EventSystem::SetDragThreshold(c.threshold);
        scroll->Content()->SetAnchoredPosition({0, 0});
        clicks.clear();
        const Vector2 at = Centre(2);
        Headless::Press(at);
        Headless::Step();
        Headless::Move(at + Vector2{0, c.moved});
        Headless::Step();
        Headless::Release();
        Headless::Step();
        EXPECT_EQ(clicks.size(), c.clicks ? 1u : 0u) << "threshold " << c.threshold << ", moved " << c.moved;
        EXPECT_FLOAT_EQ(ContentY(), c.clicks ? 0 : c.moved) << "threshold " << c.threshold << ", moved " << c.moved;
    }
    EXPECT_THROW(EventSystem::SetDragThreshold(-1), ArgumentError);
}

TEST_F(ScrollView, APressBetweenItemsMovesTheContentAtOnce) {
    const Vector2 gap{540, 1360 - 110}; // between items 0 and 1: the view's own background
    Headless::Press(gap);
    Headless::Step();
    Headless::Move(gap + Vector2{0, 4});
    Headless::Step();
    EXPECT_TRUE(scroll->IsDragging());
    EXPECT_FLOAT_EQ(ContentY(), 4);
    Headless::Release();
    Headless::Step();
    EXPECT_FALSE(scroll->IsDragging());
}

TEST_F(ScrollView, WhatLiesOutsideTheViewportIsClippedForDrawingAndTouch) {
    const Rect viewport = scroll->ViewportScreenRect();
    EXPECT_EQ(viewport, Rect(240, 560, 600, 800));
    const std::optional<Rect> clip = items[9]->GetComponent<Image>()->ScreenClipRect();
    ASSERT_TRUE(clip.has_value());
    EXPECT_EQ(*clip, viewport);
    EXPECT_FALSE(scroll->GetSceneObject().GetComponent<Image>()->ScreenClipRect().has_value())
        << "the view's own background lies above the mask";

    // Item 6 straddles the bottom edge (y 540..640), item 9 lies below it.
    Headless::Tap({540, 550});
    Headless::Tap(Centre(9));
    EXPECT_TRUE(clicks.empty());
    Headless::Tap({540, 600});
    EXPECT_EQ(clicks, (std::vector<int>{6}));
}

// A control that drags for itself keeps its drags inside a scroll view.
TEST_F(ScrollView, ASliderInTheContentKeepsItsOwnDrag) {
    SceneObject& row = MakeRect(scroll->Content()->GetSceneObject(), "Row", {0, 0.5f}, {1, 0.5f}, {0, 100});
    SceneObject& track = MakeBox(row, "Slider", {400, 60});
    track.AddComponent<Image>();
    auto& slider = track.AddComponent<Slider>();
    scroll->Content()->SetAnchoredPosition({0, 740}); // the bottom: the row, last, in view at y 560..660
    Canvas::ForceUpdateCanvases();
    const Vector2 at = Headless::ScreenPointOf(track);
    Headless::Drag(at, at + Vector2{100, 40});
    EXPECT_FLOAT_EQ(slider.Value(), 0.75f);
    EXPECT_FLOAT_EQ(ContentY(), 740) << "the content did not follow the slider's drag";
}

} // namespace
