/*
 * Checks which scene the entry scene leads to and what it saves on the way. The fixture writes
 * three small scenes, clears the static stores and records game state changes; a test then writes
 * settings, and Choose runs the entry scene until another one has replaced it. Preferences hold
 * the saved text, while Settings hold values in memory that need not have been saved.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Platform/Headless/Headless.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Services/Preferences.h"
#include "Scripts/Base/EntryManager.h"
#include "Scripts/Common/Game.h"
#include "Scripts/Common/Settings.h"
#include "platform/TestScene.h"

using Platform::Engine;
using Platform::Preferences;
using Platform::SceneManager;
using Quorvane::Settings;
namespace Headless = Platform::Headless;

namespace {

// Used as the default for GetString, so a missing save can be told from any stored text.
constexpr const char* kNothing = "<nothing stored>";

class EntryManagerTest : public TestScene::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Preferences::ResetForTests();
        Settings::ResetForTests();
        Game::ResetForTests();
        assets.Write("Scenes/Entry.json",
                     R"({"objects": [{"name": "Entry", "components": [{"type": "EntryManager"}]}]})");
        assets.Write("Scenes/GameScene.json", R"({"objects": [{"name": "Game"}]})");
        assets.Write("Scenes/DravolinScene.json", R"({"objects": [{"name": "Dravolin"}]})");
        Game::GameStateChanged.AddCallback(
            [this](Platform::Object*, const GameStateChangedEventArgs&) { states.push_back(Game::GameState()); });
    }

    // Runs the entry scene until its choice has taken effect.
    std::string Choose() {
        Headless::LoadFirstScene("Entry");
        // The limit keeps a choice that never happens from hanging the test; the caller then sees
        // "Entry" as the result.
        Headless::StepUntil([] { return SceneManager::SceneName(0) != "Entry"; }, 1.0f);
        EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
        return SceneManager::SceneName(0);
    }

    std::vector<GameStates> states;
};

TEST_F(EntryManagerTest, ChoosesByTheStoredGameAndSavesOnlyTheFirstMark) {
    struct Case {
        std::optional<int> currentGame, powerUpLevel;
        bool mergePlayed;
        const char* scene;
        const char* saved; // the preference text afterwards
    };
    // DravolinScene needs a CurrentGame other than 0 and a PowerUpLevel below 4, where a missing
    // level counts as below: 1 with 3 goes there, 1 with 4 does not. Only GameScene sets the mark,
    // and a save happens only if it was not set before.
    const Case cases[] = {
        {std::nullopt, std::nullopt, false, "GameScene", "Version#Int32#0#MergeGamePlayed#Boolean#True"},
        {0, 2, false, "GameScene",
         "Version#Int32#0#CurrentGame#Int32#0#PowerUpLevel#Int32#2#MergeGamePlayed#Boolean#True"},
        {1, 3, false, "DravolinScene", kNothing},
        {1, std::nullopt, false, "DravolinScene", kNothing},
        {-2, -7, false, "DravolinScene", kNothing},
        {1, 4, false, "GameScene",
         "Version#Int32#0#CurrentGame#Int32#1#PowerUpLevel#Int32#4#MergeGamePlayed#Boolean#True"},
        {std::nullopt, std::nullopt, true, "GameScene", kNothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.saved);
        // Adds the state callback again for each row; the single state expected below relies on
        // Game::ResetForTests having dropped the earlier one.
        SetUp();
        if (c.currentGame) Settings::WriteSetting("CurrentGame", *c.currentGame);
        if (c.powerUpLevel) Settings::WriteSetting("PowerUpLevel", *c.powerUpLevel);
        if (c.mergePlayed) Settings::WriteSetting("MergeGamePlayed", true);
        // Starting from Menu makes the entry's change to None visible; the list is cleared so that
        // Menu itself is not counted.
        Game::SetGameState(GameStates::Menu);
        states.clear();

        EXPECT_EQ(Choose(), c.scene);
        EXPECT_EQ(states, std::vector<GameStates>{GameStates::None});
        EXPECT_EQ(Preferences::GetString("Save", kNothing), c.saved);
        if (std::string(c.scene) == "DravolinScene") {
            // The mark must be missing in memory too, not just in the saved text.
            EXPECT_FALSE(Settings::Items().Contains("MergeGamePlayed"));
        }
    }
}

TEST_F(EntryManagerTest, ChoosesATenthOfASecondAfterItsFirstFrame) {
    Headless::LoadFirstScene("Entry");
    Headless::Step(); // the first frame asks for the delayed call
    Headless::Step(5); // 5/60 s later
    EXPECT_EQ(SceneManager::SceneName(0), "Entry");
    EXPECT_TRUE(states.empty());
    Headless::Step(); // 6/60 s = 0.1 s later
    EXPECT_EQ(SceneManager::SceneName(0), "GameScene");
    EXPECT_EQ(states.size(), 1u);
}

TEST_F(EntryManagerTest, PowerUpLevelIsReadOnlyForAnotherGame) {
    // Of another kind, it would fail the read; it is not read at all.
    Settings::WriteSetting("PowerUpLevel", "three");
    EXPECT_EQ(Choose(), "GameScene");
}

TEST_F(EntryManagerTest, ASecondRunSavesNothing) {
    EXPECT_EQ(Choose(), "GameScene");
    const std::string first = Preferences::GetString("Save", kNothing);
    EXPECT_EQ(first, "Version#Int32#0#MergeGamePlayed#Boolean#True");

    // If the second run saved, Score would appear in the stored text and the comparison below
    // would fail.
    Settings::WriteSetting("Score", 10); // in memory only
    EXPECT_EQ(Choose(), "GameScene");
    EXPECT_EQ(Preferences::GetString("Save", kNothing), first);
}

} // namespace
