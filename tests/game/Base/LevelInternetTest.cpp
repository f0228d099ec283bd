/*
 * Switches the connection on and off around a level and checks when the no-internet box comes up,
 * what it does to the game state and when it goes. Besides a direct call, two things start the
 * check: the level-start screen closing, which StartPlay acts out, and the connection dropping
 * during play. The box pauses play; "Ok" resumes it and starts a wait of half a second, 30 frames,
 * after which the check runs again. Changes made through Reachability act at once, without a step.
 */
#include <gtest/gtest.h>

#include <string>

#include "Platform/Headless/Headless.h"
#include "Platform/Headless/HeadlessUI.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Services/Reachability.h"
#include "Platform/UI/Text.h"
#include "Scripts/Common/Game.h"
#include "Scripts/Common/LanguageManager.h"
#include "Scripts/Common/Mobile/MessageBox.h"
#include "Scripts/Common/Settings.h"
#include "Scripts/Common/UI/UIManager.h"
#include "game/Base/LevelTestScene.h"
#include "game/Base/NoInternetBox.h"

using NoInternetBox::Box;
using NoInternetBox::BoxText;
using NoInternetBox::BoxUp;
using NoInternetBox::OkButton;
using NoInternetBox::StartPlay;
using Platform::Engine;
using Platform::Reachability;
using Quorvane::MenuTypes;
using Quorvane::Settings;
using Quorvane::UIManager;
namespace Headless = Platform::Headless;

