#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Platform/Headless/Headless.h"
#include "Platform/Headless/HeadlessInput.h"
#include "Platform/Headless/HeadlessUI.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Services/Preferences.h"
#include "Platform/Tween/Tweens.h"
#include "Scripts/Common/Game.h"
#include "Scripts/Common/Settings.h"
#include "game/Game/LevelFlow.h"

using Platform::Color;
using Platform::Color32;
using Platform::Engine;
using Platform::Vector2;
using Quorvane::Settings;
namespace Headless = Platform::Headless;

namespace {

using Rows = std::vector<std::string>;

const char* const Finish = "CallMethod MoveFinished";
const Color Black{0, 0, 0, 1};
const Color White{1, 1, 1, 1};

class PowerUps : public LevelFlow::Fixture {
protected:
    // The level in play, with nothing moved yet.
    void Play(const Rows& picture, const std::string& dataFields = R"("LevelTime": 60)",
              const std::vector<std::string>& roots = {}) {
        WriteLevel(1, picture, dataFields, roots);
        Open();
        StartPlay();
        ASSERT_EQ(Game::GameState(), GameStates::InGame);
        ForgetQueued();
        Audio().Clear();
    }
    void JumpMode() {
        Headless::TapControl(LevelFlow::JumpButton);
        ForgetQueued();
    }
    static void TapOn(const std::string& stickman) { Headless::Tap(OnScreen(stickman)); }
    static int Uses(const std::string& key) { return Settings::ReadIntSetting("PowerUp_" + key, 1); }
};

// Pipes of the stickman's colour are searched column by column from the
// left, each from the bottom row up; the last column and row are searched too.
TEST_F(PowerUps, AJumpGoesIntoTheFirstPipeOfItsColourColumnByColumn) {
    struct Case {
        const char* what;
        Rows picture;
        const char* stickman;
        Rows commands;
    };
    const Case cases[] = {
        {"the smaller x wins",
         {"G..G", "....", ".g.G"},
         "Stickman 1,0",
         {"LookAt 0#0#1", "Animate Jump", "JumpTo 0#0.25#1,0.5,0.2795085", Finish}},
        {"then the smaller y",
         {"...G", "g...", "...G"},
         "Stickman 0,1",
         {"LookAt 1.5#0#0", "Animate Jump", "JumpTo 1.5#0.25#0,0.5,0.3952847", Finish}},
        {"the last column and row",
         {"...G", "....", "g..."},
         "Stickman 0,0",
         {"LookAt 1.5#0#1", "Animate Jump", "JumpTo 1.5#0.25#1,0.5,0.4506939", Finish}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Play(c.picture);
        JumpMode();
        EXPECT_EQ(Uses("Jump"), 1) << "not spent before the jump";
        TapOn(c.stickman);
        EXPECT_EQ(QueuedFor(c.stickman), c.commands);
        EXPECT_EQ(Uses("Jump"), 0);
        EXPECT_FALSE(LevelFlow::Fixture::Usable(LevelFlow::JumpButton));
        EXPECT_EQ(Level().MovingStickmanCount(), 1);
        SettleMoves();
        EXPECT_EQ(Game::GameState(), GameStates::Completed);
        EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
    }
}

TEST_F(PowerUps, ATapOnAStickmanWithoutAPipeOfItsColourChangesNothingButItsOutline) {
    Play({"g..B", "....", "o..O"});
    JumpMode();
    const Vector2 green = OnScreen("Stickman 0,2");
    Headless::Press(green);
    Headless::Step();
    EXPECT_EQ(OutlineOf("Stickman 0,2"), White);
    Headless::Release();
    Headless::Step();
    EXPECT_EQ(OutlineOf("Stickman 0,2"), Black);
    EXPECT_TRUE(QueuedFor("Stickman 0,2").empty());
    EXPECT_EQ(Level().MovingStickmanCount(), 0);
    EXPECT_EQ(Uses("Jump"), 1);
    // The mode stays: a swipe is not read, and the next stickman with a pipe jumps.
    Swipe(SwipeDirections::Right);
    EXPECT_EQ(Level().MovingStickmanCount(), 0);
    TapOn("Stickman 0,0");
    EXPECT_EQ(QueuedFor("Stickman 0,0").size(), 4u);
    EXPECT_EQ(Uses("Jump"), 0);
    // A jump ends the mode: swipes are read again once nothing moves.
    SettleMoves();
    Swipe(SwipeDirections::Right);
    EXPECT_EQ(QueuedFor("Stickman 0,2"), (Rows{"Walk 1#0#1,0.25", Finish}));
}

TEST_F(PowerUps, TheStickmanUnderTheFingerIsOutlinedWhite) {
    Play({"g.o.", "....", "...G"});
    JumpMode();
    const Vector2 green = OnScreen("Stickman 0,2"), orange = OnScreen("Stickman 2,2");
    EXPECT_EQ(OutlineOf("Stickman 0,2"), Color(1, 1, 1, 1)) << "as the template has it, until touched";
    Headless::Press(green);
    Headless::Step();
    EXPECT_EQ(OutlineOf("Stickman 0,2"), White);
    Headless::Move(orange);
    Headless::Step();
    EXPECT_EQ(OutlineOf("Stickman 0,2"), Black);
    EXPECT_EQ(OutlineOf("Stickman 2,2"), White);
    Headless::Move(Vector2(540, 1700)); // beside every stickman
    Headless::Step();
    EXPECT_EQ(OutlineOf("Stickman 2,2"), Black);
    EXPECT_EQ(OutlineOf("Stickman 0,2"), Black);
    Headless::Release();
    Headless::Step();
    EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
}

// A touch that begins in jump mode and ends beside every stickman is a miss;
// the lift of the finger that tapped the jump button is none, and a touch
// that began beside a stickman and ends on it jumps it.
TEST_F(PowerUps, AMissIsAnnouncedOnlyForATouchBegunInJumpMode) {
    SoundAndVibrationOn();
    Play({"g..G"});
    Wait(2.5f); // the level's announcement
    Headless::TapControl(LevelFlow::JumpButton);
    EXPECT_EQ(Banner(), "Tap a stickman!");
    EXPECT_EQ(Plays("PowerUp_Use"), 1u);
    EXPECT_EQ(Plays("Wrong"), 0u) << "the button's own lift";

    Wait(2.5f); // the banner's run
    Headless::Tap(Vector2(540, 1700));
    Headless::Step(); // the banner shows the frame after
    EXPECT_EQ(Plays("Wrong"), 1u);
    EXPECT_EQ(Banner(), "Tap a stickman!");
    EXPECT_EQ(Level().MovingStickmanCount(), 0);

    Wait(2.5f);
    Headless::Press(Vector2(540, 1700));
    Headless::Step();
    Headless::Move(OnScreen("Stickman 0,0"));
    Headless::Step();
    Headless::Release();
    Headless::Step();
    EXPECT_EQ(Plays("Wrong"), 1u);
    EXPECT_EQ(QueuedFor("Stickman 0,0").size(), 4u);
    EXPECT_EQ(Uses("Jump"), 0);
}

// "Time" adds 30 s at once; the rebuilt warnings stay paused, so the label
// stays white and no countdown sounds until the time-out, which plays them
// all at once.
TEST_F(PowerUps, TimeAddsThirtySecondsAndSilencesTheWarningsUntilTheTimeOut) {
    SoundAndVibrationOn();
    Play({"g...", "...G"}, R"("LevelTime": 12.5)");
    Wait(2.0f - LevelFlow::Frame * 3); // the start touch's own frames
    ASSERT_FLOAT_EQ(Level().GameTimer(), 10.5f);
    Headless::TapControl(LevelFlow::TimeButton);
    EXPECT_EQ(TimerLabel(), "00:40");
    EXPECT_EQ(Banner(), "+30 seconds!");
    EXPECT_EQ(Plays("PowerUp_Use"), 1u);
    EXPECT_EQ(Uses("Time"), 0);
    EXPECT_NE(Stored().find("PowerUp_Time#Int32#0"), std::string::npos) << "saved at once";
    EXPECT_FALSE(Usable(LevelFlow::TimeButton));

    // Swipes are read as before.
    Swipe(SwipeDirections::Right);
    EXPECT_EQ(Level().MovingStickmanCount(), 1);

    Headless::StepUntil([] { return Game::GameState() != GameStates::InGame; }, 60.0f);
    EXPECT_EQ(Game::GameState(), GameStates::Failed);
    EXPECT_EQ(Plays("CountDown1"), 0u);
    EXPECT_EQ(TimerColour(), Color32(255, 0, 0, 255)) << "the warnings' callbacks ran at the time-out";
    Wait(4.0f);
    EXPECT_EQ(Plays("CountDown1"), 3u);
    EXPECT_EQ(Plays("CountDown2"), 1u);
}

TEST_F(PowerUps, TheLabelStaysWhiteAfterTimeUntilTheTimeOut) {
    Play({"g..."}, R"("LevelTime": 6)");
    Headless::TapControl(LevelFlow::TimeButton);
    std::vector<Color32> seen;
    while (Game::GameState() == GameStates::InGame) {
        if (seen.empty() || !(seen.back() == TimerColour())) seen.push_back(TimerColour());
        Headless::Step();
    }
    EXPECT_EQ(seen, (std::vector<Color32>{{255, 255, 255, 255}}));
}

// A new request replaces the last: "Time" while jump mode is on ends it
// without a jump, and the jump button stays spent-looking without a use spent.
TEST_F(PowerUps, TimeInJumpModeEndsItWithoutAJump) {
    Play({"g..G"});
    JumpMode();
    Headless::TapControl(LevelFlow::TimeButton);
    TapOn("Stickman 0,0");
    EXPECT_TRUE(QueuedFor("Stickman 0,0").empty());
    EXPECT_EQ(Uses("Jump"), 1);
    EXPECT_EQ(Uses("Time"), 0);
    EXPECT_FALSE(Usable(LevelFlow::JumpButton));
    Swipe(SwipeDirections::Right);
    EXPECT_EQ(Level().MovingStickmanCount(), 1) << "swipes are read again";
}

// Mend: a request out of play is ignored, so that no use is spent after the
// level has ended or while it is paused; the button is usable again.
TEST_F(PowerUps, ARequestOutOfPlaySpendsNothing) {
    for (const GameStates state : {GameStates::Paused, GameStates::Completed, GameStates::Failed}) {
        SCOPED_TRACE(static_cast<int>(state));
        SetUp();
        Play({"g...", "...G"});
        Game::SetGameState(state);
        const float timer = Level().GameTimer();
        for (const std::string& button : {LevelFlow::TimeButton, LevelFlow::JumpButton})
            PowerUpButton(button).OnTapped();
        Headless::Step();
        EXPECT_EQ(Level().GameTimer(), timer);
        EXPECT_EQ(Uses("Time"), 1);
        EXPECT_TRUE(Usable(LevelFlow::TimeButton));
        EXPECT_TRUE(Usable(LevelFlow::JumpButton));
        if (state == GameStates::Paused) {
            Game::SetGameState(GameStates::InGame);
            TapOn("Stickman 0,1");
            EXPECT_TRUE(QueuedFor("Stickman 0,1").empty()) << "no jump mode";
        }
        EXPECT_EQ(Uses("Jump"), 1);
    }
}

// Mend: jump mode takes a stickman only when it rests. A tap on one still on
// its way (walking, its move's end still to come, or in a hole's release
// jump) is left alone, its own move ends as queued, and a later tap jumps it.
TEST_F(PowerUps, JumpModeTakesOnlyAStickmanAtRest) {
    struct Case {
        const char* what;
        Rows picture;
        std::vector<std::string> holes;
        // Steps to the moment of the tap.
        std::function<void()> until;
    };
    const auto one = []() -> Stickman& {
        if (Stickman* stickman = Platform::SceneObject::FindObjectOfType<Stickman>()) return *stickman;
        throw std::runtime_error("no stickman is left");
    };
    const Case cases[] = {
        {"walking", {"g...", "...G"}, {}, [&] { ASSERT_TRUE(one().CurrentCommand()); }},
        {"its move's end pending",
         {"g...", "...G"},
         {},
         [&] {
             ASSERT_TRUE(Headless::StepUntil(
                 [&] { return !one().CurrentCommand() && one().Commands.empty() && one().IsInvoking("MoveFinished"); },
                 5.0f));
         }},
        {"in a release jump",
         {"g.G."},
         {PuzzleBoard::HoleAt("Hole", {1, -1}, "Up", {"Green"})},
         [&] {
             ASSERT_TRUE(Headless::StepUntil([] { return HoleNamed("Hole").Stickmen.empty(); }, 5.0f));
             ASSERT_TRUE(Platform::Tweens::IsTweening(one().GetTransform()));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Play(c.picture, R"("LevelTime": 60)", c.holes);
        Swipe(SwipeDirections::Right);
        JumpMode();
        Headless::Press(Vector2(540, 1700));
        Headless::Step();
        c.until();
        Headless::Release(OnScreen(one()));
        Headless::Step();
        EXPECT_EQ(Uses("Jump"), 1) << "the tap was left alone";
        EXPECT_FALSE(one().DidEnterPipe());
        SettleMoves();
        EXPECT_EQ(Level().TotalStickmanCount(), 1);
        Headless::Tap(OnScreen(one()));
        EXPECT_EQ(Uses("Jump"), 0);
        SettleMoves();
        EXPECT_EQ(Game::GameState(), GameStates::Completed);
        EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
    }
}

// Mend: a store that cannot be written at a power-up use is reported, the
// use takes effect and play goes on; the jump still ends the mode.
TEST_F(PowerUps, AFailedSaveAtAUseIsReportedAndPlayGoesOn) {
    SaveToFile();
    Play({"g...", "...G", "o..O"});
    Platform::Preferences::InjectFlushFaultForTests(Platform::Preferences::FlushFault::BeforeRename);
    const float timer = Level().GameTimer();
    Headless::TapControl(LevelFlow::TimeButton);
    EXPECT_EQ(Engine::ErrorCount(), 1u);
    EXPECT_NE(Engine::LastError().find("saving a power-up use"), std::string::npos) << Engine::LastError();
    EXPECT_FLOAT_EQ(Level().GameTimer(), timer + 30.0f - 2 * LevelFlow::Frame);
    EXPECT_EQ(Uses("Time"), 0);
    EXPECT_FALSE(Usable(LevelFlow::TimeButton)) << "refreshed: no use left";

    JumpMode();
    TapOn("Stickman 0,2");
    EXPECT_EQ(Engine::ErrorCount(), 2u);
    EXPECT_EQ(QueuedFor("Stickman 0,2").size(), 4u);
    TapOn("Stickman 0,0");
    EXPECT_TRUE(QueuedFor("Stickman 0,0").empty()) << "the jump ended the mode";
    SettleMoves();
    Swipe(SwipeDirections::Right);
    EXPECT_EQ(QueuedFor("Stickman 0,0").size(), 5u) << "swipes are read again";
}

} // namespace
