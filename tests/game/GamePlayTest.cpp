/*
 * Plays level 1 with its recorded swipes, leaves the completed screen through its button and
 * starts level 2 with a touch. The steps run in one game, so each needs the state the step before
 * left: an ASSERT ends the test where going on would make no sense, an EXPECT lets later checks
 * still report. Results are read back from the settings, the scenes, the menu and the recorded
 * events.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Platform/Headless/Headless.h"
#include "Platform/Headless/HeadlessInput.h"
#include "Platform/Headless/HeadlessUI.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Services/PublisherSdk.h"
#include "Scripts/Common/Game.h"
#include "Scripts/Common/Settings.h"
#include "Scripts/Common/UI/HUDManager.h"
#include "Scripts/Common/UI/UIManager.h"
#include "game/Levels/LevelPlay.h"

using Platform::PublisherSdk;
using Quorvane::MenuTypes;
using Quorvane::UIManager;
namespace Headless = Platform::Headless;

// The whole game as a player meets it: booted from the boot scene, a level
// played with touches, its end screen closed, the next level started.
namespace {

class GamePlay : public LevelPlay::Fixture {};

const std::string CompletedScreen = "Canvas_Screens/SafeArea/CompletedScreen";

TEST_F(GamePlay, LevelOneClearedByItsRecordedSwipesLeadsOnToLevelTwo) {
    StartLevel(1);
    Play(LevelPlay::Solutions().at("Level_1"));
    ASSERT_TRUE(Completed()) << Board();
    EXPECT_EQ(Quorvane::Settings::ReadIntSetting("Level", 0), 2) << "stored at once";
    // The fallback of -1 differs from the expected 0, so a value that was not stored cannot pass
    // for a stored 0.
    EXPECT_EQ(Quorvane::Settings::ReadIntSetting("LastPlayedLevel", -1), 0);

    ASSERT_TRUE(Headless::StepUntil(
        [] { return Headless::FindByPath(CompletedScreen + "/Btn_Continue").ActiveInHierarchy(); }, 8.0f));
    EXPECT_EQ(UIManager::CurrentMenu(), MenuTypes::Completed);
    // The button is already active when the wait above ends, but the tap comes only after these
    // four seconds.
    Headless::StepSeconds(4.0f); // its entrance
    Headless::TapControl(CompletedScreen + "/Btn_Continue");
    ASSERT_TRUE(Headless::StepUntil(
        [] {
            return Platform::SceneManager::SceneCount() == 2 && Platform::SceneManager::SceneName(1) == "Level_2" &&
                LevelManager::Instance() && UIManager::CurrentMenu() == MenuTypes::LevelStart;
        },
        5.0f));
    EXPECT_EQ(Game::GameState(), GameStates::Menu);
    EXPECT_EQ(Quorvane::Settings::ReadIntSetting("Level", 0), 2);
    EXPECT_EQ(Quorvane::Settings::ReadIntSetting("LastPlayedLevel", 0), 2) << "level 2 is pinned as it loads";
    const auto& hud = static_cast<HUDManager&>(*UIManager::Menus().At(MenuTypes::HUD));
    EXPECT_EQ(hud.LevelLabel->GetText(), "Level : 2");
    const std::vector<PublisherSdk::LevelEvent> events = {{PublisherSdk::EventKind::LevelStarted, 1},
                                                          {PublisherSdk::EventKind::LevelCompleted, 1}};
    // Comparing the whole list also fails on a repeated event, or on a start of level 2 reported
    // before the touch below.
    EXPECT_EQ(PublisherSdk::RecordedEvents(), events);

    Headless::Tap(StartArea().center());
    EXPECT_EQ(PublisherSdk::RecordedEvents().back(),
              (PublisherSdk::LevelEvent{PublisherSdk::EventKind::LevelStarted, 2}));
    EXPECT_EQ(Platform::Engine::ErrorCount(), 0u) << Platform::Engine::LastError();
}

} // namespace
