/*
 * Checks what ends a level and what is left afterwards. ChangeLevel() clears the registered
 * screens, announces the state None and then has the next scene loaded at the end of the frame; a
 * fade-out or a closed ad can lead to the same change. Tests call it through InFrame() and judge
 * the result by TestLevel::Created, where 2 means that the game scene was loaded again. The others
 * cover the life of the event handlers, failed saves, a copied level object and two lookups.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Platform/Headless/Headless.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Services/Preferences.h"
#include "Platform/Services/Reachability.h"
#include "Platform/UI/Texture2D.h"
#include "Scripts/Common/Game.h"
#include "Scripts/Common/Mobile/AdManager.h"
#include "Scripts/Common/Settings.h"
#include "Scripts/Common/UI/UIManager.h"
#include "game/Base/LevelTestScene.h"

using Platform::Engine;
using Platform::Preferences;
using Platform::Reachability;
using Platform::SceneManager;
using Quorvane::AdManager;
using Quorvane::MenuTypes;
using Quorvane::Settings;
using Quorvane::UIManager;
namespace Headless = Platform::Headless;

namespace {

class LevelEndTest : public LevelTestScene::Fixture {
protected:
    // Runs `step` inside the next frame, as the level's own handlers run;
    // the scene it loads replaces the game scene at the end of that frame.
    void InFrame(std::function<void(TestLevel&)> step) {
        // onFrame is called frame after frame, so the flag kept in the mutable lambda limits the
        // step to the first call. Without it the step would run again in a test that goes on
        // stepping the same level.
        Level().onFrame = [step = std::move(step), done = false](TestLevel& level) mutable {
            if (done) return;
            done = true;
            step(level);
        };
        Headless::Step();
    }

    // Notes the state as it reads during the change event. Call this after the test has set its
    // starting state, or that change is recorded too.
    void RecordStates() {
        Game::GameStateChanged.AddCallback(
            [this](Platform::Object*, const GameStateChangedEventArgs&) { states.push_back(Game::GameState()); });
    }

    std::vector<GameStates> states;
};

TEST_F(LevelEndTest, ALevelChangeLoadsTheBonusSceneAtTheBonusSpacing) {
    struct Case {
        std::string fields;
        int level;
        const char* scene;
    };
    const std::string bonus = R"("HasBonusLevels": true, "BonusLevelPoint": 2)";
    // The bonus scene comes when level - 1 is a multiple of the spacing, except at level 1.
    // Spacing 2 gives levels 3, 5 and 7; spacing 3 gives level 4, since 3 % 3 is 0, but not level
    // 5.
    const Case cases[] = {
        {bonus, 1, "LevelGame"},
        {bonus, 2, "LevelGame"},
        {bonus, 3, "BonusScene"},
        {bonus, 4, "LevelGame"},
        {bonus, 5, "BonusScene"},
        {bonus, 7, "BonusScene"},
        {R"("HasBonusLevels": true, "BonusLevelPoint": 3)", 4, "BonusScene"},
        {R"("HasBonusLevels": true, "BonusLevelPoint": 3)", 5, "LevelGame"},
        {"", 3, "LevelGame"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields + " level " + std::to_string(c.level));
        Boot();
        Settings::WriteSetting("Level", c.level);
        StartLevel(c.fields);
        InFrame([](TestLevel& level) { level.ChangeLevel(); });
        EXPECT_EQ(SceneManager::SceneName(0), c.scene);
        // The bonus scene creates no TestLevel, so the count stays at 1 there.
        EXPECT_EQ(TestLevel::Created, std::string(c.scene) == "LevelGame" ? 2 : 1);
    }
}

TEST_F(LevelEndTest, ALevelChangeHidesAndUnregistersEveryScreenAndAnnouncesNoneFirst) {
    StartLevel();
    UIManager::ShowMenu(MenuTypes::LevelStart);
    ASSERT_TRUE(Active("Canvas/Start/Panel"));
    Game::SetGameState(GameStates::Completed);
    // The checks sit inside the event because the order matters: by then the screens are gone, and
    // the next scene has not been created. The state Completed was set beforehand so that its
    // event is not seen here.
    Game::GameStateChanged.AddCallback([this](Platform::Object*, const GameStateChangedEventArgs&) {
        states.push_back(Game::GameState());
        EXPECT_EQ(TestLevel::Created, 1) << "before the next scene loads";
        EXPECT_EQ(UIManager::Menus().Count(), 0u);
        EXPECT_TRUE(UIManager::VisibleMenus().empty());
        EXPECT_EQ(UIManager::CurrentMenu(), MenuTypes::None);
        EXPECT_FALSE(Active("Canvas/Start/Panel"));
    });
    InFrame([](TestLevel& level) { level.ChangeLevel(); });
    // Also proves that the callback ran. Without an event, the checks inside it would be skipped
    // unnoticed.
    EXPECT_EQ(states, std::vector<GameStates>{GameStates::None});
    EXPECT_EQ(TestLevel::Created, 2);
    EXPECT_TRUE(UIManager::Menus().Contains(MenuTypes::LevelStart)) << "the new scene's screens register afresh";
}

TEST_F(LevelEndTest, ALevelChangeThatSkipsTheSceneOnlyClearsUp) {
    StartLevel();
    RecordStates();
    InFrame([](TestLevel& level) { level.ChangeLevel(true); });
    // One more frame, so that a load which merely came late would show in the count.
    Headless::Step();
    EXPECT_EQ(states, std::vector<GameStates>{GameStates::None});
    EXPECT_EQ(UIManager::Menus().Count(), 0u);
    EXPECT_EQ(TestLevel::Created, 1);
}

// Mend: whatever asks for it, the level changes once.
TEST_F(LevelEndTest, ALevelObjectChangesLevelOnce) {
    StartLevel();
    Game::SetGameState(GameStates::Completed);
    RecordStates();
    // Three requests in one frame: in the state Completed a closed interstitial changes the level
    // by itself, and two direct calls follow. They may yield one None event and one new level
    // object between them.
    InFrame([](TestLevel& level) {
        AdManager::Instance().IntersitialAdClosed.Raise(nullptr, {});
        level.ChangeLevel();
        level.ChangeLevel();
    });
    EXPECT_EQ(states, std::vector<GameStates>{GameStates::None});
    EXPECT_EQ(TestLevel::Created, 2);
    Headless::Step(5);
    EXPECT_EQ(TestLevel::Created, 2);
    EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
}

// The ad facade has no ads, so every level end changes level at once and
// leaves the counter alone.
TEST_F(LevelEndTest, TheLevelEndGateChangesLevelAtOnce) {
    struct Case {
        GameStates state;
        bool removeAds;
        float counter;
        int level;
        std::string fields;
    };
    const Case cases[] = {
        {GameStates::Completed, false, -1.0f, 10, ""},
        {GameStates::Failed, false, -1.0f, 10, ""},
        {GameStates::Completed, true, -1.0f, 10, ""},
        {GameStates::Completed, false, 5.0f, 10, ""},
        {GameStates::Completed, false, -1.0f, 5, ""},
        {GameStates::InGame, false, -1.0f, 10, ""},
        {GameStates::Failed, false, -1.0f, 10, R"("ShowLongAds": false)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.state)) + " " + c.fields);
        Boot();
        Settings::WriteSetting("Level", c.level);
        Settings::WriteSetting("RemoveAds", c.removeAds);
        // The case's own fields come first and need a comma after them; with no fields there must
        // be no leading comma.
        StartLevel(c.fields.empty() ? R"("EndsLevelOnFadeOut": true)" : c.fields + R"(, "EndsLevelOnFadeOut": true)");
        Game::SetGameState(c.state);
        AdManager::LongAdCountries = {"DE", "US"};
        Level().FadeOutScreen(0.5f, 0.75f);
        // Set after the start and the fade call, so that just the 30 frames below count: -1 ends
        // at -1.5 and 5 at 4.5. The levels used are 5 and 10, where the counter runs.
        AdManager::AdCounter = c.counter;
        Headless::Step(30);
        EXPECT_EQ(TestLevel::FadeOuts, 1);
        EXPECT_EQ(TestLevel::Created, 2) << "the game scene was loaded again";
        EXPECT_EQ(Game::GameState(), GameStates::None);
        EXPECT_NEAR(AdManager::AdCounter, c.counter - 0.5f, 1e-4f) << "counted down, never reset";
        // The list is static, so it is emptied by hand and does not carry over into the next test.
        AdManager::LongAdCountries.clear();
    }
}

TEST_F(LevelEndTest, TheAdClosedHandlers) {
    struct Case {
        bool rewarded;
        GameStates state;
        bool changes;
        bool showsLevelStart;
    };
    // After an interstitial, Completed and Failed change the level, Paused opens the level start
    // menu, and Menu, InGame and None do nothing.
    const Case cases[] = {
        {false, GameStates::Completed, true, false},
        {false, GameStates::Failed, true, false},
        {false, GameStates::Paused, false, true},
        {false, GameStates::Menu, false, false},
        {false, GameStates::InGame, false, false},
        {false, GameStates::None, false, false},
        // No video records "Level_End" as its place.
        {true, GameStates::Completed, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rewarded) + " " + std::to_string(static_cast<int>(c.state)));
        Boot();
        StartLevel();
        Game::SetGameState(c.state);
        InFrame([&c](TestLevel&) {
            AdManager& ads = AdManager::Instance();
            (c.rewarded ? ads.RewardedAdClosed : ads.IntersitialAdClosed).Raise(nullptr, {});
        });
        EXPECT_EQ(TestLevel::Created, c.changes ? 2 : 1);
        // Compares two truth values, so that cases which must not open the menu are checked as
        // well.
        EXPECT_EQ(UIManager::CurrentMenu() == MenuTypes::LevelStart, c.showsLevelStart);
        EXPECT_EQ(Active("Canvas/Start/Panel"), c.showsLevelStart);
    }
}

TEST_F(LevelEndTest, TheLevelListensFromItsFirstFrameUntilItGoes) {
    for (bool needsInternet : {true, false}) {
        SCOPED_TRACE(needsInternet);
        Boot();
        LoadGame(needsInternet ? "" : R"("NeedsInternet": false)");
        AdManager& ads = AdManager::Instance();
        // Loading alone does not add the menu handler; that happens in the level's first frame.
        EXPECT_EQ(UIManager::MenuClosed.HandlerCount(), 0u);
        Headless::Step();
        EXPECT_EQ(ads.IntersitialAdClosed.HandlerCount(), 1u);
        EXPECT_EQ(ads.RewardedAdClosed.HandlerCount(), 1u);
        EXPECT_EQ(UIManager::MenuClosed.HandlerCount(), 1u);
        // The connection watch runs just for a level that needs the internet, and ends with that
        // level.
        EXPECT_EQ(Reachability::Changed.HandlerCount(), needsInternet ? 1u : 0u);
        EXPECT_EQ(Reachability::IsRunning(), needsInternet);

        // The events outlive the level object, so its handlers have to come off when it goes. One
        // left behind would be called for a destroyed object.
        Platform::Destroy(Level().GetSceneObject());
        Headless::Step();
        EXPECT_EQ(ads.IntersitialAdClosed.HandlerCount(), 0u);
        EXPECT_EQ(ads.RewardedAdClosed.HandlerCount(), 0u);
        EXPECT_EQ(UIManager::MenuClosed.HandlerCount(), 0u);
        EXPECT_EQ(Reachability::Changed.HandlerCount(), 0u);
        EXPECT_FALSE(Reachability::IsRunning());
    }
}

// Mend: a store that cannot be written is reported at each commit point, and
// the level still starts and uncovers the screen.
TEST_F(LevelEndTest, AFailedSaveIsReportedAndTheLevelGoesOn) {
    // The injected fault concerns writing a file, so the preferences must be backed by one and not
    // held in memory.
    Headless::Options options;
    options.memoryPreferences = false;
    options.preferencesFile = assets.Root() + "/save/preferences";
    Boot(options);
    // Armed before the level starts, because both saves happen during the start. It is still in
    // force for the second save, hence two errors.
    Preferences::InjectFlushFaultForTests(Preferences::FlushFault::BeforeRename);
    StartLevel(R"("FadesInAtFirstFrame": true)");
    EXPECT_EQ(Engine::ErrorCount(), 2u) << "the level start and the play count";
    EXPECT_NE(Engine::LastError().find("saving the settings"), std::string::npos) << Engine::LastError();
    EXPECT_EQ(LevelScene(), "Level_1");
    EXPECT_EQ(Level().PlayCount(), 1);
    EXPECT_EQ(UIManager::MenuClosed.HandlerCount(), 1u);
    // 0.5 s, enough for the fade-in to finish. A failed save must not leave the cover over the
    // screen.
    Headless::Step(30);
    EXPECT_EQ(TestLevel::FadeIns, 1);
    EXPECT_FALSE(Level().Layer(0).GetSceneObject().ActiveSelf()) << "the screen is uncovered";
    // The fault strikes before the rename, so nothing appears under the final file name.
    EXPECT_FALSE(std::filesystem::exists(options.preferencesFile));
}

TEST_F(LevelEndTest, ACopyOfALevelObjectLeavesTheOriginalsLayersAlone) {
    StartLevel();
    // The Ref turns false once its image is destroyed, which would show that the copy had taken
    // the original's layer with it.
    Platform::Ref<Platform::Image> layer(Level().Layer(0));
    Platform::Instantiate(Level().GetSceneObject());
    Headless::Step(2);
    EXPECT_TRUE(layer);
    EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
}

TEST_F(LevelEndTest, TheLookupsWithoutCallers) {
    // In these four cases the second name comes back, whatever the first one is.
    EXPECT_EQ(LevelManagerBase::GetSceneNameToLoad("GameScene", "BonusScene"), "BonusScene");
    EXPECT_EQ(LevelManagerBase::GetSceneNameToLoad("GameScene", "GameScene"), "GameScene");
    EXPECT_EQ(LevelManagerBase::GetSceneNameToLoad("", "Next"), "Next");
    EXPECT_EQ(LevelManagerBase::GetSceneNameToLoad("VN_GameScene", "X"), "X");

    StartLevel();
    auto texture = Platform::Texture2D::Create(1, 1);
    auto star = Platform::Sprite::Create(texture, Platform::Rect(0, 0, 1, 1), Platform::Vector2{0.5f, 0.5f});
    auto other = Platform::Sprite::Create(texture, Platform::Rect(0, 0, 1, 1), Platform::Vector2{0.5f, 0.5f});
    // "Star" appears twice with different sprites, and the first entry wins. A name that is not in
    // the list gives nullptr.
    Level().ProgressImages = {{"Star", star}, {"Moon", other}, {"Star", other}};
    EXPECT_EQ(Level().GetProgressImage("Star"), star);
    EXPECT_EQ(Level().GetProgressImage("Moon"), other);
    EXPECT_EQ(Level().GetProgressImage("Sun"), nullptr);
}

} // namespace
