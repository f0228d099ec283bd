/*
 * Checks how the manager picks the canvas scaler's match from the screen's size in inches, fits
 * the "SafeArea" object's anchors to the device's safe area and reports changes of resolution or
 * orientation. The tests change the Screen values and step frames, because the manager finds
 * changes by polling. The last seen values and the list of managers are static, so they outlast a
 * scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Platform/Headless/Headless.h"
#include "Platform/Services/Screen.h"
#include "Platform/UI/CanvasScaler.h"
#include "Scripts/Common/Mobile/SafeAreaManager.h"
#include "game/Common/UI/UiTestScene.h"

using namespace Platform;
using UiTestScene::RectAt;

namespace {

class SafeAreaManagerTest : public UiTestScene::Fixture {
protected:
    void Listen() {
        SafeAreaManager::OnResolutionOrOrientationChanged.AddCallback([this](Object*, const EventArgs&) { ++changes; });
    }
    float Match() { return Headless::FindByPath("Canvas").GetComponent<CanvasScaler>()->MatchWidthOrHeight(); }
    RectTransform& Area() { return RectAt("Canvas/SafeArea"); }
    int changes = 0;
};

TEST_F(SafeAreaManagerTest, TheScreensDiagonalPicksTheMatch) {
    struct Case {
        int width, height;
        float dpi, match;
    };
    const Case cases[] = {
        {1080, 1920, 420, 0}, // about 5.2 inches: match width
        {1080, 1920, 240, 1}, // about 9.2 inches: match height
        {1080, 1920, 0, 1}, // unknown dpi: an infinite diagonal
        {1400, 1400, 282.8f, 1}, // 7.001 inches
        {1400, 1400, 283.0f, 0}, // 6.996 inches
    };
    for (const Case& c : cases) {
        Headless::Options options;
        options.screenWidth = c.width;
        options.screenHeight = c.height;
        options.dpi = c.dpi;
        Boot(options);
        LoadUiTest();
        EXPECT_EQ(Match(), c.match) << c.width << "x" << c.height << " at " << c.dpi;
    }
}

// The anchors are fractions of the screen: 96 / 1920 = 0.05 at the bottom and (96 + 1728) / 1920 =
// 0.95 at the top.
TEST_F(SafeAreaManagerTest, TheSafeAreaChildFollowsTheDevicesSafeArea) {
    Screen::SetSafeArea(Rect(0, 96, 1080, 1728));
    LoadUiTest();
    EXPECT_EQ(Area().AnchorMin(), (Vector2{0, 0.05f}));
    EXPECT_EQ(Area().AnchorMax(), (Vector2{1, 0.95f}));
    Vector3 corners[4];
    Area().GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].y, 96, 1e-3);
    EXPECT_NEAR(corners[2].y, 1824, 1e-3);
    // The HUD inside it moves down with the top inset.
    EXPECT_NEAR(RectAt("Canvas/SafeArea/HUD/Text_Level").Position().y, 1824 - 40, 1e-3);
}

// A width of 0 would make the fraction a division by zero, so the anchors have to keep their full
// stretch from 0 to 1.
TEST_F(SafeAreaManagerTest, AZeroSizeCanvasLeavesTheAnchorsAlone) {
    Screen::SetResolution(0, 1920);
    LoadUiTest();
    EXPECT_EQ(Area().AnchorMin(), (Vector2{0, 0}));
    EXPECT_EQ(Area().AnchorMax(), (Vector2{1, 1}));
    EXPECT_FALSE(std::isnan(Area().GetRect().width));
}

TEST_F(SafeAreaManagerTest, RotatingAPhoneRaisesTheEventOnceAndRefitsOnlyForANewSafeArea) {
    LoadUiTest();
    Listen();
    // A fit would overwrite 0.1, so finding it later proves that none ran.
    Area().SetAnchorMin({0.1f, 0.1f}); // marks whether the fit runs again

    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    Screen::SetResolution(1920, 1080);
    Screen::SetSafeArea(Rect(0, 0, 1080, 1920)); // the same numbers as before
    Headless::Step(3);
    EXPECT_EQ(changes, 1) << "the orientation step stores the resolution too";
    EXPECT_EQ(Area().AnchorMin(), (Vector2{0.1f, 0.1f})) << "same safe area: no fit";

    // A new safe area alone moves the anchors, 96 / 1920 = 0.05, but raises no event.
    Screen::SetSafeArea(Rect(96, 0, 1728, 1080));
    Headless::Step();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Area().AnchorMin(), (Vector2{0.05f, 0}));
}

TEST_F(SafeAreaManagerTest, OffMobileAWindowResizeRaisesTheEventAndOrientationIsNotPolled) {
    Screen::SetMobilePlatform(false);
    LoadUiTest();
    Listen();
    Screen::SetOrientation(ScreenOrientation::LandscapeRight);
    Headless::Step();
    EXPECT_EQ(changes, 0);
    Screen::SetResolution(1280, 1920);
    Screen::SetSafeArea(Rect(0, 0, 1080, 1920));
    Headless::Step(2);
    EXPECT_EQ(changes, 1);
}

TEST_F(SafeAreaManagerTest, ThePollLooksAtOrientationThenSafeAreaThenResolution) {
    struct Case {
        bool mobile, rotate;
        Rect inset;
        float fittedWhenRaised; // the anchors' left edge as the event's listener sees it
    };
    const Case cases[] = {
        {true, true, Rect(96, 0, 1728, 1080), 0.0f}, // raised before the new safe area is fitted
        {false, false, Rect(64, 0, 1152, 1920), 0.05f}, // raised after it
    };
    for (const Case& c : cases) {
        Boot({});
        Screen::SetMobilePlatform(c.mobile);
        LoadUiTest();
        std::vector<float> seen;
        SafeAreaManager::OnResolutionOrOrientationChanged.AddCallback(
            [&](Object*, const EventArgs&) { seen.push_back(Area().AnchorMin().x); });
        if (c.rotate) {
            Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
            Screen::SetResolution(1920, 1080);
        } else {
            Screen::SetResolution(1280, 1920);
        }
        Screen::SetSafeArea(c.inset);
        Headless::Step();
        // Stops here if the event did not come exactly once, since the next line reads the first
        // element.
        ASSERT_EQ(seen.size(), 1u) << "mobile " << c.mobile;
        EXPECT_FLOAT_EQ(seen[0], c.fittedWhenRaised) << "mobile " << c.mobile;
        EXPECT_FLOAT_EQ(Area().AnchorMin().x, 0.05f);
    }
}

// The stored resolution is not taken afresh by a new scene's manager. A change made between two
// scenes is therefore still reported, once.
TEST_F(SafeAreaManagerTest, TheNextScenesManagerKeepsTheFirstSnapshot) {
    LoadUiTest();
    Listen();
    Screen::SetResolution(1000, 1920);
    LoadUiTest();
    EXPECT_EQ(changes, 1) << "the change since the first snapshot is seen by the new manager";
    EXPECT_EQ(SafeAreaManager::lastResolution, (Vector2{1000, 1920}));
}

TEST_F(SafeAreaManagerTest, OnlyTheFirstManagerPollsUntilItGoes) {
    LoadUiTest();
    // A second canvas with a manager and no "SafeArea": it still gets its match.
    Screen::SetDpi(100);
    // The scaler goes on before the manager, because the match is set as soon as the manager is
    // added; no frame runs before the check. At 100 dpi the screen measures about 22 inches, hence
    // 1.
    SceneObject& second = SceneObject::Create("Second", nullptr, true);
    second.AddComponent<CanvasScaler>();
    second.AddComponent<Canvas>();
    second.AddComponent<SafeAreaManager>();
    EXPECT_EQ(second.GetComponent<CanvasScaler>()->MatchWidthOrHeight(), 1.0f);
    EXPECT_EQ(SafeAreaManager::helpers.size(), 2u);
    Listen();

    Screen::SetResolution(1000, 1920);
    Headless::Step();
    EXPECT_EQ(changes, 1);
    Destroy(Headless::FindByPath("Canvas"));
    Headless::Step();
    // The destroyed manager must leave the list, so that the second moves to the front and takes
    // over the polling.
    ASSERT_EQ(SafeAreaManager::helpers.size(), 1u);
    EXPECT_EQ(SafeAreaManager::helpers[0].Get(), second.GetComponent<SafeAreaManager>());
    Screen::SetResolution(900, 1920);
    Headless::Step();
    EXPECT_EQ(changes, 2) << "the next manager polls";
}

} // namespace
