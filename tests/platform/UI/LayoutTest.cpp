/*
 * Checks how RectTransform turns anchors, pivot, size delta and anchored position into rectangles,
 * and how CanvasScaler maps canvas units to screen pixels. GetRect gives a rectangle in canvas
 * units relative to the object's own pivot, while Position and GetWorldCorners give screen pixels
 * from the bottom left. Tests that need another screen size set it before making the canvas,
 * because a later change of resolution takes effect only with the next frame.
 */
#include <gtest/gtest.h>

#include "Platform/Headless/Headless.h"
#include "Platform/Services/Screen.h"
#include "platform/UI/UIKit.h"

using namespace Platform;
using UIKit::MakeBox;
using UIKit::MakeCanvas;
using UIKit::MakeRect;
using UIKit::RectOf;

namespace {

class Layout : public TestScene::SceneTest {};

// Compares x and y only. A wrong z passes unnoticed, so depth needs a check of its own.
void ExpectVec(Vector3 got, Vector3 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3) << what;
}

TEST_F(Layout, RootCanvasWorldUnitsAreScreenPixelsFromTheBottomLeft) {
    SceneObject& canvas = MakeCanvas();
    // The canvas has its pivot in the middle, so its own rectangle starts at minus half its size
    // although its world origin is the screen's corner.
    EXPECT_EQ(RectOf(canvas).GetRect(), Rect(-540, -960, 1080, 1920));
    RectTransform& corner = RectOf(MakeRect(canvas, "Corner", {0, 0}, {0, 0}, {100, 50}, {0, 0}, {0, 0}));
    ExpectVec(corner.Position(), {0, 0, 0}, "bottom-left corner");
    RectTransform& top = RectOf(MakeRect(canvas, "TopRight", {1, 1}, {1, 1}, {100, 50}, {0, 0}, {1, 1}));
    Vector3 c[4];
    // Corner 0 is the bottom left and corner 2 the top right, which is enough to pin the box.
    top.GetWorldCorners(c);
    ExpectVec(c[2], {1080, 1920, 0}, "top-right corner");
    ExpectVec(c[0], {980, 1870, 0}, "its bottom-left");
}

TEST_F(Layout, ScalerShrinksTheCanvasUnitsToTheScreen) {
    Screen::SetResolution(540, 960);
    SceneObject& canvas = MakeCanvas("Canvas", 0, {1080, 1920});
    EXPECT_FLOAT_EQ(canvas.GetComponent<Canvas>()->ScaleFactor(), 0.5f);
    EXPECT_EQ(RectOf(canvas).GetRect(), Rect(-540, -960, 1080, 1920));
    RectTransform& box = RectOf(MakeBox(canvas, "Box", {200, 100}, {100, 0}));
    Vector3 c[4];
    box.GetWorldCorners(c);
    // The screen's centre is (270, 480). The offset of 100 units becomes 50 pixels, and half the
    // box's size becomes 50 by 25.
    ExpectVec(c[0], {270 + 50 - 50, 480 - 25, 0}, "200 units are 100 pixels");
    ExpectVec(c[2], {270 + 50 + 50, 480 + 25, 0}, "");
}

TEST_F(Layout, ScaleFactorByMatch) {
    struct Case {
        float width, height, refWidth, refHeight, match, scale;
    };
    // Match 0 follows the width ratio and match 1 the height ratio. At 0.5 the ratios 2 and 1 give
    // 2^0.5 * 1^0.5, about 1.414, not their mean 1.5. A screen or reference side of zero gives a
    // scale of 1 rather than a division by zero.
    const Case cases[] = {
        {1080, 1920, 1080, 1920, 0, 1.0f},
        {1080, 2340, 1080, 1920, 0, 1.0f},
        {1080, 2340, 1080, 1920, 1, 2340.0f / 1920.0f},
        {2160, 1920, 1080, 1920, 0.5f, std::sqrt(2.0f)}, // halfway in log space
        {0, 1920, 1080, 1920, 0, 1.0f},
        {1080, 1920, 0, 0, 1, 1.0f},
    };
    SceneObject& canvas = MakeCanvas("Canvas", 0, {1, 1});
    auto& scaler = *canvas.GetComponent<CanvasScaler>();
    for (const Case& c : cases) {
        scaler.SetReferenceResolution({c.refWidth, c.refHeight});
        scaler.SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler.ScaleFactorFor(c.width, c.height), c.scale, 1e-5)
            << c.width << "x" << c.height << " match " << c.match;
    }
}

