/*
 * Checks which level the game scene loads, given the stored settings and the fields of the level
 * component. A non-zero pin, stored under "LastPlayed" plus the level key, comes first; then the
 * stored level while it lies within GameLevelCount; beyond that, a random draw from a pool. The
 * choice is pinned and saved during the load, before a frame runs. The pools live outside the
 * scene, so they carry over between loads and are empty after Boot(). Later tests cover the play
 * count, the ad counter, levels without a scene and refused field values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Platform/Core/Random.h"
#include "Platform/Headless/Headless.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Services/Preferences.h"
#include "Scripts/Common/Game.h"
#include "Scripts/Common/Mobile/AdManager.h"
#include "Scripts/Common/Settings.h"
#include "game/Base/LevelTestScene.h"

using Platform::Engine;
using Platform::Preferences;
using Platform::SceneManager;
using Quorvane::AdManager;
using Quorvane::Settings;
namespace Headless = Platform::Headless;

namespace {

class LevelChoiceTest : public LevelTestScene::Fixture {
protected:
    // One level start as the game makes it: the completion step clears the
    // pin, and the game scene is loaded again.
    int NextStart(const std::string& fields) {
        // A pin of 0 counts as none. Left in place, the pin would win and the next start would
        // give the same level again.
        Settings::WriteSetting("LastPlayedLevel", 0);
        LoadGame(fields);
        return std::stoi(Level().LevelNo());
    }

    // Returns the levels in the order drawn. Nothing boots here, so successive calls within a test
    // go on using up the same pools.
    std::vector<int> Draws(const std::string& fields, int levelKey, int count) {
        Settings::WriteSetting("Level", levelKey);
        std::vector<int> drawn;
        for (int i = 0; i < count; ++i) drawn.push_back(NextStart(fields));
        return drawn;
    }

    static std::vector<int> Sorted(std::vector<int> v) {
        std::sort(v.begin(), v.end());
        return v;
    }
};

// The scene loader refuses a field it does not know, so each one is registered.
TEST_F(LevelChoiceTest, EveryEditorFieldIsReadFromTheScene) {
    // The values also have to pass the checks made at load: with 8 levels and a replay start of 2,
    // a boss spacing of 4 leaves 4 and 8 as boss levels and plain levels beside them.
    LoadGame(R"("FadeColor": [1, 0, 0, 0.5], "FadeType": "Curtain_Full", "AnnouncementText": null,
        "ShowLongAds": false, "HasCommercialBreak": true, "CommercialBreakText": null, "NeedsInternet": false,
        "NoInternetImage": null, "GameLevelCount": 8, "HasAdditiveLevels": true, "LevelFilePrefix": "Level_",
        "ReplayLevels": true, "ReplayLevelStart": 2, "HasBossLevels": true, "BossLevelPoint": 4,
        "HasBonusLevels": true, "BonusLevelPoint": 3, "BonusLevelScene": "Extra", "SettingsLevelName": "Stage",
        "LevelTypeName": "Puzzle", "ProgressImages": [{"Name": "Star", "Image": null}])");
    ASSERT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
    const TestLevel& level = Level();
    EXPECT_TRUE(level.FadeColor == Platform::Color(1, 0, 0, 0.5f));
    EXPECT_EQ(level.FadeType, FadeTypes::Curtain_Full);
    EXPECT_FALSE(level.AnnouncementText.WasSet());
    EXPECT_FALSE(level.ShowLongAds);
    EXPECT_TRUE(level.HasCommercialBreak);
    EXPECT_FALSE(level.NeedsInternet);
    EXPECT_EQ(level.GameLevelCount, 8);
    EXPECT_TRUE(level.ReplayLevels);
    EXPECT_EQ(level.ReplayLevelStart, 2);
    EXPECT_TRUE(level.HasBossLevels);
    EXPECT_EQ(level.BossLevelPoint, 4);
    EXPECT_TRUE(level.HasBonusLevels);
    EXPECT_EQ(level.BonusLevelPoint, 3);
    EXPECT_EQ(level.BonusLevelScene, "Extra");
    EXPECT_EQ(level.SettingsLevelName, "Stage");
    EXPECT_EQ(level.LevelTypeName, "Puzzle");
    ASSERT_EQ(level.ProgressImages.size(), 1u);
    EXPECT_EQ(level.ProgressImages[0].Name, "Star");
    EXPECT_EQ(Settings::ReadIntSetting("LastPlayedStage"), 1);
}

TEST_F(LevelChoiceTest, AnEmptyStoreStartsLevelOneAndPinsItAtOnce) {
    LoadGame();
    EXPECT_EQ(Settings::ReadIntSetting("Level"), 1);
    EXPECT_EQ(LevelScene(), "Level_1");
    // Entries are name, type and value joined by #. The pin is there although no frame has run, so
    // a game closed right after the load comes back to the same level.
    EXPECT_EQ(Preferences::GetString("Save"), "Version#Int32#0#Level#Int32#1#LastPlayedLevel#Int32#1");
    EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
}

TEST_F(LevelChoiceTest, TheFixedRunPlaysTheStoredLevelOrItsPin) {
    struct Case {
        std::string fields;
        // An empty optional is not written at all. For the pin this has the same effect as a
        // stored 0: the stored level is played.
        std::optional<int> level, pin;
        std::string key; // the level key the case stores under
        std::string scene;
        int pinAfter;
    };
    const Case cases[] = {
        {"", 9, 4, "Level", "Level_4", 4},
        {"", 3, std::nullopt, "Level", "Level_3", 3},
        {"", 3, 0, "Level", "Level_3", 3},
        {"", 10, std::nullopt, "Level", "Level_10", 10},
        {"", 40, 7, "Level", "Level_7", 7}, // a pin wins over the replay phase
        {R"("SettingsLevelName": "Stage")", 2, std::nullopt, "Stage", "Level_2", 2},
        {R"("LevelFilePrefix": "Stage_")", 1, std::nullopt, "Level", "Stage_1", 1},
    };
    // The prefix case looks for Stage_1, so that scene has to exist before the load.
    assets.Write("Scenes/Stage_1.json", R"({"objects": [{"name": "Stage 1"}]})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene + " " + c.fields);
        Boot();
        if (c.level) Settings::WriteSetting(c.key, *c.level);
        if (c.pin) Settings::WriteSetting("LastPlayed" + c.key, *c.pin);
        LoadGame(c.fields);
        EXPECT_EQ(LevelScene(), c.scene);
        EXPECT_EQ(Settings::ReadIntSetting("LastPlayed" + c.key), c.pinAfter);
        // Looks in the saved text, because the live settings would show the pin even without a
        // save.
        EXPECT_EQ(Preferences::GetString("Save").find("LastPlayed" + c.key + "#Int32#" + std::to_string(c.pinAfter)) !=
                      std::string::npos,
                  true)
            << "the pin is saved at once";
        if (c.key != "Level") {
            EXPECT_FALSE(Settings::Items().Contains("Level"));
        }
        EXPECT_FALSE(Level().BossLevel());
    }
}

TEST_F(LevelChoiceTest, ReplaysHandOutEveryLevelOnceThenRefill) {
    // A stored level of 11 is past the 10 fixed levels, so a start draws one number and removes it
    // from the pool. Ten starts use up the pool without a repeat.
    const std::vector<int> run = Draws("", 11, 10);
    EXPECT_EQ(Sorted(run), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_NE(run, Sorted(run)) << "drawn in random order";
    // The eleventh draw finds the pool empty and refills it, so just the range can be checked.
    const int refilled = NextStart("");
    EXPECT_GE(refilled, 1);
    EXPECT_LE(refilled, 10);
    EXPECT_EQ(LevelScene(), "Level_" + std::to_string(refilled));
    EXPECT_EQ(Settings::ReadIntSetting("Level"), 11) << "the stored level keeps its number";
}

TEST_F(LevelChoiceTest, BossLevelsDrawFromTheirOwnPool) {
    const std::string fields = R"("HasBossLevels": true, "BossLevelPoint": 5)";
    // 15 is a multiple of 5, so the draws come from the boss pool of 5 and 10, and two starts
    // empty it.
    const std::vector<int> boss = Draws(fields, 15, 2);
    EXPECT_EQ(Sorted(boss), (std::vector<int>{5, 10}));
    EXPECT_TRUE(Level().BossLevel());
    // 12 is no multiple of 5, so the draws come from the other eight levels.
    const std::vector<int> plain = Draws(fields, 12, 8);
    EXPECT_EQ(Sorted(plain), (std::vector<int>{1, 2, 3, 4, 6, 7, 8, 9}));
    EXPECT_FALSE(Level().BossLevel());
    // 20 is a boss level again. Both boss levels have been used, so the pool refills and either
    // may come.
    const std::vector<int> again = Draws(fields, 20, 1);
    EXPECT_TRUE(again[0] == 5 || again[0] == 10) << again[0];
    EXPECT_TRUE(Level().BossLevel());
}

TEST_F(LevelChoiceTest, APinnedFixedLevelOnABossMultipleIsABossLevel) {
    // Within the fixed run the boss flag is set too, with no draw involved: 5 is a multiple of the
    // spacing 5.
    Settings::WriteSetting("Level", 5);
    LoadGame(R"("HasBossLevels": true, "BossLevelPoint": 5)");
    EXPECT_EQ(LevelScene(), "Level_5");
    EXPECT_TRUE(Level().BossLevel());
}

TEST_F(LevelChoiceTest, TheReplayPoolStartsAtReplayLevelStart) {
    // Levels 3 to 10 make eight, so eight draws use up the pool and show that 1 and 2 are not in
    // it.
    EXPECT_EQ(Sorted(Draws(R"("ReplayLevelStart": 3)", 11, 8)), (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(LevelChoiceTest, ThePoolsOutliveTheSceneButNotTheEngine) {
    // Each call loads the scene once. A number taken from the pool cannot come again before a
    // refill, so the second draw has to differ.
    const int first = Draws("", 11, 1)[0];
    const int second = Draws("", 11, 1)[0];
    EXPECT_NE(first, second) << "the scene reload kept the pool";
    Boot(); // the same seed, and the pools empty again
    EXPECT_EQ(Draws("", 11, 1)[0], first);
}

TEST_F(LevelChoiceTest, EveryLevelStartCountsAPlay) {
    StartLevel();
    EXPECT_EQ(Level().PlayCount(), 1);
    Game::SetGameState(GameStates::Failed);
    Level().onFrame = [](TestLevel& level) { level.ChangeLevel(); }; // after a failure, the same level again
    // The first frame asks for the change and the scene is replaced at its end. The second is the
    // new level's first frame, which counts the play.
    Headless::Step(2);
    EXPECT_EQ(TestLevel::Created, 2);
    EXPECT_EQ(LevelScene(), "Level_1");
    EXPECT_EQ(Level().PlayCount(), 2);
    EXPECT_EQ(Settings::ReadIntSetting("PlayCount"), 2);
    EXPECT_NE(Preferences::GetString("Save").find("PlayCount#Int32#2"), std::string::npos);
}

TEST_F(LevelChoiceTest, TheAdCounterRunsFromItsStartLevelInEveryState) {
    struct Case {
        std::string fields;
        const char* key;
        int level;
        bool counts;
    };
    // Level 5 is the first that counts, so 4 and 5 test both sides of the boundary.
    const Case cases[] = {
        {"", "Level", 4, false},
        {"", "Level", 5, true},
        {"", "Level", 30, true},
        // The literal key "Level" decides, whatever the level key is.
        {R"("SettingsLevelName": "Stage")", "Stage", 9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.level));
        Boot();
        Settings::WriteSetting(c.key, c.level);
        StartLevel(c.fields);
        for (GameStates state :
             {GameStates::None, GameStates::Menu, GameStates::InGame, GameStates::Paused, GameStates::Completed}) {
            Game::SetGameState(state);
            // Set anew for each state, so that 60 frames, one second, take it from 10 to 9 or
            // leave it alone.
            AdManager::AdCounter = 10.0f;
            Headless::Step(60);
            EXPECT_NEAR(AdManager::AdCounter, c.counts ? 9.0f : 10.0f, 1e-3f) << static_cast<int>(state);
        }
    }
}

TEST_F(LevelChoiceTest, AGameSceneWithoutLevelScenesOnlySaves) {
    // A stored 0 is raised to 1. Without level scenes nothing is pinned, so the saved text has no
    // LastPlayedLevel entry.
    Settings::WriteSetting("Level", 0);
    LoadGame(R"("HasAdditiveLevels": false)");
    EXPECT_EQ(LevelScene(), "");
    EXPECT_EQ(Settings::ReadIntSetting("Level"), 1);
    EXPECT_EQ(Preferences::GetString("Save"), "Version#Int32#0#Level#Int32#1");
}

// A stored level that names no scene would fail every start for good; the
// player goes on from level 1 and hears of it once.
TEST_F(LevelChoiceTest, ALevelWithoutASceneFallsBackToLevelOne) {
    struct Case {
        std::optional<int> level, pin;
        int levelAfter;
    };
    // Level 1 is played in all four cases. A stored level of 1 or more keeps its number, as 9 and
    // 12 do, while an absent one or -3 becomes 1.
    const Case cases[] = {
        {std::nullopt, 42, 1},
        {9, 42, 9},
        {-3, std::nullopt, 1},
        {12, std::nullopt, 12}, // the fixed run of this scene is longer than the levels shipped
    };
    // Level 12 lies within this scene's count of 20, so it is chosen as a fixed level and fails
    // just because its file is gone.
    std::filesystem::remove(assets.Root() + "/Scenes/Level_12.json");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level.value_or(0)) + "/" + std::to_string(c.pin.value_or(0)));
        Boot();
        if (c.level) Settings::WriteSetting("Level", *c.level);
        if (c.pin) Settings::WriteSetting("LastPlayedLevel", *c.pin);
        LoadGame(R"("GameLevelCount": 20)");
        EXPECT_EQ(LevelScene(), "Level_1");
        EXPECT_EQ(Level().LevelNo(), "1");
        EXPECT_EQ(Engine::ErrorCount(), 1u);
        EXPECT_NE(Engine::LastError().find("cannot be played"), std::string::npos) << Engine::LastError();
        // With the pin at 0 the next start goes by the stored level. A pin of 42 left in place
        // would win and fail again.
        EXPECT_EQ(Settings::ReadIntSetting("LastPlayedLevel"), 0);
        EXPECT_EQ(Settings::ReadIntSetting("Level"), c.levelAfter);
        EXPECT_NE(Preferences::GetString("Save").find("LastPlayedLevel#Int32#0"), std::string::npos);

        Headless::Step();
        EXPECT_EQ(Engine::ErrorCount(), 1u) << "the level goes on: " << Engine::LastError();
    }
}

TEST_F(LevelChoiceTest, SettingsThatCannotWorkAreRefusedWhenTheSceneLoads) {
    struct Case {
        std::string fields;
        const char* field;
    };
    // With 10 levels, a boss spacing of 11 yields no boss level and a spacing of 1 makes all of
    // them bosses. Spacing 5 with a replay start of 10 leaves level 10 alone in the range, a boss,
    // so no plain level is left to draw. The start must lie from 1 to GameLevelCount, which is why
    // a count of 0 is reported under ReplayLevelStart.
    const Case cases[] = {
        {R"("HasBossLevels": true, "BossLevelPoint": 0)", "BossLevelPoint"},
        {R"("HasBossLevels": true, "BossLevelPoint": -5)", "BossLevelPoint"},
        {R"("HasBossLevels": true, "BossLevelPoint": 11)", "BossLevelPoint"},
        {R"("HasBossLevels": true, "BossLevelPoint": 1)", "BossLevelPoint"},
        {R"("HasBossLevels": true, "BossLevelPoint": 5, "ReplayLevelStart": 10)", "BossLevelPoint"},
        {R"("HasBonusLevels": true, "BonusLevelPoint": 0)", "BonusLevelPoint"},
        {R"("HasBonusLevels": true, "BonusLevelPoint": -2, "HasAdditiveLevels": false)", "BonusLevelPoint"},
        {R"("ReplayLevelStart": 0)", "ReplayLevelStart"},
        {R"("ReplayLevelStart": 11)", "ReplayLevelStart"},
        {R"("GameLevelCount": 0)", "ReplayLevelStart"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        Boot();
        LoadGame(c.fields);
        EXPECT_EQ(Engine::ErrorCount(), 1u);
        const std::string& error = Engine::LastError();
        EXPECT_NE(
            error.find("LevelGame: object 'LevelManager', component 'TestLevel', field '" + std::string(c.field) + "'"),
            std::string::npos)
            << error;
        EXPECT_EQ(LevelScene(), "");
        // The refused component is switched off, so the frame below neither starts the level nor
        // adds an error.
        EXPECT_FALSE(Level().Enabled());
        Headless::Step();
        EXPECT_EQ(Platform::SceneObject::Find("Fade"), nullptr) << "a refused level does not start";
        EXPECT_EQ(Engine::ErrorCount(), 1u) << Engine::LastError();
    }
}

TEST_F(LevelChoiceTest, SpacingsOfFeaturesThatAreOffAreNotChecked) {
    LoadGame(R"("BossLevelPoint": 0, "BonusLevelPoint": -1, "GameLevelCount": 3)");
    EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
    EXPECT_EQ(LevelScene(), "Level_1");
}

} // namespace