namespace {

class LevelInternetTest : public LevelTestScene::Fixture {};

TEST_F(LevelInternetTest, OfflineTheBoxHoldsPlayAndComesBackHalfASecondAfterEveryOk) {
    StartLevel();
    Reachability::SetInternetActiveForTests(false);
    StartPlay();
    EXPECT_EQ(Game::GameState(), GameStates::Paused);
    ASSERT_TRUE(BoxUp());
    // The id by which the level knows its own box; a box with another id is another question.
    EXPECT_EQ(MessageBox::MessageId, -9999);
    EXPECT_EQ(BoxText("Text_Title"), "No Connection");
    EXPECT_EQ(BoxText("Text_Description"), "Please check your internet connection and try again.");
    EXPECT_EQ(BoxText("Button_0/Text"), "OK");
    EXPECT_FALSE(Active(Box + "/Background/BackImage")) << "the scene gives no picture";

    // Changes while the box is up are not heeded: play is paused.
    Reachability::SetInternetActiveForTests(true);
    Reachability::SetInternetActiveForTests(false);
    Headless::Step(5);
    EXPECT_TRUE(BoxUp());
    EXPECT_EQ(Game::GameState(), GameStates::Paused);

    Headless::TapControl(OkButton); // through the fade overlay, which covers the screen
    EXPECT_EQ(Game::GameState(), GameStates::InGame);
    EXPECT_FALSE(BoxUp());
    // One frame short of the half second, so the box must still be down.
    Headless::Step(29);
    EXPECT_FALSE(BoxUp());
    Headless::Step(); // 0.5 s after "Ok": still offline
    EXPECT_TRUE(BoxUp());
    EXPECT_EQ(Game::GameState(), GameStates::Paused);

    Reachability::SetInternetActiveForTests(true); // ignored: paused
    EXPECT_TRUE(BoxUp());
    Headless::TapControl(OkButton);
    EXPECT_EQ(Game::GameState(), GameStates::InGame);
    // Two seconds, four times the wait after "Ok", so a late or repeated check would show.
    Headless::Step(120);
    EXPECT_FALSE(BoxUp());
    EXPECT_EQ(Game::GameState(), GameStates::InGame) << "online, play goes on for good";
    EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
}

TEST_F(LevelInternetTest, GoingOfflineInPlayPausesAtOnce) {
    StartLevel();
    // Set directly, with no start screen closing, so the box below comes from the change to
    // offline. No step lies between: the pause happens within that call.
    Game::SetGameState(GameStates::InGame);
    Reachability::SetInternetActiveForTests(false);
    EXPECT_TRUE(BoxUp());
    EXPECT_EQ(Game::GameState(), GameStates::Paused);
}

// Mend: the connection coming back closes the no-internet box, and no other question.
TEST_F(LevelInternetTest, BackOnlineOnlyTheNoInternetBoxCloses) {
    for (int id : {-9999, -99}) {
        SCOPED_TRACE(id);
        Boot();
        StartLevel();
        // Offline first and play second, so that the level puts up no box of its own and the one
        // under test is the one shown by hand.
        Reachability::SetInternetActiveForTests(false);
        Game::SetGameState(GameStates::InGame);
        MessageBox::ShowMessageBox("Question", "?", id, {"Yes", "No"});
        Reachability::SetInternetActiveForTests(true);
        EXPECT_EQ(BoxUp(), id != -9999);
        EXPECT_EQ(MessageBox::MessageId, id) << "hidden from outside, the box keeps its id";
    }
}

// Mend: the check holds up play only; a level end or a pause stays as it is.
TEST_F(LevelInternetTest, OnlyALevelInPlayIsPaused) {
    for (GameStates state : {GameStates::Completed, GameStates::Failed, GameStates::Menu, GameStates::Paused}) {
        SCOPED_TRACE(static_cast<int>(state));
        Boot();
        StartLevel();
        Reachability::SetInternetActiveForTests(false);
        // The same steps as StartPlay but with another state, so the closing screen starts the
        // check; the direct call after it tries the other way in.
        UIManager::ShowMenu(MenuTypes::LevelStart);
        Game::SetGameState(state);
        UIManager::HideMenu(MenuTypes::LevelStart);
        Level().CheckInternetState();
        EXPECT_FALSE(BoxUp());
        EXPECT_EQ(Game::GameState(), state);
    }
}

// Mend: closing a no-internet box that did not pause play does not start it.
TEST_F(LevelInternetTest, ClosingABoxThatDidNotPausePlayLeavesTheState) {
    StartLevel();
    Reachability::SetInternetActiveForTests(false);
    Game::SetGameState(GameStates::Menu);
    // The level's own id on a box that paused nothing. "Ok" has no play to resume, and the 60
    // frames, twice the wait, show that no later check changes the state either.
    MessageBox::ShowMessageBox("No Connection", "?", -9999, {"Ok"});
    Headless::TapControl(OkButton);
    EXPECT_EQ(Game::GameState(), GameStates::Menu);
    Headless::Step(60);
    EXPECT_EQ(Game::GameState(), GameStates::Menu);
    EXPECT_FALSE(BoxUp());
}

TEST_F(LevelInternetTest, WithRemoveAdsOrWithoutNeedsInternetNoCheckRuns) {
    struct Case {
        bool removeAds;
        std::string fields;
    };
    for (const Case& c : {Case{true, ""}, Case{false, R"("NeedsInternet": false)"}}) {
        SCOPED_TRACE(c.fields);
        Boot();
        // Written after Boot and before the level loads, so the setting is in place whenever the
        // level reads it.
        Settings::WriteSetting("RemoveAds", c.removeAds);
        StartLevel(c.fields);
        Reachability::SetInternetActiveForTests(false);
        StartPlay();
        EXPECT_FALSE(BoxUp());
        EXPECT_EQ(Game::GameState(), GameStates::InGame);
        // On and off again makes a real change to offline during play, the other thing that starts
        // the check.
        Reachability::SetInternetActiveForTests(true);
        Reachability::SetInternetActiveForTests(false);
        Headless::Step(60);
        EXPECT_FALSE(BoxUp());
        EXPECT_EQ(Game::GameState(), GameStates::InGame);
    }
}

// Without a box to answer, or a sentence to ask with, play is not held up
// behind nothing.
TEST_F(LevelInternetTest, PlayIsHeldOnlyBehindABoxThatCanLetItGo) {
    StartLevel();
    // The first half takes away the box, the second half its words. Either way there would be no
    // "Ok" to press, and a paused game would stay paused.
    Platform::Destroy(MessageBox::Instance()->GetSceneObject());
    Headless::Step();
    Reachability::SetInternetActiveForTests(false);
    StartPlay();
    EXPECT_EQ(Game::GameState(), GameStates::InGame);

    Boot();
    StartLevel();
    Quorvane::LanguageManager::Instance().Sentences().Clear();
    Reachability::SetInternetActiveForTests(false);
    Game::SetGameState(GameStates::InGame);
    // The look-up throws and the state is still InGame, so the text has to be fetched before play
    // is paused. Boot reads the sentences again for the next test.
    EXPECT_THROW(Level().CheckInternetState(), Platform::KeyNotFoundError);
    EXPECT_EQ(Game::GameState(), GameStates::InGame);
    EXPECT_FALSE(BoxUp());
}

TEST_F(LevelInternetTest, TheReCheckDiesWithTheLevelObject) {
    StartLevel();
    Reachability::SetInternetActiveForTests(false);
    StartPlay();
    Headless::TapControl(OkButton);
    ASSERT_EQ(Game::GameState(), GameStates::InGame);
    // The next check is due 30 frames after "Ok" and the level goes before that. The message box
    // is still in the scene, so it stays down only because the check went with the level.
    Platform::Destroy(Level().GetSceneObject());
    Headless::Step(60);
    EXPECT_FALSE(BoxUp());
    EXPECT_EQ(Game::GameState(), GameStates::InGame);
    EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
}

} // namespace
