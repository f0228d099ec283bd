#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Platform/Headless/Headless.h"
#include "Platform/Headless/HeadlessInput.h"
#include "Platform/Headless/HeadlessUI.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Services/Preferences.h"
#include "Platform/Services/Reachability.h"
#include "Platform/UI/Text.h"
#include "Scripts/Common/Game.h"
#include "Scripts/Common/LanguageManager.h"
#include "Scripts/Common/Mobile/MessageBox.h"
#include "Scripts/Common/Settings.h"
#include "Scripts/Common/UI/UIManager.h"
#include "game/Game/LevelFlow.h"

using LevelFlow::Completed;
using LevelFlow::Events;
using LevelFlow::Failed;
using LevelFlow::Started;
using Platform::Engine;
using Platform::Vector2;
using Quorvane::MenuTypes;
using Quorvane::Settings;
namespace Headless = Platform::Headless;

namespace {

class LevelFlowTest : public LevelFlow::Fixture {
protected:
    // Level 1, with a level 2 to go on to: one swipe to the right clears level 1.
    void OpenLevel(const std::string& dataFields = R"("LevelTime": 30)", const std::string& levelFields = "") {
        WriteLevel(1, {"g..G"}, dataFields);
        WriteLevel(2, {"g.G"});
        Open(levelFields);
        ASSERT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
    }
    static void StartAndClear() { StartPlay(Vector2(300, 0)); }
    static void WaitOutOfPlay() {
        ASSERT_TRUE(Headless::StepUntil([] { return Game::GameState() != GameStates::InGame; }, 120.0f));
    }
    // The end screen's button, once its entrance is over, then the fade-out
    // and the game scene again.
    static void TapOnAndChange(const std::string& control) {
        Wait(4.0f);
        Headless::TapControl(control);
        Wait(0.75f);
    }
    static bool BoxUp() { return Showing(MenuTypes::MessageBox); }
    static std::string Text(const std::string& path) { return Object(path).GetComponent<Platform::Text>()->GetText(); }
    static std::string Sentence(const std::string& key) {
        return Quorvane::LanguageManager::Instance().Sentences().At(key);
    }
};

const std::string ContinueButton = "Canvas/Completed/Btn_Continue";

// The road of one level: prepared behind the level-start screen, started by
// the first touch, which is also the first swipe, completed by the last
// stickman's pipe entry, and left by the completed screen's Continue.
TEST_F(LevelFlowTest, ALevelPlaysFromItsStartScreenToTheNextLevel) {
    WriteLevel(1, {"g..G", "....", "o..O"}, R"("LevelTime": 30)");
    WriteLevel(2, {"g.G"});
    Open();
    ASSERT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
    EXPECT_EQ(LevelScene(), "Level_1");
    EXPECT_EQ(Game::GameState(), GameStates::Menu);
    EXPECT_TRUE(Showing(MenuTypes::LevelStart));
    EXPECT_EQ(TimerLabel(), "00:30");
    EXPECT_FALSE(Object(LevelFlow::RetryButton).ActiveSelf());
    EXPECT_FALSE(Object(LevelFlow::TimeButton).ActiveSelf());
    EXPECT_EQ(Settings::ReadIntSetting("LastPlayedLevel", -1), 1) << "the level choice pins it";

    StartPlay(Vector2(300, 0));
    EXPECT_EQ(Game::GameState(), GameStates::InGame);
    EXPECT_FALSE(Showing(MenuTypes::LevelStart));
    EXPECT_TRUE(Object(LevelFlow::RetryButton).ActiveSelf());
    EXPECT_TRUE(Object(LevelFlow::TimeButton).ActiveSelf());
    EXPECT_EQ(SdkEvents(), (Events{Started(1)}));
    EXPECT_EQ(Level().MovingStickmanCount(), 2) << "the touch that started play was the first swipe";

    SettleMoves();
    EXPECT_EQ(Game::GameState(), GameStates::Completed);
    EXPECT_EQ(SdkEvents(), (Events{Started(1), Completed(1)}));
    EXPECT_EQ(Settings::ReadIntSetting("Level", 0), 2);
    EXPECT_EQ(Settings::ReadIntSetting("LastPlayedLevel", -1), 0);
    EXPECT_NE(Stored().find("Level#Int32#2"), std::string::npos) << Stored();
    EXPECT_NE(Stored().find("LastPlayedLevel#Int32#0"), std::string::npos) << Stored();
    EXPECT_TRUE(Object("Fireworks").ActiveSelf());
    EXPECT_FALSE(Object(LevelFlow::RetryButton).ActiveSelf());
    EXPECT_FALSE(Showing(MenuTypes::Completed)) << "a second later";
    Wait(1.0f);
    EXPECT_TRUE(Showing(MenuTypes::Completed));

    Wait(4.0f); // the continue button's entrance
    Headless::TapControl(ContinueButton);
    EXPECT_FALSE(LevelFlow::Fixture::Showing(MenuTypes::Completed));
    EXPECT_FALSE(LevelManager::Retry());
    Wait(0.75f); // the fade-out, then the game scene again
    EXPECT_EQ(LevelScene(), "Level_2");
    EXPECT_EQ(Settings::ReadIntSetting("LastPlayedLevel", -1), 2);
    EXPECT_EQ(Game::GameState(), GameStates::Menu);
    EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
}

// A level without its data plays 75 s with the screen's own hint; the
// announcement counts the stickmen on the board and in the holes.
TEST_F(LevelFlowTest, ALevelWithoutDataPlaysSeventyFiveSecondsAndAnnouncesEveryStickman) {
    WriteLevel(1, {"g.o.G", "....O", "b...B"}, "-",
               {PuzzleBoard::HoleAt("Hole A", {1, -1}, "Up", {"Green", "Green"}),
                PuzzleBoard::HoleAt("Hole B", {3, -1}, "Up", {"Green", "Orange", "Blue", "Blue"})});
    Open();
    ASSERT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
    EXPECT_EQ(TimerLabel(), "01:15");
    StartPlay();
    Wait(1.0f);
    EXPECT_EQ(Banner(), "Get all 9\nstickmen home!");
}

// At the time-out the label reads 00:00 and the failed screen shows at once;
// the failure stores nothing, and Retry plays the same level again.
TEST_F(LevelFlowTest, TheTimerRunningOutFailsTheLevelAndRetryPlaysItAgain) {
    OpenLevel(R"("LevelTime": 2)");
    StartPlay();
    const std::string stored = Stored();
    WaitOutOfPlay();
    EXPECT_EQ(Game::GameState(), GameStates::Failed);
    EXPECT_EQ(TimerLabel(), "00:00");
    EXPECT_TRUE(Showing(MenuTypes::Failed));
    EXPECT_FALSE(Object(LevelFlow::RetryButton).ActiveSelf());
    EXPECT_EQ(SdkEvents(), (Events{Started(1), Failed(1)}));
    EXPECT_EQ(Stored(), stored) << "a failed level writes nothing";

    TapOnAndChange("Canvas/Failed/Btn_Retry");
    EXPECT_TRUE(LevelManager::Retry());
    EXPECT_EQ(LevelScene(), "Level_1");
    EXPECT_EQ(Settings::ReadIntSetting("Level", 0), 1);
    EXPECT_EQ(Game::GameState(), GameStates::Menu);
    EXPECT_EQ(TimerLabel(), "00:02");
    EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
}

// The retry button pauses play and asks. "Yes" sends the failure and plays
// the same level again; "No", or closing the box, resumes play where the
// timer stood, without a second start.
TEST_F(LevelFlowTest, TheRestartQuestionAnsweredEachWay) {
    struct Case {
        const char* what;
        std::string control;
        bool restarts;
    };
    const Case cases[] = {
        {"Yes", LevelFlow::BoxButton + "0", true},
        {"No", LevelFlow::BoxButton + "1", false},
        {"closed", LevelFlow::BoxClose, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        OpenLevel();
        StartPlay();
        Wait(1.0f);
        Headless::TapControl(LevelFlow::RetryButton);
        EXPECT_EQ(Game::GameState(), GameStates::Paused);
        ASSERT_TRUE(BoxUp());
        EXPECT_EQ(MessageBox::MessageId, LevelManager::RestartMessageBoxId);
        EXPECT_EQ(Text("Canvas/MessageBox/Background/Text_Title"), Sentence("Restart_Title"));
        const float timer = Level().GameTimer();
        Wait(1.0f);
        EXPECT_EQ(Level().GameTimer(), timer) << "the timer stands";
        Swipe(SwipeDirections::Right);
        EXPECT_EQ(Level().MovingStickmanCount(), 0) << "input is not read";

        Headless::TapControl(c.control);
        if (c.restarts) {
            EXPECT_EQ(SdkEvents(), (Events{Started(1), Failed(1)}));
            EXPECT_TRUE(LevelManager::Retry());
            Wait(0.5f);
            EXPECT_EQ(LevelScene(), "Level_1");
            EXPECT_EQ(Settings::ReadIntSetting("Level", 0), 1);
            EXPECT_EQ(Settings::ReadIntSetting("LastPlayedLevel", -1), 1);
            EXPECT_EQ(Game::GameState(), GameStates::Menu);
        } else {
            EXPECT_EQ(Game::GameState(), GameStates::InGame);
            EXPECT_FLOAT_EQ(Level().GameTimer(), timer - LevelFlow::Frame) << "the tap's frame ran in play";
            Swipe(SwipeDirections::Right);
            EXPECT_EQ(Level().MovingStickmanCount(), 1);
            EXPECT_EQ(SdkEvents(), (Events{Started(1)})) << "play resumed, it did not start again";
            EXPECT_FALSE(LevelManager::Retry());
        }
        EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
    }
}

// The start goes out once: play coming back from the no-internet box does not start again.
TEST_F(LevelFlowTest, PlayBackFromTheNoInternetBoxDoesNotStartAgain) {
    OpenLevel(R"("LevelTime": 30)", R"("NeedsInternet": true)");
    Platform::Reachability::SetInternetActiveForTests(false);
    StartPlay();
    ASSERT_TRUE(BoxUp());
    EXPECT_EQ(Game::GameState(), GameStates::Paused);
    Platform::Reachability::SetInternetActiveForTests(true);
    Headless::TapControl(LevelFlow::BoxButton + "0");
    Wait(1.0f);
    EXPECT_FALSE(BoxUp());
    EXPECT_EQ(Game::GameState(), GameStates::InGame);
    EXPECT_EQ(SdkEvents(), (Events{Started(1)}));
}

// Mend: the retry button is off outside play, and its binding does nothing
// there: no question, no pause, and a finished level stays finished.
TEST_F(LevelFlowTest, RetryActsOnlyInPlay) {
    struct Case {
        const char* what;
        const char* dataFields;
        std::function<void()> reach;
        GameStates state;
        Events events;
    };
    const Case cases[] = {
        {"on the level-start screen", R"("LevelTime": 30)", [] {}, GameStates::Menu, {}},
        {"completed",
         R"("LevelTime": 30)",
         [] {
             StartAndClear();
             SettleMoves();
         },
         GameStates::Completed,
         {Started(1), Completed(1)}},
        {"failed",
         R"("LevelTime": 1)",
         [] {
             StartPlay();
             WaitOutOfPlay();
         },
         GameStates::Failed,
         {Started(1), Failed(1)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        OpenLevel(c.dataFields);
        c.reach();
        ASSERT_EQ(Game::GameState(), c.state);
        EXPECT_FALSE(Object(LevelFlow::RetryButton).ActiveSelf());
        Level().RetryTapped();
        Wait(1.5f);
        EXPECT_FALSE(BoxUp());
        EXPECT_EQ(Game::GameState(), c.state);
        EXPECT_EQ(SdkEvents(), c.events);
        EXPECT_EQ(LevelScene(), "Level_1");
        EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
    }
}

// Mend: the question still open when the last move ends the level is
// answered for nothing. "No" does not set play again (the timer would fail a
// saved level) and "Yes" does not restart (it would play the next level).
TEST_F(LevelFlowTest, AnAnswerAfterTheLevelEndedLeavesItsEnd) {
    for (const std::string& answer : {LevelFlow::BoxButton + "0", LevelFlow::BoxButton + "1"}) {
        SCOPED_TRACE(answer);
        SetUp();
        OpenLevel();
        StartAndClear();
        Headless::TapControl(LevelFlow::RetryButton);
        ASSERT_EQ(Game::GameState(), GameStates::Paused);
        SettleMoves();
        ASSERT_EQ(Game::GameState(), GameStates::Completed) << "the moves went on behind the box";
        Headless::TapControl(answer);
        EXPECT_EQ(Game::GameState(), GameStates::Completed);
        Wait(1.0f);
        EXPECT_TRUE(Showing(MenuTypes::Completed));
        EXPECT_EQ(SdkEvents(), (Events{Started(1), Completed(1)}));
        EXPECT_EQ(LevelScene(), "Level_1");

        TapOnAndChange(ContinueButton);
        EXPECT_EQ(LevelScene(), "Level_2");
        EXPECT_EQ(Settings::ReadIntSetting("Level", 0), 2);
        EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
    }
}

// Mend: a store that cannot be written at completion is reported; the level
// is still completed, its screen shows a second later and leads on.
TEST_F(LevelFlowTest, AFailedSaveAtCompletionIsReportedAndTheScreenStillShows) {
    SaveToFile();
    OpenLevel();
    StartAndClear();
    Platform::Preferences::InjectFlushFaultForTests(Platform::Preferences::FlushFault::BeforeRename);
    SettleMoves();
    EXPECT_EQ(Game::GameState(), GameStates::Completed);
    EXPECT_EQ(Engine::ErrorCount(), 1u);
    EXPECT_NE(Engine::LastError().find("saving the settings"), std::string::npos) << Engine::LastError();
    EXPECT_EQ(SdkEvents(), (Events{Started(1), Completed(1)}));
    Wait(1.0f);
    EXPECT_TRUE(Showing(MenuTypes::Completed));

    Platform::Preferences::InjectFlushFaultForTests(Platform::Preferences::FlushFault::None);
    TapOnAndChange(ContinueButton);
    EXPECT_EQ(LevelScene(), "Level_2");
    EXPECT_EQ(Engine::ErrorCount(), 1u) << Engine::LastError();
}

// Mend: what the level has waiting ends with it. Removed within the second
// before its completed screen, or while its warnings run, nothing of theirs
// happens afterwards.
TEST_F(LevelFlowTest, TheLevelsWaitsEndWithIt) {
    struct Case {
        const char* what;
        const char* dataFields;
        std::function<void()> reach;
    };
    const Case cases[] = {
        {"the completed screen's second", R"("LevelTime": 30)",
         [] {
             StartAndClear();
             SettleMoves();
         }},
        {"the warnings", R"("LevelTime": 4.5)",
         [] {
             StartPlay();
             Wait(1.0f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        SoundAndVibrationOn();
        OpenLevel(c.dataFields);
        c.reach();
        Audio().Clear();
        Platform::Destroy(Object("Level"));
        Wait(6.0f);
        EXPECT_FALSE(LevelManager::Instance());
        EXPECT_FALSE(Showing(MenuTypes::Completed));
        EXPECT_EQ(Plays("CountDown1") + Plays("CountDown2"), 0u);
        EXPECT_EQ(TimerColour(), Platform::Color32(255, 255, 255, 255));
        EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
    }
}

// Kept: the time-out does not stop moves under way, and the last pipe entry
// still completes the level after it failed.
TEST_F(LevelFlowTest, ATimeOutDuringTheLastMoveFailsThenCompletes) {
    WriteLevel(1, {"g.......G"}, R"("LevelTime": 0.5)");
    WriteLevel(2, {"g.G"});
    Open();
    StartAndClear();
    WaitOutOfPlay();
    EXPECT_EQ(Game::GameState(), GameStates::Failed);
    EXPECT_TRUE(Showing(MenuTypes::Failed));
    EXPECT_EQ(Level().MovingStickmanCount(), 1);
    SettleMoves();
    EXPECT_EQ(Game::GameState(), GameStates::Completed);
    EXPECT_EQ(SdkEvents(), (Events{Started(1), Failed(1), Completed(1)}));
    EXPECT_EQ(Settings::ReadIntSetting("Level", 0), 2);
    Wait(1.0f);
    EXPECT_TRUE(Showing(MenuTypes::Completed));
    EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
}

// Completing level 7, whose row is the first for it, shows the unlocked
// screen after the completed one; only closing that goes on to level 8.
TEST_F(LevelFlowTest, APowerUpRowShowsTheUnlockedScreenBeforeTheNextLevel) {
    Settings::WriteSetting("Level", 7);
    WriteLevel(7, {"g..G"});
    WriteLevel(8, {"g.G"});
    Open(R"("PowerUps": [{"LevelNo": 6, "DescriptionKey": "PowerUp_Time_Description"},
                         {"LevelNo": 7, "DescriptionKey": "PowerUp_Jump_Description"},
                         {"LevelNo": 7, "DescriptionKey": "PowerUp_Time_Description"}])");
    ASSERT_EQ(LevelScene(), "Level_7");
    StartAndClear();
    SettleMoves();
    EXPECT_EQ(Settings::ReadIntSetting("Level", 0), 8);
    Wait(1.0f);
    EXPECT_EQ(Text("Canvas/Completed/Progress/Text_Top"), Sentence("Level") + " : 7");

    TapOnAndChange(ContinueButton);
    EXPECT_TRUE(Showing(MenuTypes::Unlocked));
    EXPECT_EQ(Text("Canvas/Unlocked/Text_Description"), Sentence("PowerUp_Jump_Description"));
    EXPECT_EQ(LevelScene(), "Level_7") << "no fade-out yet";

    TapOnAndChange("Canvas/Unlocked/Btn_Continue");
    EXPECT_FALSE(LevelManager::Retry());
    EXPECT_EQ(LevelScene(), "Level_8");
    EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
}

} // namespace