TEST_F(Layout, SettingTheMatchRelaysTheCanvasOutAtOnceAndAResizeAtTheNextFrame) {
    Screen::SetResolution(1080, 2340);
    SceneObject& canvas = MakeCanvas("Canvas", 0, {1080, 1920});
    RectTransform& full = RectOf(MakeRect(canvas, "Full", {0, 0}, {1, 1}, {0, 0}));
    EXPECT_FLOAT_EQ(full.GetRect().height, 2340);
    canvas.GetComponent<CanvasScaler>()->SetMatchWidthOrHeight(1);
    EXPECT_FLOAT_EQ(full.GetRect().height, 1920);
    // Matching the height makes the scale 2340 / 1920 = 1.21875, so the 1080 pixels of width are
    // worth only about 886 units.
    EXPECT_NEAR(full.GetRect().width, 1080 * 1920 / 2340.0f, 1e-2);

    Screen::SetResolution(2000, 1920);
    // The new resolution reaches the canvas during this step. With the height still matched, 1920
    // / 1920 gives a scale of 1 and the width is the full 2000.
    Headless::Step();
    EXPECT_FLOAT_EQ(full.GetRect().width, 2000);
    Vector3 c[4];
    full.GetWorldCorners(c);
    ExpectVec(c[2], {2000, 1920, 0}, "stretched child follows the screen");
}

TEST_F(Layout, SizeWithCurrentAnchorsKeepsAnchorsAndAnchoredPosition) {
    SceneObject& canvas = MakeCanvas();
    SceneObject& panel = MakeRect(canvas, "Panel", {0.25f, 0.5f}, {0.75f, 0.5f}, {0, 200}, {10, 20});
    RectTransform& rt = RectOf(panel);
    EXPECT_FLOAT_EQ(rt.GetRect().width, 540);
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    EXPECT_FLOAT_EQ(rt.GetRect().width, 300);
    // The anchors span half the canvas, 540, and the size delta is what is added to that: 300 -
    // 540 = -240.
    EXPECT_FLOAT_EQ(rt.SizeDelta().x, -240);
    EXPECT_EQ(rt.AnchorMin(), (Vector2{0.25f, 0.5f}));
    EXPECT_EQ(rt.AnchoredPosition(), (Vector2{10, 20}));
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 50);
    EXPECT_FLOAT_EQ(rt.GetRect().height, 50);
    // The anchors' middle is at (540, 960), and the anchored position adds (10, 20). Resizing
    // happens around the pivot, so this point must not move.
    ExpectVec(rt.Position(), {550, 980, 0}, "pivot stays put");
}

TEST_F(Layout, ChildrenKeepTheirAnchoredPlacesWhenTheParentChanges) {
    SceneObject& canvas = MakeCanvas();
    SceneObject& panel = MakeRect(canvas, "Panel", {0, 0}, {1, 1}, {0, 0});
    RectTransform& stretched = RectOf(MakeRect(panel, "Stretched", {0, 0}, {1, 1}, {-20, -20}));
    RectTransform& corner = RectOf(MakeRect(panel, "Corner", {1, 1}, {1, 1}, {40, 40}, {-30, -30}));
    RectTransform& grandchild = RectOf(MakeRect(stretched.GetSceneObject(), "Inner", {0, 0}, {0, 0}, {10, 10}, {5, 5}));

    // The panel shrinks to its top half, as a safe area would.
    RectOf(panel).SetAnchorMin({0, 0.5f});
    // The panel now covers y 960 to 1920. Its stretched child keeps a margin of 10 on each side,
    // so it is 940 high and starts at (10, 970), which puts the grandchild at (15, 975).
    EXPECT_FLOAT_EQ(stretched.GetRect().height, 940);
    EXPECT_EQ(corner.AnchoredPosition(), (Vector2{-30, -30}));
    ExpectVec(corner.Position(), {1050, 1890, 0}, "top-right child stays at the top right");
    ExpectVec(grandchild.Position(), {15, 975, 0}, "grandchild follows its stretched parent");
    EXPECT_EQ(grandchild.AnchoredPosition(), (Vector2{5, 5}));

    // Local position set directly moves the anchored position with it.
    corner.SetLocalPosition({0, 0, 3});
    // A local position counts from the panel's pivot at its centre, while the anchored position
    // counts from the anchor at its top right corner, (540, 480) away. Local (0, 0) therefore
    // reads as (-540, -480).
    EXPECT_EQ(corner.AnchoredPosition(), (Vector2{-540, -480}));
    EXPECT_EQ(corner.LocalPosition().z, 3.0f);
}

TEST_F(Layout, PivotAndWorldPointsAgree) {
    SceneObject& canvas = MakeCanvas();
    RectTransform& area = RectOf(MakeRect(canvas, "Area", {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}, {0, 0}));
    EXPECT_EQ(area.GetRect(), Rect(0, 0, 200, 100));
    // With the lower and left edges in and the upper and right ones out, a point on the border of
    // two adjoining areas belongs to just one of them.
    EXPECT_TRUE(area.ContainsWorldPoint({540, 960, 0})); // minimum edges belong
    EXPECT_FALSE(area.ContainsWorldPoint({740, 1000, 0})); // maximum edges do not
    EXPECT_TRUE(area.ContainsWorldPoint({739.5f, 1059.5f, 0}));
    ExpectVec(area.WorldCenter(), {640, 1010, 0}, "centre");
    // The anchored position stays (0, 0), so the world position does not change. The area itself
    // shifts to the left of and below that point.
    area.SetPivot({1, 1});
    EXPECT_EQ(area.GetRect(), Rect(-200, -100, 200, 100));
    ExpectVec(area.Position(), {540, 960, 0}, "the pivot moves to the anchor");
}

} // namespace
