/*
 * Exercises the power-up frames of the level start screen through a headless scene: the offer a
 * frame shows, its place in the row, its looks, and the two ways of gaining a level. The fixture
 * places the screen and a HUD, collects the screen's PoweredUp events in a shared list and shows
 * the screen. Tests then write settings and video availability, add frames, and tap or raise an ad
 * event, reading the result back from scene objects, the event list and the settings. Settings are
 * written before a frame is added, because a frame already standing does not follow a later write
 * by itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Core/Errors.h"
#include "Platform/Headless/HeadlessUI.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Services/Resources.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Scripts/Common/Mobile/AdManager.h"
#include "Scripts/Common/Settings.h"
#include "Scripts/Common/UI/HUDManager.h"
#include "game/Common/UI/LevelStartScreen.h"

using namespace Platform;
using LevelStartScreen::Inside;
using Quorvane::AdManager;
using Quorvane::MenuClosedEventArgs;
using Quorvane::MenuTypes;
using Quorvane::RewardedVideoRewardedEventArgs;
using Quorvane::Settings;
using Quorvane::UIManager;

namespace {

// The tests compare sprites by pointer, so two loads of one name have to give the same object.
std::shared_ptr<Sprite> Picture(const std::string& name) { return Resources::Load<Sprite>("Screens/" + name); }

// What a frame shows: its price, the free offer or neither.
enum class Offer { Price, Free, Unavailable };

class PowerUpFrames : public LevelStartScreen::Fixture {
protected:
    // Looped tests call this again for each case, so the event list is emptied first; records of
    // an earlier case would otherwise spoil the exact lists expected later.
    void SetUp() override {
        LevelStartScreen::Fixture::SetUp();
        raised.clear();
        PlaceStart();
        SceneObject& canvas = Headless::FindByPath("Canvas");
        Instantiate("HUD", &canvas);
        SoundOn();
        Headless::Step();
        // The callback captures the fixture and copies the values out of the arguments, so the
        // records can be compared after the event is over.
        Start().PoweredUp.AddCallback([this](Object* sender, const PoweredUpEventArgs& e) {
            EXPECT_EQ(sender, &Start());
            raised.push_back({e.PowerUp(), e.Level(), e.Method()});
        });
        ShowStart();
    }

    // The name does three jobs: key of the frame, settings key of its level, and tail of the
    // picture's name, so "Time" needs a picture "PowerUp_Time". In the title, #$# stands for the
    // level, and a background number of -1 takes the backgrounds in turn.
    SceneObject& AddFrame(const std::string& name = "Time",
                          PowerUpIconAnimations animation = PowerUpIconAnimations::None, int backgroundNo = -1,
                          const std::string& title = "Level #$#") {
        Start().AddPowerUpFrame(name, Picture("PowerUp_" + name), name + " power", title, animation, backgroundNo);
        return *Start().PowerUpFrames().At(name);
    }

    static std::string TextOf(const SceneObject& frame, const std::string& path) {
        return frame.FindChildOrThrow(path).GetComponent<Text>()->GetText();
    }
    // Asks for the state in the hierarchy, so a child of a switched-off parent counts as off even
    // when its own switch is on.
    static bool On(const SceneObject& frame, const std::string& path) {
        return frame.FindChildOrThrow(path).ActiveInHierarchy();
    }
    // Reads the offer from what is visible instead of from the manager's state. The button and the
    // message exclude each other, and so do the two icons on the button; the icons are looked at
    // only when the button shows, since under a hidden button both read as off.
    static Offer OfferOf(const SceneObject& frame) {
        const bool get = On(frame, "Btn_Get"), notAvailable = On(frame, "Msg_NotAvailable");
        EXPECT_NE(get, notAvailable) << "one of the two";
        if (!get) return Offer::Unavailable;
        EXPECT_NE(On(frame, "Btn_Get/Coin"), On(frame, "Btn_Get/Ad")) << "one icon";
        return On(frame, "Btn_Get/Ad") ? Offer::Free : Offer::Price;
    }
    // Taps at the button's screen position, so whatever lies on top at that point takes part in
    // the test.
    static void TapGet(const SceneObject& frame) {
        Headless::Tap(Headless::ScreenPointOf(frame.FindChildOrThrow("Btn_Get")));
    }

    // `otherwise` comes back when the key has no value; the tests pass 1 for a level and 0 for
    // coins.
    static int Stored(const std::string& key, int otherwise) { return Settings::ReadIntSetting(key, otherwise); }
    // The store as the next start of the game reads it.
    static int Saved(const std::string& key, int otherwise) {
        // Dropping the values in memory first makes the loaded ones the only source, so a change
        // that was set but not saved cannot pass. Tests call this last, because it replaces the
        // settings they work on.
        Settings::ResetForTests();
        EXPECT_TRUE(Settings::Load());
        return Settings::ReadIntSetting(key, otherwise);
    }
    // The cast holds because SetUp places a HUD, which registers under this key.
    static HUDManager& Hud() { return static_cast<HUDManager&>(*UIManager::Menus().At(MenuTypes::HUD)); }

    // One PoweredUp event by value; the defaulted comparison lets a test check the whole list,
    // order and count included, in one expectation.
    struct Raised {
        std::string powerUp;
        int level;
        PowerUpMethods method;
        friend bool operator==(const Raised&, const Raised&) = default;
    };
    std::vector<Raised> raised;
};

// The price wins whenever the coins reach it, even with a video at hand; with fewer coins a video
// makes the offer free, and without one nothing is offered. The prices here are 100, 150 and 200
// for levels 1, 2 and 3, so 200 coins at level 3 still show the price while 199 do not.
TEST_F(PowerUpFrames, AFrameOffersThePriceOrAVideoOrNothing) {
    struct Case {
        const char* what;
        // Left empty, the level is never written, and the frame has to take it as 1.
        std::optional<int> level;
        int coins;
        bool video, removeAds;
        Offer offer;
        const char* title;
        const char* button; // the button's label in the price and free states
        bool waitsForVideo;
    };
    const Case cases[] = {
        {"level 1 with its price", {}, 100, false, false, Offer::Price, "Level 1", "100", false},
        {"level 1 a coin short, with a video", {}, 99, true, false, Offer::Free, "Level 1", "Free", false},
        {"level 2 with its price", 2, 150, false, false, Offer::Price, "Level 2", "150", false},
        {"level 3 with its price", 3, 200, true, false, Offer::Price, "Level 3", "200", false},
        {"level 3 a coin short", 3, 199, false, false, Offer::Unavailable, "Level 3", nullptr, true},
        {"no coins, ads removed", {}, 0, false, true, Offer::Unavailable, "Level 1", nullptr, false},
        {"free whatever the ads setting", {}, 0, true, true, Offer::Free, "Level 1", "Free", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp and TearDown are run by hand around each case, so no frame or setting of one case
        // reaches the next.
        SetUp();
        if (c.level) Settings::WriteSetting("Time", *c.level);
        // All of this comes before AddFrame, because the offer is checked right after the frame is
        // made, with no step between.
        Settings::WriteSetting("Score", c.coins);
        Settings::WriteSetting("RemoveAds", c.removeAds);
        AdManager::SetRewardedVideoAvailableForTests(c.video);
        const SceneObject& frame = AddFrame();
        EXPECT_EQ(OfferOf(frame), c.offer);
        EXPECT_EQ(TextOf(frame, "Text_Top"), c.title);
        EXPECT_EQ(TextOf(frame, "Msg_NotAvailable/Text"), "Not Available");
        if (c.button) {
            EXPECT_EQ(TextOf(frame, "Btn_Get/Text"), c.button);
        }

        // An unavailable frame waits, while ads are on, for a video to come;
        // the screen then offers it in its next frame.
        AdManager::SetRewardedVideoAvailableForTests(true);
        Headless::Step();
        // Only the frame at level 3 with 199 coins changes, from unavailable to free. The one with
        // ads removed stays unavailable, and those already showing a price or a free offer keep
        // it.
        EXPECT_EQ(OfferOf(frame), c.waitsForVideo ? Offer::Free : c.offer);
        EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
        TearDown();
    }
}

// Showing the screen does not refresh a waiting frame; the refresh belongs to the frame steps of a
// visible screen. The offer is therefore read once directly after showing and once a step later.
TEST_F(PowerUpFrames, AFrameWaitingForAVideoIsRefreshedOnlyWhileTheScreenShows) {
    const SceneObject& frame = AddFrame();
    ASSERT_EQ(OfferOf(frame), Offer::Unavailable);
    UIManager::HideMenu(MenuTypes::LevelStart);
    AdManager::SetRewardedVideoAvailableForTests(true);
    // Three steps with a video ready would be ample for a refresh if the hidden screen still
    // looked for one.
    Headless::Step(3);
    UIManager::ShowMenu(MenuTypes::LevelStart);
    EXPECT_EQ(OfferOf(frame), Offer::Unavailable);
    Headless::Step();
    EXPECT_EQ(OfferOf(frame), Offer::Free);
}

TEST_F(PowerUpFrames, AFrameBackFromTheFreeOfferShowsTheCoinAgain) {
    AdManager::SetRewardedVideoAvailableForTests(true);
    const SceneObject& frame = AddFrame();
    ASSERT_EQ(OfferOf(frame), Offer::Free);
    Settings::WriteSetting("Score", 500);
    // Writing the coins does not redraw the frame, so the refresh is asked for here. With 500
    // coins against a price of 100 the icon and the label both have to return from the free state.
    Start().UpdatePowerUpFrameStateAndLayout();
    EXPECT_EQ(OfferOf(frame), Offer::Price);
    EXPECT_TRUE(On(frame, "Btn_Get/Coin"));
    EXPECT_FALSE(On(frame, "Btn_Get/Ad"));
    EXPECT_EQ(TextOf(frame, "Btn_Get/Text"), "100");
}

// Frames stand 300 apart around the middle, and the whole row is laid out again with every frame
// added: one frame sits at 0, two at -150 and 150, three at -300, 0 and 300. The side buttons keep
// their x and take the row's height.
TEST_F(PowerUpFrames, TheRowIsCentredAtItsHeightWithTheSideButtons) {
    SceneObject& canvas = Headless::FindByPath("Canvas");
    SceneObject& left = SceneObject::Create("Left", &canvas, true);
    SceneObject& right = SceneObject::Create("Right", &canvas, true);
    left.GetTransform().SetPosition({100, 1500, 0});
    right.GetTransform().SetPosition({980, 1500, 0});
    Start().LeftButton = Ref<SceneObject>(&left);
    Start().RightButton = Ref<SceneObject>(&right);

    const std::vector<std::vector<float>> rows = {{0}, {-150, 150}, {-300, 0, 300}};
    const char* const names[] = {"Time", "Jump", "Extra"};
    for (std::size_t n = 0; n < rows.size(); ++n) {
        AddFrame(names[n]);
        std::size_t i = 0;
        // Places are matched in the collection's own order, so the n-th frame it yields has to
        // stand n-th from the left.
        for (const auto& [name, frame] : Start().PowerUpFrames()) {
            const Vector3 local = frame->GetTransform().LocalPosition();
            EXPECT_EQ(local.x, rows[n][i]) << name;
            EXPECT_EQ(frame->GetTransform().Position().y, 480.0f) << name;
            const RectTransform& rect = dynamic_cast<const RectTransform&>(frame->GetTransform());
            // Both anchors lie at the bottom centre of the parent, so the local x is counted from
            // the middle.
            EXPECT_EQ(rect.AnchorMin(), Vector2(0.5f, 0.0f));
            EXPECT_EQ(rect.AnchorMax(), Vector2(0.5f, 0.0f));
            ++i;
        }
        EXPECT_EQ(left.GetTransform().Position(), Vector3(100, 480, 0));
        EXPECT_EQ(right.GetTransform().Position(), Vector3(980, 480, 0));
    }
}

TEST_F(PowerUpFrames, TheFramesTakeTheirTitleDescriptionIconAndBackground) {
    const std::vector<std::string> backgrounds = {"PowerUpFrame_0", "PowerUpFrame_1", "PowerUpFrame_2"};
    struct Case {
        const char* name;
        int backgroundNo;
        const char* picture;
    };
    // In turn by default, starting again after the last; a number counts round the list.
    const Case cases[] = {{"a", -1, "PowerUpFrame_0"}, {"b", -1, "PowerUpFrame_1"}, {"c", -1, "PowerUpFrame_2"},
                          {"d", -1, "PowerUpFrame_0"}, {"e", 1, "PowerUpFrame_1"},  {"f", 5, "PowerUpFrame_2"},
                          {"g", 0, "PowerUpFrame_0"}};
    // All frames go onto one screen, since the turn runs on from frame to frame: the fourth, d,
    // gets the first picture again. A given number wraps over the three pictures, so 5 gives index
    // 2.
    for (const Case& c : cases) {
        Start().AddPowerUpFrame(c.name, Picture("PowerUp_Jump"), std::string("jumps ") + c.name, "Power #$# of #$#",
                                PowerUpIconAnimations::None, c.backgroundNo);
        const SceneObject& frame = *Start().PowerUpFrames().At(c.name);
        EXPECT_EQ(frame.GetComponent<Image>()->GetSprite(), Picture(c.picture)) << c.name;
        // The scene object keeps the unfilled title as its name, so a path to the frame contains
        // #$# and not the level. The shown text has every placeholder filled.
        EXPECT_EQ(frame.Name(), "Power #$# of #$#");
        EXPECT_EQ(frame.Parent(), &Start().GetSceneObject());
        EXPECT_EQ(TextOf(frame, "Text_Top"), "Power 1 of 1");
        EXPECT_EQ(TextOf(frame, "Text_Bottom"), std::string("jumps ") + c.name);
        EXPECT_EQ(frame.FindChildOrThrow("Icon").GetComponent<Image>()->GetSprite(), Picture("PowerUp_Jump"));
    }
}

// Mend: bad arguments are refused before anything is made, naming what is wrong.
TEST_F(PowerUpFrames, BadArgumentsAreRefusedBeforeTheFrameIsMade) {
    AddFrame("Time");
    // Counted with one good frame in place; a half-built frame left behind by a refused call would
    // raise the number.
    const std::size_t children = Start().GetSceneObject().ChildCount();
    struct Case {
        const char* what;
        std::string name;
        int backgroundNo;
        bool noBackgrounds;
        const char* kind;
        const char* names; // in the message
    };
    const Case cases[] = {
        {"no backgrounds", "Jump", -1, true, "OutOfRangeError", "PowerUpFrameBackgrounds"},
        {"a background number below -1", "Jump", -2, false, "OutOfRangeError", "backgroundNo"},
        {"a key in use", "Time", -1, false, "DuplicateKeyError", "\"Time\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy, not a reference, so the list can be put back after being emptied and the next
        // case fails for its own reason.
        const auto kept = Start().PowerUpFrameBackgrounds;
        if (c.noBackgrounds) Start().PowerUpFrameBackgrounds.clear();
        try {
            Start().AddPowerUpFrame(c.name, Picture("PowerUp_Jump"), "", "Level #$#", PowerUpIconAnimations::None,
                                    c.backgroundNo);
            ADD_FAILURE() << "accepted";
        } catch (const Error& e) {
            // Everything is caught as the base error, and the kind's name tells which error it
            // was.
            EXPECT_STREQ(e.Kind(), c.kind);
            EXPECT_NE(std::string(e.what()).find(c.names), std::string::npos) << e.what();
        }
        Start().PowerUpFrameBackgrounds = kept;
        EXPECT_EQ(Start().GetSceneObject().ChildCount(), children) << "nothing made";
        EXPECT_EQ(Start().PowerUpFrames().Count(), 1u);
    }
}

// At level 2 the price is 150, so 1000 coins become 850, the level becomes 3 and the button turns
// to the next price, 200. The event carries the new level, not the one paid from.
TEST_F(PowerUpFrames, ACoinPurchaseRaisesTheLevelAndShowsIt) {
    Settings::WriteSetting("Time", 2);
    Settings::WriteSetting("Score", 1000);
    const SceneObject& frame = AddFrame();
    ASSERT_EQ(TextOf(frame, "Btn_Get/Text"), "150");
    TapGet(frame);
    StartClocks();
    // The button lies in the hold-and-move area, over the frame: no start of play.
    EXPECT_TRUE(Start().IsMenuVisible);
    EXPECT_EQ(Stored("Score", 0), 850);
    EXPECT_EQ(Stored("Time", 1), 3);
    EXPECT_EQ(Hud().Score(), 850);
    EXPECT_EQ(TextOf(frame, "Text_Top"), "Level 3");
    EXPECT_EQ(TextOf(frame, "Btn_Get/Text"), "200");
    EXPECT_EQ(raised, (std::vector<Raised>{{"Time", 3, PowerUpMethods::Coin}}));
    EXPECT_EQ(Plays("LevelUp"), 1u);
    // The path uses the frame object's name, which is still the unfilled title.
    const std::string title = "Canvas/LevelStartScreen/Level #$#/Text_Top";
    EXPECT_GT(Headless::FindByPath(title).GetTransform().LocalScale().x, 1.5f) << "popped from 2.25";
    StepTo(0.25f);
    EXPECT_EQ(Headless::FindByPath(title).GetTransform().LocalScale(), Vector3(1.5f, 1.5f, 1.5f));
    // Read back last, to show that the purchase itself saved both values.
    EXPECT_EQ(Saved("Time", 1), 3);
    EXPECT_EQ(Saved("Score", 0), 850);
}

// Mend: the purchase goes by what the frame offers, not by its label, and
// checks the coins again at the tap.
TEST_F(PowerUpFrames, APurchasePaysTheOfferedPriceAndOnlyWithTheCoins) {
    Settings::WriteSetting("Time", 2);
    Settings::WriteSetting("Score", 1000);
    SceneObject& frame = AddFrame();
    // A purchase that trusted this label would take 1 coin and leave 999 instead of 850.
    frame.FindChildOrThrow("Btn_Get/Text").GetComponent<Text>()->SetText("1");
    TapGet(frame);
    EXPECT_EQ(Stored("Score", 0), 850) << "the price, not the label";
    EXPECT_EQ(Stored("Time", 1), 3);

    // The coins went elsewhere since the frame showed its price.
    Settings::WriteSetting("Score", 50);
    // The frame still shows the price of 200 although only 50 coins are left, so the tap goes
    // through the purchase path and has to be turned down there.
    ASSERT_EQ(OfferOf(frame), Offer::Price);
    TapGet(frame);
    EXPECT_EQ(Stored("Score", 0), 50);
    EXPECT_EQ(Stored("Time", 1), 3);
    EXPECT_EQ(OfferOf(frame), Offer::Unavailable) << "shown as it now stands";
    EXPECT_EQ(raised.size(), 1u);

    // The free offer's label in a language where it reads as a number buys nothing either.
    AdManager::SetRewardedVideoAvailableForTests(true);
    Start().UpdatePowerUpFrameStateAndLayout();
    ASSERT_EQ(OfferOf(frame), Offer::Free);
    // Read as a price, 0 would be affordable and would lift the level to 4; the tap must follow
    // the free offer and change nothing by itself.
    frame.FindChildOrThrow("Btn_Get/Text").GetComponent<Text>()->SetText("0");
    TapGet(frame);
    EXPECT_EQ(Stored("Score", 0), 50);
    EXPECT_EQ(Stored("Time", 1), 3);
}

// The tap only asks for a video; the level comes with the reward event, whose key picks the frame.
// With two frames present, a reward for "Time" must leave "Jump" at level 1.
TEST_F(PowerUpFrames, TheFreeOfferGrantsTheLevelWhenItsVideoRewards) {
    AdManager::SetRewardedVideoAvailableForTests(true);
    Settings::WriteSetting("Score", 20);
    const SceneObject& frame = AddFrame();
    AddFrame("Jump");
    TapGet(frame);
    EXPECT_EQ(Stored("Time", 1), 1) << "only the video is asked for";
    EXPECT_TRUE(raised.empty());

    AdManager& ads = AdManager::Instance();
    ads.RewardedVideoRewarded.Raise(nullptr, RewardedVideoRewardedEventArgs("Shop", 50));
    EXPECT_TRUE(raised.empty()) << "no frame's key";
    UIManager::HideMenu(MenuTypes::LevelStart);
    // The key fits a frame this time, so the hidden screen is the one reason left for ignoring the
    // reward.
    ads.RewardedVideoRewarded.Raise(nullptr, RewardedVideoRewardedEventArgs("Time", 50));
    EXPECT_TRUE(raised.empty()) << "the screen is hidden";
    EXPECT_EQ(Stored("Time", 1), 1);

    UIManager::ShowMenu(MenuTypes::LevelStart);
    ads.RewardedVideoRewarded.Raise(nullptr, RewardedVideoRewardedEventArgs("Time", 50));
    EXPECT_EQ(raised, (std::vector<Raised>{{"Time", 2, PowerUpMethods::Ad}}));
    EXPECT_EQ(Stored("Score", 0), 20) << "the reward amount is not coins";
    EXPECT_EQ(Hud().Score(), 20);
    EXPECT_EQ(TextOf(frame, "Text_Top"), "Level 2");
    EXPECT_EQ(Plays("LevelUp"), 1u);
    EXPECT_EQ(Saved("Time", 1), 2);
    EXPECT_EQ(Saved("Jump", 1), 1);
}

// Scale and jump repeat every 3 seconds, 1.5 out and 1.5 back. The swing takes 6, passing the
// middle between -15 and 15 degrees. The jump begins 15 below the icon's place and reaches that
// place at its highest point.
TEST_F(PowerUpFrames, TheIconsIdleEndlessly) {
    struct Mark {
        float at;
        float scale, swing, lowered;
    };
    struct Case {
        PowerUpIconAnimations animation;
        std::vector<Mark> marks; // scale, turn about z in degrees, and y below the icon's place
    };
    const Case cases[] = {
        {PowerUpIconAnimations::None, {{0, 1, 0, 0}, {1.5f, 1, 0, 0}, {3, 1, 0, 0}}},
        {PowerUpIconAnimations::Scale, {{0, 1, 0, 0}, {1.5f, 1.25f, 0, 0}, {3, 1, 0, 0}, {4.5f, 1.25f, 0, 0}}},
        {PowerUpIconAnimations::SwingLeftRight,
         {{0, 1, 0, 0}, {1.5f, 1, -15, 0}, {3, 1, 0, 0}, {4.5f, 1, 15, 0}, {6, 1, 0, 0}, {7.5f, 1, -15, 0}}},
        {PowerUpIconAnimations::Jump, {{0, 1, 0, 15}, {1.5f, 1, 0, 0}, {3, 1, 0, 15}, {4.5f, 1, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.animation));
        SetUp();
        const SceneObject& frame = AddFrame("Time", c.animation);
        const Transform& icon = frame.FindChildOrThrow("Icon").GetTransform();
        // With the row at 480 the icon's place is 520, so a jumping icon starts at 505. It is
        // worked out from the frame because the jump has already lowered the icon.
        const float place = frame.GetTransform().Position().y + 40.0f; // the template's place
        StartClocks();
        for (const Mark& m : c.marks) {
            StepTo(m.at);
            EXPECT_FLOAT_EQ(icon.LocalScale().x, m.scale) << m.at;
            // Compares the angle between two rotations, since -15 and 345 degrees are the same
            // turn and would differ as plain numbers.
            EXPECT_NEAR(Quaternion::Angle(icon.LocalRotation(), Quaternion::Euler(0, 0, m.swing)), 0.0f, 0.05f) << m.at;
            EXPECT_FLOAT_EQ(icon.Position().y, place - m.lowered) << m.at;
        }
        TearDown();
    }
}

// The event is raised directly, with no shop in the scene and no frames in the row; the button
// still goes to the row's height of 480. With the right button unset, the move has to pass over it
// without an error.
TEST_F(PowerUpFrames, OnlyTheShopsClosingMovesTheSideButtonsToTheRow) {
    SceneObject& canvas = Headless::FindByPath("Canvas");
    SceneObject& left = SceneObject::Create("Left", &canvas, true);
    left.GetTransform().SetPosition({100, 1500, 0});
    Start().LeftButton = Ref<SceneObject>(&left);
    // Noted beforehand to show that the hand and the settings button stay where they were.
    const Vector3 hand = WorldAt("HoldAndMove/Hand"), settings = WorldAt("Btn_Settings");

    UIManager::MenuClosed.Raise(nullptr, MenuClosedEventArgs(MenuTypes::Settings));
    EXPECT_EQ(left.GetTransform().Position(), Vector3(100, 1500, 0)) << "another screen's closing";
    UIManager::MenuClosed.Raise(nullptr, MenuClosedEventArgs(MenuTypes::Shop));
    EXPECT_EQ(left.GetTransform().Position(), Vector3(100, 480, 0));
    EXPECT_EQ(WorldAt("HoldAndMove/Hand"), hand);
    EXPECT_EQ(WorldAt("Btn_Settings"), settings);
    EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError() << " (no right button is set)";
}

// While frames exist, a touch over the UI does not start play; without frames
// (as in the game) any touch in the area does, also one on a control.
TEST_F(PowerUpFrames, AFrameKeepsTouchesOverTheUiFromStartingPlay) {
    struct Case {
        const char* what;
        bool frame, check;
        Vector2 at;
        bool starts;
    };
    // The row's height is 480, so this point lies 80 above it in the middle of the screen.
    const Vector2 onFrame{540, 560}; // the frame's background, above its button
    const Case cases[] = {
        {"a frame, a touch on it", true, true, onFrame, false},
        {"a frame, a touch beside it", true, true, {100, 560}, true},
        {"a frame, the check off", true, false, onFrame, true},
        {"no frame, a touch on a picture", false, true, onFrame, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Start().CheckPointerOverObject = c.check;
        if (c.frame) {
            AddFrame();
        } else {
            // Puts something under the same point without any frame, so that the last case differs
            // from the first only in having no frame.
            SceneObject& picture = SceneObject::Create("Picture", &Headless::FindByPath("Canvas"), true);
            picture.AddComponent<Image>();
            picture.GetTransform().SetPosition({onFrame.x, onFrame.y, 0});
        }
        Headless::Step();
        // Makes sure the point really is over the UI, or really is not; without this a start or
        // its absence would say nothing about the check.
        ASSERT_EQ(EventSystem::RaycastUI(c.at) != nullptr, c.at == onFrame);
        Touch(c.at);
        EXPECT_EQ(Started(), c.starts);
        TearDown();
    }
}

} // namespace
