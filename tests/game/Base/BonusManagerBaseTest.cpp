/*
 * Drives the shipped bonus scene headlessly and checks the bonus value, the saved level type and
 * the watch on the internet connection. StartBonus loads the scene, adds a start screen and runs
 * the first frame; a case then switches the connection by hand and sets the game state or taps the
 * box's button. The outcome is read from the game state and the message box. These are
 * process-wide, like the settings and the bonus value, so a case or table row that needs a fresh
 * start boots again.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "Platform/Headless/Headless.h"
#include "Platform/Headless/HeadlessUI.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Services/Preferences.h"
#include "Platform/Services/Reachability.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Scripts/Base/BonusManagerBase.h"
#include "Scripts/Common/Game.h"
#include "Scripts/Common/Mobile/MessageBox.h"
#include "Scripts/Common/Settings.h"
#include "Scripts/Common/UI/MenuManagerBase.h"
#include "Scripts/Common/UI/UIManager.h"
#include "game/Base/NoInternetBox.h"

using Platform::Engine;
using Platform::Reachability;
using Platform::SceneObject;
using Quorvane::MenuTypes;
using Quorvane::Settings;
using Quorvane::UIManager;
namespace Headless = Platform::Headless;

// Stands in for the level-start screen of a bonus level.
class BonusStartScreen : public MenuManagerBase {
    PLATFORM_COMPONENT(BonusStartScreen, MenuManagerBase)
public:
    // The type is set here in code because StartBonus adds this component to a bare object, with
    // no scene fields to carry it.
    void OnCreate() override {
        RegisterMenu(MenuTypes::LevelStart);
        MenuManagerBase::OnCreate();
    }
};

PLATFORM_REGISTER_COMPONENT(BonusStartScreen) {}

namespace {

using NoInternetBox::Box;
using NoInternetBox::BoxText;
using NoInternetBox::BoxUp;
using NoInternetBox::OkButton;
using NoInternetBox::StartPlay;

// The shipped bonus scene with a level-start screen beside it.
class BonusManagerBaseTest : public ::testing::Test {
protected:
    // Boots before and after a case: settings, game state, message box and reachability outlive
    // the fixture, so a case must neither inherit them from the one before nor leave its own
    // behind.
    void SetUp() override { Headless::Boot(); }
    void TearDown() override { Headless::Boot(); }

    // Loaded; `beforeFirstFrame` may change the bonus object's fields.
    BonusManagerBase& StartBonus(void (*beforeFirstFrame)(BonusManagerBase&) = nullptr) {
        Platform::SceneManager::LoadScene("BonusScene");
        SceneObject::Create("Start").AddComponent<BonusStartScreen>();
        BonusManagerBase& bonus = Bonus();
        // The scene load has already created the bonus object, but its first frame comes with the
        // step below. A field changed here, such as NeedsInternet, is therefore in place before
        // that frame runs.
        if (beforeFirstFrame) beforeFirstFrame(bonus);
        Headless::Step();
        return bonus;
    }

    // Dereferences the result unchecked, so a bonus object must exist: call it after the scene is
    // loaded and before the object is destroyed.
    static BonusManagerBase& Bonus() { return *SceneObject::FindObjectOfType<BonusManagerBase>(true); }
};

TEST_F(BonusManagerBaseTest, AnEmptyStoreGivesOneHundredAndTheLevelTypeIsSavedAtCreation) {
    // -1 is the value while no bonus object exists.
    EXPECT_EQ(BonusManagerBase::BonusValue(), -1);
    Platform::SceneManager::LoadScene("BonusScene");
    // Read without a step, which shows that loading alone sets the value. 100 is what a stored 1
    // gives (1 * 50 + 50); a missing setting is thus not taken as 0, which gives 50.
    EXPECT_EQ(BonusManagerBase::BonusValue(), 100);
    EXPECT_FALSE(BonusManagerBase::BonusCompleted());
    EXPECT_EQ(Settings::ReadStringSetting("LevelType", "none"), "Bonus");
    // Looks into the raw preferences text, since reading the setting back would not tell a value
    // held in memory from one already written out.
    EXPECT_NE(Platform::Preferences::GetString("Save").find("LevelType#String#Bonus"), std::string::npos)
        << "saved at once";
    EXPECT_EQ(Bonus().ReturnSceneName, "GameScene");
}

// Mend: the value is computed wide and held to the int range.
TEST_F(BonusManagerBaseTest, TheBonusValueIsFiftyPerStoredBonusLevelPlusFifty) {
    constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
    // The limits are tried from both sides. Max / 50 is 42949672; times 50 plus 50 makes
    // 2147483650, which is 3 over Max, so Max is expected. One less gives 2147483550 + 50 =
    // 2147483600, which still fits. Min times 50 is far below the range and is held at Min.
    const std::pair<std::int32_t, int> cases[] = {{3, 200},   {4, 250},   {0, 50},         {-1, 0},
                                                  {-3, -100}, {Max, Max}, {Max / 50, Max}, {Max / 50 - 1, 2147483600},
                                                  {Min, Min}};
    for (const auto& [stored, value] : cases) {
        SCOPED_TRACE(stored);
        // Each row needs a fresh boot, because a living bonus object would keep the value of the
        // row before.
        Headless::Boot();
        Settings::WriteSetting("BonusLevel", stored);
        Platform::SceneManager::LoadScene("BonusScene");
        EXPECT_EQ(BonusManagerBase::BonusValue(), value);
    }
}

TEST_F(BonusManagerBaseTest, TheValueStaysWhileABonusObjectLivesAndIsComputedAfreshAfterIt) {
    Settings::WriteSetting("BonusLevel", 3);
    StartBonus();
    EXPECT_EQ(BonusManagerBase::BonusValue(), 200);
    // A stored 9 would make 9 * 50 + 50 = 500, so the 200 below can only be the value kept from
    // the first object.
    Settings::WriteSetting("BonusLevel", 9);
    SceneObject::Create("Second").AddComponent<BonusManagerBase>();
    EXPECT_EQ(BonusManagerBase::BonusValue(), 200) << "the value of the living bonus object";

    // Both bonus objects have to go, the scene's own and the second one, before the value is
    // expected back at -1.
    for (BonusManagerBase* bonus : SceneObject::FindObjectsOfType<BonusManagerBase>(true))
        Platform::Destroy(bonus->GetSceneObject());
    Headless::Step();
    EXPECT_EQ(BonusManagerBase::BonusValue(), -1) << "set back by the removal";
    Settings::WriteSetting("BonusLevel", 4);
    StartBonus();
    EXPECT_EQ(BonusManagerBase::BonusValue(), 250);
}

TEST_F(BonusManagerBaseTest, OfflineTheEnglishBoxHoldsPlayAndComesBackHalfASecondAfterOk) {
    StartBonus();
    ASSERT_TRUE(Reachability::IsRunning());
    // The connection is lost before play starts, so it is the start of play that has to bring up
    // the box, not the change of connection.
    Reachability::SetInternetActiveForTests(false);
    StartPlay();
    EXPECT_EQ(Game::GameState(), GameStates::Paused);
    ASSERT_TRUE(BoxUp());
    // This id is what marks the no-internet box; the case about coming back online shows that
    // hiding goes by it.
    EXPECT_EQ(MessageBox::MessageId, -9999);
    EXPECT_EQ(BoxText("Text_Title"), "Network Connection!");
    EXPECT_EQ(BoxText("Text_Description"), "We require internet to provide you latest content, please switch it on!");
    EXPECT_EQ(BoxText("Button_0/Text"), "Ok");
    Platform::SceneObject& picture = Headless::FindByPath(Box + "/Background/BackImage");
    EXPECT_TRUE(picture.ActiveInHierarchy());
    EXPECT_EQ(picture.GetComponent<Platform::Image>()->GetSprite(), Bonus().NoInternetImage);

    Reachability::SetInternetActiveForTests(true); // not heeded while paused
    Reachability::SetInternetActiveForTests(false);
    EXPECT_TRUE(BoxUp());

    Headless::TapControl(OkButton);
    EXPECT_EQ(Game::GameState(), GameStates::InGame);
    EXPECT_FALSE(BoxUp());
    // A frame is 1/60 s, so 29 frames make 0.483 s, just short of the half second; the single step
    // after them reaches 0.5 s.
    Headless::Step(29);
    EXPECT_FALSE(BoxUp());
    Headless::Step();
    EXPECT_TRUE(BoxUp()) << "0.5 s after Ok, still offline";
    EXPECT_EQ(Game::GameState(), GameStates::Paused);

    // The box is still up and play paused, so the return of the connection changes nothing by
    // itself. Ok resumes play, and 60 frames, 1 s, carry the case well past the re-check, which
    // now finds the connection back.
    Reachability::SetInternetActiveForTests(true);
    Headless::TapControl(OkButton);
    Headless::Step(60);
    EXPECT_FALSE(BoxUp());
    EXPECT_EQ(Game::GameState(), GameStates::InGame);
    EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
}

TEST_F(BonusManagerBaseTest, GoingOfflineInPlayPausesAtOnce) {
    StartBonus();
    Game::SetGameState(GameStates::InGame);
    // No step follows: the change of connection itself must raise the box and pause play, without
    // waiting for a frame.
    Reachability::SetInternetActiveForTests(false);
    EXPECT_TRUE(BoxUp());
    EXPECT_EQ(Game::GameState(), GameStates::Paused);
}

// Mend: the connection coming back hides the no-internet box and no other question.
TEST_F(BonusManagerBaseTest, BackOnlineOnlyTheNoInternetBoxIsHidden) {
    for (int id : {-9999, -99}) {
        SCOPED_TRACE(id);
        Headless::Boot();
        StartBonus();
        Reachability::SetInternetActiveForTests(false);
        Game::SetGameState(GameStates::Menu);
        // Put up by hand in the Menu state with the same texts for both ids, so that only the id
        // can decide. Play is set running afterwards, because a returning connection is not heeded
        // while the game is paused.
        MessageBox::ShowMessageBox("Question", "?", id, {"Yes", "No"});
        Game::SetGameState(GameStates::InGame);
        Reachability::SetInternetActiveForTests(true);
        EXPECT_EQ(BoxUp(), id != -9999);
    }
}

TEST_F(BonusManagerBaseTest, OfflineWithAnotherQuestionUpNothingHappens) {
    StartBonus();
    Game::SetGameState(GameStates::InGame);
    // A question already up wins: it is not replaced by the no-internet box, and play is not
    // paused under it.
    MessageBox::ShowMessageBox("Question", "?", -99, {"Yes", "No"});
    Reachability::SetInternetActiveForTests(false);
    EXPECT_EQ(MessageBox::MessageId, -99);
    EXPECT_EQ(Game::GameState(), GameStates::InGame);
}

// Mend: closing a no-internet box that did not pause play does not start play.
TEST_F(BonusManagerBaseTest, ClosingABoxThatDidNotPausePlayLeavesTheState) {
    StartBonus();
    Reachability::SetInternetActiveForTests(false);
    Game::SetGameState(GameStates::Menu);
    // Carries the no-internet id but is shown from the Menu state, so no play was paused for it.
    // Ok must then neither set InGame nor start the half-second re-check, which the 60 frames
    // below would reveal.
    MessageBox::ShowMessageBox("Network Connection!", "?", -9999, {"Ok"});
    Headless::TapControl(OkButton);
    EXPECT_EQ(Game::GameState(), GameStates::Menu);
    Headless::Step(60);
    EXPECT_EQ(Game::GameState(), GameStates::Menu);
    EXPECT_FALSE(BoxUp());
}

TEST_F(BonusManagerBaseTest, WithRemoveAdsOrWithoutNeedsInternetNoCheckRuns) {
    for (bool removeAds : {true, false}) {
        SCOPED_TRACE(removeAds ? "RemoveAds" : "NeedsInternet off");
        Headless::Boot();
        Settings::WriteSetting("RemoveAds", removeAds);
        void (*withoutInternet)(BonusManagerBase&) = [](BonusManagerBase& b) { b.NeedsInternet = false; };
        StartBonus(removeAds ? nullptr : withoutInternet);
        // The two ways differ: with RemoveAds the watch runs but raises no box, while with
        // NeedsInternet off it is not started at all.
        EXPECT_EQ(Reachability::IsRunning(), removeAds);
        Reachability::SetInternetActiveForTests(false);
        StartPlay();
        Headless::Step(60);
        EXPECT_FALSE(BoxUp());
        EXPECT_EQ(Game::GameState(), GameStates::InGame);
    }
}

TEST_F(BonusManagerBaseTest, RemovalStopsTheWatchAndTheReCheck) {
    StartBonus();
    Reachability::SetInternetActiveForTests(false);
    StartPlay();
    Headless::TapControl(OkButton);
    ASSERT_EQ(Game::GameState(), GameStates::InGame);
    // Taken while the bonus object still lives, so that the check below can show its removal takes
    // exactly one handler off this shared event.
    const std::size_t handlers = UIManager::MenuClosed.HandlerCount();
    // Destroyed right after Ok, while the half-second re-check is still pending and play is
    // running offline, the very state in which the box would come back.
    Platform::Destroy(Bonus().GetSceneObject());
    Headless::Step();
    EXPECT_FALSE(Reachability::IsRunning());
    EXPECT_EQ(UIManager::MenuClosed.HandlerCount(), handlers - 1);
    EXPECT_EQ(BonusManagerBase::BonusValue(), -1);
    Headless::Step(60);
    EXPECT_FALSE(BoxUp()) << "the re-check went with its object";
    EXPECT_EQ(Game::GameState(), GameStates::InGame);
    EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
}

} // namespace
