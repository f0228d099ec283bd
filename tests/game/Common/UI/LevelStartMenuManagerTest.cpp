/*
 * Exercises the level start screen as a whole: which touches start play, how screens on top hold
 * it back, and the timelines of the hand hints and the second-tap hint. Tests place the screen
 * with a callback that sets its options, show it, then step the clock to chosen moments and read
 * positions, scales and visibility. ShowStart sets the clock to zero, while a plain ShowMenu lets
 * it run on, so times after a quick hide and show still count from the first showing. Many checks
 * look one frame before a moment and again at it, which pins the change to that frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Headless/HeadlessInput.h"
#include "Platform/Headless/HeadlessUI.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/Outline.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/PointerClickTrigger.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Slider.h"
#include "game/Common/UI/LevelStartScreen.h"

using namespace Platform;
using LevelScreens::Frame;
using LevelStartScreen::Inside;
using Quorvane::MenuClosedEventArgs;
using Quorvane::MenuTypes;
using Quorvane::UIManager;

namespace {

// The cast to a reference throws for an object without a RectTransform, so a wrong path fails the
// test instead of giving an empty rectangle.
Rect ScreenRect(const SceneObject& object) { return dynamic_cast<RectTransform&>(object.GetTransform()).WorldRect(); }

class LevelStartMenuManagerTest : public LevelStartScreen::Fixture {
protected:
    // Local positions are relative to the touch area and serve for the sweeps; world positions
    // serve where the hand is compared with the marker or with a point on the screen.
    Vector3 HandLocal() const { return At("HoldAndMove/Hand").GetTransform().LocalPosition(); }
    Vector3 HandWorld() const { return WorldAt("HoldAndMove/Hand"); }
    Vector3 HandScale() const { return ScaleAt("HoldAndMove/Hand"); }

    // Closings of screens seen by the registry's event.
    std::vector<MenuTypes> closed;
    // Has to be called again after each Boot. The exact lists expected below also rely on Boot
    // having dropped the earlier callback, which would record a closing twice.
    void CountClosings() {
        UIManager::MenuClosed.AddCallback(
            [this](Object*, const MenuClosedEventArgs& e) { closed.push_back(e.ClosedMenu()); });
    }
};

// The area is the rectangle in its own space: its left and bottom edges
// belong to it, its right and top edges do not.
TEST_F(LevelStartMenuManagerTest, ATouchStartsPlayOnlyInsideTheHalfOpenArea) {
    struct Case {
        Vector2 at;
        bool starts;
    };
    // The area covers x from 0 up to 1080 and y from 240 up to 960, so (0, 240) starts play while
    // x = 1080 or y = 960 does not.
    const Case cases[] = {
        {{0, 240}, true}, // the bottom-left corner
        {{540, 600}, true}, // the middle
        {{1079, 959}, true}, // just inside the top-right corner
        {{1080, 600}, false}, // the right edge
        {{540, 960}, false}, // the top edge
        {{540, 239}, false}, // below the bottom edge
        {{-1, 600}, false}, // left of the left edge
        {{540, 1400}, false}, // the upper half, where the other screens keep their controls
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.at.x) + ", " + std::to_string(c.at.y));
        Boot(OptionsFor(1080, 1920));
        PlaceStart();
        // The rectangle is given as left, bottom, width and height, so its top is 240 + 720 = 960.
        EXPECT_EQ(ScreenRect(At("HoldAndMove")), Rect(0, 240, 1080, 720));
        closed.clear();
        CountClosings();
        ShowStart();
        Touch(c.at);
        EXPECT_EQ(Started(), c.starts);
        // A start shows in four places that have to agree: the start event, the game state,
        // exactly one closing of this screen, and the hidden hint area.
        EXPECT_EQ(Game::GameState(), c.starts ? GameStates::InGame : GameStates::None);
        EXPECT_EQ(closed, c.starts ? std::vector<MenuTypes>{MenuTypes::LevelStart} : std::vector<MenuTypes>{});
        EXPECT_EQ(Shown("HoldAndMove"), !c.starts);
    }
}

// The settings screen on top suspends the start test; the click that closes
// it lands outside the area, and a finger already down starts play in the
// first frame the screen is on top again, whatever its phase.
TEST_F(LevelStartMenuManagerTest, TheSettingsScreenOnTopHoldsPlayBackUntilItCloses) {
    // Two ways of closing are tried: a click on the close button, which must not count as a start,
    // and closing from code with a finger held inside the area, which must.
    PlaceStart();
    Instantiate("SettingsScreen", &Headless::FindByPath("Canvas"));
    SoundOn();
    Headless::Step();
    ShowStart();
    Headless::TapControl(root + "/Btn_Settings");
    EXPECT_EQ(TapSounds(), 1u);
    EXPECT_EQ(UIManager::CurrentMenu(), MenuTypes::Settings);
    EXPECT_TRUE(Start().IsMenuVisible) << "still shown below";

    // This point would start play if the screen were on top, so nothing but the settings screen
    // holds it back.
    Touch(Inside);
    EXPECT_FALSE(Started());
    Headless::TapControl("Canvas/SettingsScreen/PopUp/Btn_Close");
    EXPECT_EQ(UIManager::CurrentMenu(), MenuTypes::LevelStart);
    EXPECT_FALSE(Started()) << "the closing click is no start";

    UIManager::ShowMenu(MenuTypes::Settings);
    Headless::Press(Inside);
    // By now the touch is past its beginning, so a start test that looked only for new touches
    // would miss it later.
    Headless::Step(3);
    EXPECT_FALSE(Started()) << "held down under the settings screen";
    UIManager::HideMenu(MenuTypes::Settings);
    Headless::Step();
    EXPECT_TRUE(Started()) << "the held finger, no longer beginning, starts play";
    // The finger is lifted after the start, and a further frame shows that this causes no error.
    Headless::Release();
    Headless::Step();
    EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
}

// First closes the shop by its button, then checks the layout that makes this work: no control of
// the shop, the settings screen or the settings button may share the area's height.
TEST_F(LevelStartMenuManagerTest, ClosingTheShopOverTheScreenStartsNoPlay) {
    PlaceStart();
    SceneObject& canvas = Headless::FindByPath("Canvas");
    Instantiate("Shop", &canvas);
    Instantiate("SettingsScreen", &canvas);
    SoundOn();
    Headless::Step();
    ShowStart();

    UIManager::ShowMenu(MenuTypes::Shop);
    Touch(Inside);
    EXPECT_FALSE(Started());
    Headless::TapControl("Canvas/Shop/Popup/Btn_Close");
    EXPECT_EQ(UIManager::CurrentMenu(), MenuTypes::LevelStart);
    EXPECT_FALSE(Started());

    // Every control of the two screens shown over this one, and its own
    // settings button, lie outside the area.
    UIManager::ShowMenu(MenuTypes::Shop);
    UIManager::ShowMenu(MenuTypes::Settings);
    Headless::Step();
    const Rect area = ScreenRect(At("HoldAndMove"));
    std::vector<const SceneObject*> controls = {&At("Btn_Settings"),
                                                &Headless::FindByPath("Canvas/Shop/Popup/Btn_Close"),
                                                &Headless::FindByPath("Canvas/Shop/Popup/Btn_OfferWall")};
    const SceneObject& settings = Headless::FindByPath("Canvas/SettingsScreen");
    // The argument includes inactive children, so controls hidden at the moment are checked too.
    for (auto* c : settings.GetComponentsInChildren<Button>(true)) controls.push_back(&c->GetSceneObject());
    for (auto* c : settings.GetComponentsInChildren<Slider>(true)) controls.push_back(&c->GetSceneObject());
    for (auto* c : settings.GetComponentsInChildren<PointerClickTrigger>(true))
        controls.push_back(&c->GetSceneObject());
    for (const SceneObject* control : controls) {
        const Rect r = ScreenRect(*control);
        // Only a gap in height counts: a control has to lie wholly at or above 960 or at or below
        // 240. One beside the area at the same height would fail.
        EXPECT_TRUE(r.yMin() >= area.yMax() || r.yMax() <= area.yMin()) << control->Path();
    }
}

// The horizontal sweep starts 10 right of the hand's place and swings 260 to each side, one second
// per quarter, so it repeats after 4 seconds. The loop starts 20 right, swings 195 sideways and 80
// up and down, with two vertical swings for each horizontal one, which draws a lying eight.
TEST_F(LevelStartMenuManagerTest, TheSweepsStartBesideTheHandsPlaceAndKeepTheirTimes) {
    struct Mark {
        float at;
        float x, y; // the hand's local position
    };
    struct Case {
        HandAnimations hint;
        std::vector<Mark> marks;
    };
    // The hand stands at local (0, -75) in the scene.
    const Case cases[] = {
        {HandAnimations::Horizontal,
         {{0, 10, -75}, {1, -250, -75}, {2, 10, -75}, {3, 270, -75}, {4, 10, -75}, {5, -250, -75}}},
        {HandAnimations::Loop,
         {{0, 20, -75},
          {0.5f, 20 - 195 * 0.7071068f, 5},
          {1, -175, -75},
          {1.5f, -175 + 195 * 0.2928932f, -155},
          {2, 20, -75},
          {2.5f, 20 + 195 * 0.7071068f, 5},
          {3, 215, -75},
          {4, 20, -75}}},
    };
    // The loop's x follows a sine, so half a second is not half the way: at 0.5 it is 20 - 195 *
    // 0.7071 = -117.9, and at 1.5 on the way back it is the same. Only y tells the two moments
    // apart, 5 and -155.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.hint));
        Boot(OptionsFor(1080, 1920));
        // The hint is chosen in the callback, before the screen is shown, because showing starts
        // the animation.
        PlaceStart([&](LevelStartMenuManager& s) { s.HandAnimation = c.hint; });
        ShowStart();
        EXPECT_EQ(Shown("HoldAndMove/LeftRight"), c.hint == HandAnimations::Horizontal);
        EXPECT_EQ(Shown("HoldAndMove/Loop"), c.hint == HandAnimations::Loop);
        EXPECT_FALSE(Shown("HoldAndMove/Tap"));
        EXPECT_TRUE(Shown("HoldAndMove/Hand"));
        EXPECT_FALSE(Shown("SecondTap")) << "the second-tap hint is off";
        for (const Mark& m : c.marks) {
            StepTo(m.at);
            // A small tolerance is needed for the sine values; a hundredth is still far below the
            // distance between neighbouring marks.
            EXPECT_NEAR(HandLocal().x, m.x, 0.01f) << m.at;
            EXPECT_NEAR(HandLocal().y, m.y, 0.01f) << m.at;
        }
    }
}

// Tap: the hand presses at its place, the marker flashing under its finger.
TEST_F(LevelStartMenuManagerTest, TheTapHintPressesEveryLoopAfterItsDelay) {
    // The first press starts at 2.0 seconds, reaches full size reduction at 2.25 together with the
    // flash, and is undone by 2.5. The half second before the hint starts is not repeated, so
    // later presses follow every 2.25 seconds.
    PlaceStart([](LevelStartMenuManager& s) { s.HandAnimation = HandAnimations::Tap; });
    ShowStart();
    EXPECT_FALSE(Shown("HoldAndMove/LeftRight"));
    EXPECT_FALSE(Shown("HoldAndMove/Loop"));
    EXPECT_FALSE(Shown("HoldAndMove/Tap"));
    EXPECT_EQ(HandLocal(), Vector3(0, -75, 0)) << "the tap keeps the hand's place";
    EXPECT_EQ(HandScale(), Vector3(1.5f, 1.5f, 1.5f));

    // These are offsets added to the first round's times; with 4.5 the third press runs from 6.5
    // to 7.0.
    for (float loop : {0.0f, 2.25f, 4.5f}) {
        SCOPED_TRACE(loop);
        StepTo(loop + 2.0f);
        EXPECT_EQ(HandScale(), Vector3(1.5f, 1.5f, 1.5f)) << "0.5 s to start, then 1.5 s of wait";
        StepTo(loop + 2.125f);
        EXPECT_GT(HandScale().x, 1.0f);
        EXPECT_LT(HandScale().x, 1.5f);
        StepTo(loop + 2.25f - Frame);
        EXPECT_FALSE(Shown("HoldAndMove/Tap"));
        StepTo(loop + 2.25f);
        EXPECT_EQ(HandScale(), Vector3::one());
        EXPECT_TRUE(Shown("HoldAndMove/Tap"));
        // The flash lasts 0.1 seconds from 2.25, so at 2.375 it has to be gone while the hand is
        // still growing back.
        StepTo(loop + 2.375f);
        EXPECT_FALSE(Shown("HoldAndMove/Tap")) << "a tenth of a second's flash";
        StepTo(loop + 2.5f);
        EXPECT_EQ(HandScale(), Vector3(1.5f, 1.5f, 1.5f));
        EXPECT_EQ(HandLocal(), Vector3(0, -75, 0));
    }
}

// One round lasts 3 seconds: press by 2.25, slide until 2.75, back at the start by 3.25. The four
// straight directions move by 160; the diagonal ones have no movement, and the hand presses on the
// spot.
TEST_F(LevelStartMenuManagerTest, TheSlideHintMovesHandAndMarkerAlongItsDirection) {
    struct Case {
        Directions direction;
        Vector3 v;
    };
    const Case cases[] = {
        {Directions::Up, {0, 160, 0}},     {Directions::Right, {160, 0, 0}}, {Directions::Down, {0, -160, 0}},
        {Directions::Left, {-160, 0, 0}},  {Directions::UpRight, {0, 0, 0}}, {Directions::DownRight, {0, 0, 0}},
        {Directions::DownLeft, {0, 0, 0}}, {Directions::UpLeft, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        Boot(OptionsFor(1080, 1920));
        PlaceStart([&](LevelStartMenuManager& s) {
            s.HandAnimation = HandAnimations::Slide;
            s.HandSlideDirection = c.direction;
        });
        // Read before the showing, because the showing halves the marker.
        const Vector3 markerScale = ScaleAt("HoldAndMove/Tap");
        ShowStart();
        // The area's middle is (540, 600); the hand stands 10 right of it and 75 below.
        const Vector3 h{550, 525, 0};
        EXPECT_EQ(HandLocal(), Vector3(10, -75, 0));
        EXPECT_EQ(HandWorld(), h);
        EXPECT_EQ(ScaleAt("HoldAndMove/Tap"), markerScale * 0.5f);

        for (float loop : {0.0f, 3.0f}) {
            SCOPED_TRACE(loop);
            StepTo(loop + 2.25f - Frame);
            EXPECT_FALSE(Shown("HoldAndMove/Tap"));
            EXPECT_EQ(HandWorld(), h);
            StepTo(loop + 2.25f);
            EXPECT_EQ(HandScale(), Vector3::one());
            EXPECT_TRUE(Shown("HoldAndMove/Tap"));
            // The marker keeps a fixed offset from the hand. It appears at (532, 600) and, for a
            // slide to the right, ends at (692, 600) while the hand goes from (550, 525) to (710,
            // 525).
            EXPECT_EQ(WorldAt("HoldAndMove/Tap"), h + Vector3(-18, 75, 0)) << "under the fingertip";
            StepTo(loop + 2.75f);
            EXPECT_EQ(HandWorld(), h + c.v);
            EXPECT_EQ(WorldAt("HoldAndMove/Tap"), h + Vector3(-18, 75, 0) + c.v);
            EXPECT_FALSE(Shown("HoldAndMove/Tap"));
            StepTo(loop + 3.0f);
            // At this moment the hand is on its way back. The check is left out for the diagonals,
            // whose hand never leaves its place.
            if (c.v != Vector3::zero()) {
                EXPECT_NE(HandWorld(), h);
            }
            StepTo(loop + 3.25f);
            EXPECT_EQ(HandWorld(), h);
            EXPECT_EQ(HandScale(), Vector3(1.5f, 1.5f, 1.5f));
        }
        EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
    }
}

// Mend: the marker is halved once, not again at every showing.
TEST_F(LevelStartMenuManagerTest, TheSlideHalvesItsMarkerOnceWhateverTheShowings) {
    PlaceStart([](LevelStartMenuManager& s) { s.HandAnimation = HandAnimations::Slide; });
    // The full size has to be taken before the first showing; halving at each showing would give a
    // quarter and then an eighth of it.
    const Vector3 full = ScaleAt("HoldAndMove/Tap");
    for (int showing = 0; showing < 3; ++showing) {
        ShowStart();
        EXPECT_EQ(ScaleAt("HoldAndMove/Tap"), full * 0.5f) << showing;
        // Goes past the half second after which the hint starts, so each round includes a hint
        // that really ran.
        StepTo(1.0f);
        UIManager::HideMenu(MenuTypes::LevelStart);
    }
}

// Mend: a quick hide and show leaves the hint of the new showing running,
// half a second after that showing; the earlier one's start does not stop it.
TEST_F(LevelStartMenuManagerTest, AShowingSoonAfterAHideStartsItsOwnHintOnTime) {
    // The first showing's start would fall due at 0.5, after the second showing at 0.375. The
    // flashes have to follow the second one, at 2.625, 4.875 and 7.125, and not come at 2.25.
    PlaceStart([](LevelStartMenuManager& s) { s.HandAnimation = HandAnimations::Tap; });
    ShowStart();
    StepTo(0.25f);
    UIManager::HideMenu(MenuTypes::LevelStart);
    StepTo(0.375f);
    // Shown through the manager directly, so the clock keeps counting from the first showing and
    // `shown` can be added to the times.
    UIManager::ShowMenu(MenuTypes::LevelStart);
    const float shown = 0.375f;
    for (float flash : {shown + 2.25f, shown + 4.5f, shown + 6.75f}) {
        StepTo(flash - Frame);
        EXPECT_FALSE(Shown("HoldAndMove/Tap")) << flash;
        StepTo(flash);
        EXPECT_TRUE(Shown("HoldAndMove/Tap")) << flash;
        EXPECT_EQ(HandScale(), Vector3::one());
    }
}

// Hiding the screen stops the hand at once, wherever it was.
TEST_F(LevelStartMenuManagerTest, HidingStopsTheHandsSequences) {
    // At 2.125 seconds each of these hints is in the middle of a movement; for the tap the hand is
    // half pressed. The screen is hidden here by a touch that starts play.
    for (HandAnimations hint : {HandAnimations::Horizontal, HandAnimations::Loop, HandAnimations::Tap}) {
        SCOPED_TRACE(static_cast<int>(hint));
        Boot(OptionsFor(1080, 1920));
        PlaceStart([&](LevelStartMenuManager& s) { s.HandAnimation = hint; });
        ShowStart();
        StepTo(2.125f);
        Touch(Inside);
        ASSERT_TRUE(Started());
        // Taken after the touch, so the later comparison shows that the hand stood still from the
        // hiding on, at whatever place and size it had.
        const Vector3 place = HandLocal(), scale = HandScale();
        StepTo(6.0f);
        EXPECT_EQ(HandLocal(), place);
        EXPECT_EQ(HandScale(), scale);
        EXPECT_FALSE(Shown("HoldAndMove"));
    }
}

class PointItemTest : public LevelStartMenuManagerTest {
protected:
    // A camera looking down on the board and an outlined item on it.
    Outline& MakeItem(Vector3 at) {
        SceneObject& camera = SceneObject::Create("Main Camera");
        // Camera::Main() finds its camera by this tag, and the expected hand position is worked
        // out through it.
        camera.SetTag("MainCamera");
        camera.GetTransform().SetPosition({0, 10, -8});
        camera.GetTransform().LookAt(Vector3::zero());
        camera.AddComponent<Camera>();
        SceneObject& item = SceneObject::Create("Item");
        item.GetTransform().SetPosition(at);
        Outline& outline = item.AddComponent<Outline>();
        // Switched off at first, so an outline seen later was switched on by the hint.
        outline.SetEnabled(false);
        return outline;
    }
};

// In each round of 3 seconds the hand appears at 1.0, dips 50 towards the item by 1.25, and is
// back up and hidden at 1.5. The outline goes on and off with it.
TEST_F(PointItemTest, TheHandPointsAtTheItemEveryThreeSecondsAndOutlinesIt) {
    Outline& item = MakeItem({1, 0, 2});
    PlaceStart([&](LevelStartMenuManager& s) {
        s.HandAnimation = HandAnimations::PointItem;
        s.PointItem = Ref<Outline>(&item);
    });
    ShowStart();
    EXPECT_FALSE(Shown("HoldAndMove/Hand"));
    const Vector3 up = At("HoldAndMove/Hand").GetTransform().Up();
    EXPECT_NEAR(up.x, 0.0f, 1e-5f);
    EXPECT_NEAR(up.y, -1.0f, 1e-5f) << "turned half round to point down";
    // The item's place on the screen comes from the camera; the hand waits 10 to the left of it
    // and 200 above.
    const Vector3 s = Camera::Main()->WorldToScreenPoint(item.GetTransform().Position());
    const Vector3 above{s.x - 10, s.y + 200, s.z};

    for (float loop : {0.0f, 3.0f, 6.0f}) {
        SCOPED_TRACE(loop);
        StepTo(loop + 1.0f - Frame);
        EXPECT_FALSE(item.Enabled());
        EXPECT_FALSE(Shown("HoldAndMove/Hand"));
        StepTo(loop + 1.0f);
        EXPECT_TRUE(item.Enabled());
        EXPECT_TRUE(Shown("HoldAndMove/Hand"));
        EXPECT_EQ(HandWorld(), above);
        StepTo(loop + 1.25f);
        EXPECT_EQ(HandWorld(), above - Vector3(0, 50, 0));
        StepTo(loop + 1.5f - Frame);
        EXPECT_TRUE(item.Enabled());
        StepTo(loop + 1.5f);
        EXPECT_FALSE(item.Enabled()) << "outlined for half a second";
        EXPECT_EQ(HandWorld(), above);
        EXPECT_FALSE(Shown("HoldAndMove/Hand"));
    }
    // The outline is taken off through the published name.
    EXPECT_NE(LevelStartMenuManager::StaticType().FindMethod("HideItemPointingOutline"), nullptr);

    // The fourth round begins at 9, so at 10 the item has just been outlined and the hiding falls
    // into the middle of a pointing.
    StepTo(10.0f);
    EXPECT_TRUE(item.Enabled());
    UIManager::HideMenu(MenuTypes::LevelStart);
    EXPECT_FALSE(item.Enabled()) << "hiding takes the outline off";
    // Further pointings would have come at 13 and 16, and the outline would be on again at the
    // last of them.
    StepTo(16.0f);
    EXPECT_FALSE(item.Enabled());
    EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
}

// With no item set there is nothing to point at; the screen has to stay visible and raise no error
// while the hand stays hidden.
TEST_F(PointItemTest, WithoutAnItemThePointingHintHidesTheHand) {
    PlaceStart([](LevelStartMenuManager& s) { s.HandAnimation = HandAnimations::PointItem; });
    ShowStart();
    StepTo(5.0f);
    EXPECT_FALSE(Shown("HoldAndMove/Hand"));
    EXPECT_TRUE(Start().IsMenuVisible);
    EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
}

class SecondTapTest : public LevelStartMenuManagerTest {
protected:
    // The callback notes the time of each flash, so a test can compare the whole list and notice
    // an extra cycle as well as a missing one.
    void PlaceWithSecondTap() {
        PlaceStart([](LevelStartMenuManager& s) { s.ShowSecondTapAnimation = true; });
        Start().SecondTapAnimated.AddCallback([this](Object* sender, const EventArgs&) {
            EXPECT_EQ(sender, &Start());
            flashes.push_back(SinceStart());
        });
    }

    // One cycle from `start`: the finger presses, the tap flashes, the side goes.
    void ExpectCycle(float start, const std::string& side, const std::string& other) {
        // Times are counted from `start`: pressed with a flash at 0.25, flash gone by 0.375,
        // finger back and side hidden at 0.75, then a pause until the other side begins at 2.75.
        SCOPED_TRACE(side + " at " + std::to_string(start));
        StepTo(start);
        EXPECT_TRUE(Shown("SecondTap/" + side));
        EXPECT_FALSE(Shown("SecondTap/" + other));
        EXPECT_FALSE(Shown("SecondTap/" + side + "/Tap"));
        // The cycle starts the finger with a z scale of 0, and the release ends at 1.5 on all
        // three axes, so the two comparisons differ on purpose.
        EXPECT_EQ(ScaleAt("SecondTap/" + side + "/Finger"), Vector3(1.5f, 1.5f, 0));
        StepTo(start + 0.25f - Frame);
        EXPECT_FALSE(Shown("SecondTap/" + side + "/Tap"));
        StepTo(start + 0.25f);
        EXPECT_EQ(ScaleAt("SecondTap/" + side + "/Finger"), Vector3::one());
        EXPECT_TRUE(Shown("SecondTap/" + side + "/Tap"));
        // Guards the call to back() below, which must not be made on an empty list. The assertion
        // leaves only this helper, and the calling test goes on.
        ASSERT_FALSE(flashes.empty());
        EXPECT_FLOAT_EQ(flashes.back(), start + 0.25f);
        StepTo(start + 0.375f);
        EXPECT_FALSE(Shown("SecondTap/" + side + "/Tap"));
        StepTo(start + 0.75f - Frame);
        EXPECT_TRUE(Shown("SecondTap/" + side));
        StepTo(start + 0.75f);
        EXPECT_EQ(ScaleAt("SecondTap/" + side + "/Finger"), Vector3(1.5f, 1.5f, 1.5f));
        EXPECT_FALSE(Shown("SecondTap/" + side));
        // The check stops one frame short of 2.75, because the other side appears at that moment.
        StepTo(start + 2.75f - Frame);
        EXPECT_FALSE(Shown("SecondTap/" + other));
    }

    std::vector<float> flashes;
};

// Cycles start at 0, 2.75 and 5.5 and flash a quarter of a second in, which gives 0.25, 3.0 and
// 5.75.
TEST_F(SecondTapTest, TheSidesAlternateEveryCycleStartingLeft) {
    PlaceWithSecondTap();
    ShowStart();
    EXPECT_TRUE(Shown("SecondTap"));
    ExpectCycle(0.0f, "Left", "Right");
    ExpectCycle(2.75f, "Right", "Left");
    ExpectCycle(5.5f, "Left", "Right");
    EXPECT_EQ(flashes, (std::vector<float>{0.25f, 3.0f, 5.75f}));

    // The alternation goes on at a later showing of the scene.
    UIManager::HideMenu(MenuTypes::LevelStart);
    StepTo(10.0f);
    // ShowStart sets the clock back to zero. The last cycle was on the left, so this showing has
    // to begin on the right.
    ShowStart();
    ExpectCycle(0.0f, "Right", "Left");
}

// Mend: hiding cancels the pending cycle, so a quick hide and show runs one cycle, not two.
TEST_F(SecondTapTest, AQuickHideAndShowRunsOneCycle) {
    // The left cycle is over at 0.75 and the next is due at 2.75 when the screen is hidden at 1.0.
    // The new showing begins at once on the right, at 1.125.
    PlaceWithSecondTap();
    ShowStart();
    StepTo(1.0f);
    UIManager::HideMenu(MenuTypes::LevelStart);
    StepTo(1.125f);
    UIManager::ShowMenu(MenuTypes::LevelStart);
    ExpectCycle(1.125f, "Right", "Left");
    ExpectCycle(3.875f, "Left", "Right");
    StepTo(10.0f);
    // Four cycles 2.75 apart from 1.125 on. A surviving cycle of the first showing would add a
    // flash at 3.0.
    EXPECT_EQ(flashes, (std::vector<float>{0.25f, 1.375f, 4.125f, 6.875f, 9.625f}));
}

// Mend: the cycle is bound to the screen. A Retry soon after the first touch
// reloads the scene while the next cycle is pending; nothing of it runs after.
TEST_F(SecondTapTest, AReloadSoonAfterTheFirstTouchLeavesNoCycleBehind) {
    PlaceWithSecondTap();
    ShowStart();
    // The first cycle has finished by now, so what the reload meets is the delayed call for the
    // next one, due at 2.75.
    StepTo(1.0f);
    Touch(Inside);
    ASSERT_TRUE(Started());
    UIManager::ResetForTests(); // as the level change clears the registry
    SceneManager::LoadScene("UiTest");
    Headless::Step();
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    // Five seconds go well past the time the pending cycle was due. The list belongs to the
    // fixture and outlives the scene, so a late flash would still show up in it.
    Headless::StepSeconds(5.0f);
    EXPECT_EQ(flashes, std::vector<float>{0.25f});
    EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
}

// Every tween and delayed call of every hint is bound to the screen.
TEST_F(PointItemTest, NothingOfAHintRunsAfterTheSceneChanges) {
    struct Case {
        HandAnimations hint;
        float changeAt;
    };
    // The moments fall into different stages: a tap before its start delay is over and at its
    // flash, a slide on its way out and before its return ends, a pointing at its appearance and
    // during its dip.
    const Case cases[] = {
        {HandAnimations::Horizontal, 0.5f}, {HandAnimations::Loop, 1.25f},       {HandAnimations::Tap, 0.25f},
        {HandAnimations::Tap, 2.25f},       {HandAnimations::Slide, 2.5f},       {HandAnimations::Slide, 2.875f},
        {HandAnimations::PointItem, 1.0f},  {HandAnimations::PointItem, 1.125f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.hint)) + " left at " + std::to_string(c.changeAt) + " s");
        Boot(OptionsFor(1080, 1920));
        Outline& item = MakeItem({0, 0, 0});
        PlaceStart([&](LevelStartMenuManager& s) {
            s.HandAnimation = c.hint;
            s.PointItem = Ref<Outline>(&item);
            // The second-tap hint runs alongside each case, so its cycle has to end with the scene
            // as well.
            s.ShowSecondTapAnimation = true;
        });
        ShowStart();
        StepTo(c.changeAt);
        // Without something running at the moment of the change, the count of zero afterwards
        // would prove nothing.
        ASSERT_GT(Tweens::ActiveCount(), 0u);

        UIManager::ResetForTests();
        SceneManager::LoadScene("UiTest");
        Headless::Step();
        EXPECT_EQ(Tweens::ActiveCount(), 0u);
        Headless::StepSeconds(6.0f);
        EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
    }
}

// The level may show the screen before the screen's own first frame.
TEST_F(LevelStartMenuManagerTest, AShowingBeforeTheFirstFrameStartsTheHandAtItsPlace) {
    // The callback shows the screen while it is still being placed, so the showing comes before
    // any frame of the screen has run.
    Place("LevelStartScreen", [](SceneObject& copy) {
        copy.GetComponent<LevelStartMenuManager>()->HandAnimation = HandAnimations::Tap;
        UIManager::ShowMenu(MenuTypes::LevelStart);
    });
    EXPECT_EQ(HandLocal(), Vector3(0, -75, 0));
    // ShowStart is not used here, so the clock is started by hand.
    StartClock();
    // Four seconds cover the start delay and a whole press, after which the hand must still stand
    // at its own place.
    StepTo(4.0f);
    EXPECT_EQ(HandLocal(), Vector3(0, -75, 0));
    Touch(Inside);
    EXPECT_TRUE(Started()) << "subscribed and started all the same";
}

} // namespace
