#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Headless/Headless.h"
#include "Platform/Headless/HeadlessInput.h"
#include "Platform/Headless/HeadlessUI.h"
#include "Platform/Scene/Engine.h"
#include "Scripts/Common/Game.h"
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

class LevelFlowTest : public LevelFlow::Fixture {};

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
    Headless::TapControl("Canvas/Completed/Btn_Continue");
    EXPECT_FALSE(LevelFlow::Fixture::Showing(MenuTypes::Completed));
    EXPECT_FALSE(LevelManager::Retry());
    Wait(0.75f); // the fade-out, then the game scene again
    EXPECT_EQ(LevelScene(), "Level_2");
    EXPECT_EQ(Settings::ReadIntSetting("LastPlayedLevel", -1), 2);
    EXPECT_EQ(Game::GameState(), GameStates::Menu);
    EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
}

} // namespace
