/*
 * Checks that layout groups place their children and that ContentSizeFitter sizes a group to its
 * content. A group reads the sizes of its children, adds padding and spacing, and moves the
 * children by its alignment; a fitter turns the group's preferred size into its own rectangle.
 * Layout runs either directly through ApplyLayout, for one group, or through Headless::Step and
 * Canvas::ForceUpdateCanvases, for whole canvases. Expected boxes are in screen pixels with y
 * pointing up, so a column's later children have smaller y values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Headless/Headless.h"
#include "Platform/Headless/HeadlessUI.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/UI/ContentSizeFitter.h"
#include "Platform/UI/HorizontalLayoutGroup.h"
#include "Platform/UI/VerticalLayoutGroup.h"
#include "platform/UI/UIKit.h"

using namespace Platform;
using UIKit::MakeBox;
using UIKit::MakeCanvas;
using UIKit::MakeRect;
using UIKit::RectOf;

namespace {

// Compares world rectangles, so anchors, pivots and parents are already worked in. The label and
// the object's name tell which case and which child failed.
void ExpectBox(SceneObject& object, Rect expected, const std::string& where) {
    const Rect r = RectOf(object).WorldRect();
    EXPECT_FLOAT_EQ(r.x, expected.x) << where << " " << object.Name();
    EXPECT_FLOAT_EQ(r.y, expected.y) << where << " " << object.Name();
    EXPECT_FLOAT_EQ(r.width, expected.width) << where << " " << object.Name();
    EXPECT_FLOAT_EQ(r.height, expected.height) << where << " " << object.Name();
}

class LayoutGroups : public TestScene::SceneTest {
protected:
    // A 600 x 800 panel centred on the 1080 x 1920 screen: x 240..840, y 560..1360.
    SceneObject& Panel() {
        SceneObject& canvas = MakeCanvas();
        return MakeBox(canvas, "Panel", {600, 800});
    }
};

// Children keep their anchors and sizes; the pivots differ on purpose.
TEST_F(LayoutGroups, AColumnStacksActiveChildrenTopDownByItsAlignment) {
    // For MiddleCenter the 200-wide child starts at 250 + (580 - 200) / 2 = 440 and the 100-wide
    // one at 250 + (580 - 100) / 2 = 490. The free height is 770 - 210 = 560, half of which lies
    // above the first child, so its top is at 1070.
    struct Case {
        LayoutAlignment alignment;
        float x0, x1; // left edges of the 200- and 100-wide children
        float top; // of the first child
    };
    // Inner area: x 250..830 (580 wide), y 580..1350; the children need 150 + 10 + 50 = 210.
    const Case cases[] = {
        {LayoutAlignment::UpperLeft, 250, 250, 1350},
        {LayoutAlignment::MiddleCenter, 440, 490, 1350 - (770 - 210) / 2.0f},
        {LayoutAlignment::LowerRight, 630, 730, 580 + 210},
    };
    for (const Case& c : cases) {
        SetUp();
        SceneObject& panel = Panel();
        auto& group = panel.AddComponent<VerticalLayoutGroup>();
        // The order is left, right, top, bottom: the 20 lifts the inner area's lower edge from 560
        // to 580.
        group.SetPadding({10, 10, 10, 20});
        group.SetSpacing(10);
        group.SetChildAlignment(c.alignment);
        SceneObject& a = MakeRect(panel, "A", {0, 0}, {0, 0}, {200, 150}, {}, {0, 0});
        // An inactive child must take no room. If it counted, it would add 300 and one more
        // spacing to the height and raise the preferred width to 320.
        SceneObject& hidden = MakeBox(panel, "Hidden", {300, 300});
        hidden.SetActive(false);
        SceneObject& b = MakeRect(panel, "B", {1, 1}, {1, 1}, {100, 50}, {}, {1, 0.5f});
        group.ApplyLayout();

        const std::string where = "alignment " + std::to_string(static_cast<int>(c.alignment));
        ExpectBox(a, Rect(c.x0, c.top - 150, 200, 150), where);
        ExpectBox(b, Rect(c.x1, c.top - 150 - 10 - 50, 100, 50), where);
        EXPECT_EQ(RectOf(b).AnchorMin(), (Vector2{1, 1})) << "anchors stay";
        // The widest child sets the width, 200 plus 20 of padding. The height is the stacked 210
        // plus 30 of padding.
        EXPECT_EQ(group.PreferredSize(), (Vector2{200 + 20, 210 + 30})) << where;
    }
}

TEST_F(LayoutGroups, ARowPlacesChildrenLeftToRight) {
    SceneObject& panel = Panel();
    auto& group = panel.AddComponent<HorizontalLayoutGroup>();
    group.SetPadding({20, 0, 0, 0});
    group.SetSpacing(5);
    group.SetChildAlignment(LayoutAlignment::MiddleLeft);
    SceneObject& a = MakeBox(panel, "A", {100, 40});
    SceneObject& b = MakeBox(panel, "B", {50, 80});
    group.ApplyLayout();
    // The left padding puts A at 240 + 20 = 260, and B follows at 260 + 100 + 5 = 365. Both are
    // centred on y 960, each by its own height.
    ExpectBox(a, Rect(260, 960 - 20, 100, 40), "row");
    ExpectBox(b, Rect(365, 960 - 40, 50, 80), "row");
    EXPECT_EQ(group.PreferredSize(), (Vector2{20 + 155, 80}));
}

// A list made at run time: the frame lays it out before pointers are routed.
TEST_F(LayoutGroups, AFittedColumnGrowsDownFromItsTopAsItemsAreAdded) {
    SceneObject& panel = Panel();
    // Anchored to the panel's top edge with the pivot at its own top, so a change of height moves
    // only the lower edge.
    SceneObject& content = MakeRect(panel, "Content", {0, 1}, {1, 1}, {0, 0}, {}, {0.5f, 1});
    auto& group = content.AddComponent<VerticalLayoutGroup>();
    group.SetSpacing(20);
    content.AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    std::vector<SceneObject*> items;
    // The anchors stretch each item over the content's width, so a width delta of 0 means 600
    // wide.
    for (int i = 0; i < 3; ++i) items.push_back(&MakeRect(content, "Item", {0, 0.5f}, {1, 0.5f}, {0, 100}));

    Headless::Step();
    // Three items of 100 with two gaps of 20 make 340.
    ExpectBox(content, Rect(240, 1360 - 340, 600, 340), "content");
    for (int i = 0; i < 3; ++i)
        ExpectBox(*items[i], Rect(240, 1360 - 100 - 120 * static_cast<float>(i), 600, 100), "item");

    items.push_back(&MakeRect(content, "Item", {0, 0.5f}, {1, 0.5f}, {0, 100}));
    // Brings the layout up to date without running a frame. The fourth item adds 100 + 20, so the
    // content grows from 340 to 460 and the earlier items keep their places.
    Canvas::ForceUpdateCanvases();
    ExpectBox(content, Rect(240, 1360 - 460, 600, 460), "content grown");
    ExpectBox(*items[3], Rect(240, 1360 - 460, 600, 100), "new item");
}

// Rows sized by their own content first, then stacked by their parent.
TEST_F(LayoutGroups, NestedGroupsMeasureChildrenAfterTheirContentIsSized) {
    SceneObject& panel = Panel();
    panel.AddComponent<VerticalLayoutGroup>();
    for (int r = 0; r < 2; ++r) {
        // The 10 by 10 size is a placeholder that the fitter must replace. If the panel stacked
        // the rows before they were fitted, the second row would start 10 below the top instead of
        // 60.
        SceneObject& row = MakeBox(panel, "Row", {10, 10});
        row.AddComponent<HorizontalLayoutGroup>();
        auto& fitter = row.AddComponent<ContentSizeFitter>();
        fitter.SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
        fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
        // The first row gets one cell and the second two, so their fitted widths differ: 100 and
        // 200.
        for (int i = 0; i <= r; ++i) MakeBox(row, "Cell", {100, 60});
    }
    Canvas::ForceUpdateCanvases();
    ExpectBox(panel.Child(0), Rect(240, 1360 - 60, 100, 60), "first row");
    ExpectBox(panel.Child(1), Rect(240, 1360 - 120, 200, 60), "second row");
    ExpectBox(panel.Child(1).Child(1), Rect(340, 1360 - 120, 100, 60), "its second cell");
}

TEST_F(LayoutGroups, SceneFilesSetPaddingAlignmentAndFit) {
    // Padding names only Top and Left, and the expected numbers show that the sides left out count
    // as 0. The enum values are given by name.
    assets.Write("Scenes/List.json", R"({"objects": [
      {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
       "children": [
         {"name": "Content", "components": [
            {"type": "RectTransform", "fields": {"SizeDelta": [400, 10], "Pivot": [0.5, 1]}},
            {"type": "VerticalLayoutGroup", "fields": {"Padding": {"Top": 30, "Left": 5}, "Spacing": 4,
                                                       "ChildAlignment": "UpperCenter"}},
            {"type": "ContentSizeFitter", "fields": {"VerticalFit": "PreferredSize"}}],
          "children": [
            {"name": "A", "components": [{"type": "RectTransform", "fields": {"SizeDelta": [100, 50]}}]},
            {"name": "B", "components": [{"type": "RectTransform", "fields": {"SizeDelta": [100, 50]}}]}]}]}]})");
    SceneManager::LoadScene("List");
    Headless::Step();
    SceneObject& content = Headless::FindByPath("Canvas/Content");
    EXPECT_FLOAT_EQ(RectOf(content).GetRect().height, 30 + 50 + 4 + 50);
    // The content spans x 340 to 740 with its top at 960. The left padding leaves 395 of width, in
    // which B is centred at x 492.5. Its lower edge lies 30 + 50 + 4 + 50 = 134 below the top, at
    // y 826.
    ExpectBox(content.Child(1), Rect(540 - 200 + 5 + (395 - 100) / 2.0f, 960 - 30 - 104, 100, 50), "B");
}

} // namespace
