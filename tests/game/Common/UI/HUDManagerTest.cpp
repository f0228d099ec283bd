/*
 * Checks the in-game display: its level and score labels, and the short pulse of the score icon.
 * Most tests load the shared test scene and fetch the display from the menu registry, while one
 * creates it bare to show that the labels are optional. The pulse tests rely on the tweens
 * attached to the icon's transform, because an existing tween there, even a paused one, keeps a
 * new pulse from starting. The last test removes the sentences before loading, so creation has to
 * fail.
 */
#include <gtest/gtest.h>

#include "Platform/Headless/Headless.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Image.h"
#include "Scripts/Common/UI/HUDManager.h"
#include "Scripts/Common/UI/UIManager.h"
#include "game/Common/UI/UiTestScene.h"

using namespace Platform;
using Quorvane::MenuTypes;
using Quorvane::UIManager;
using UiTestScene::LabelAt;

namespace {

const std::string Hud = "Canvas/SafeArea/HUD";

class HUDManagerTest : public UiTestScene::Fixture {
protected:
    HUDManager& TheHud() { return static_cast<HUDManager&>(*UIManager::Menus().At(MenuTypes::HUD)); }
};

TEST_F(HUDManagerTest, ShowsLevelAndScoreWithItsPrefix) {
    LoadUiTest();
    HUDManager& hud = TheHud();
    EXPECT_EQ(LabelAt(Hud + "/Text_Level").GetText(), "Level : 1");
    EXPECT_TRUE(Headless::FindByPath(Hud + "/Text_Score").ActiveInHierarchy()) << "shown by its scene flag";
    // The display is active in the scene without having been opened through UIManager, so it does
    // not count as a visible menu.
    EXPECT_TRUE(UIManager::VisibleMenus().empty());

    hud.SetLevel(12);
    // The prefix must be set before SetScore, which builds the label's text from it.
    hud.ScorePrefix = Quorvane::LanguageManager::Instance().Sentences().At("Moves") + " : ";
    hud.SetScore(5);
    EXPECT_EQ(LabelAt(Hud + "/Text_Level").GetText(), "Level : 12");
    EXPECT_EQ(LabelAt(Hud + "/Text_Score").GetText(), "Moves : 5");
    EXPECT_EQ(hud.Score(), 5);
    hud.SetScore(-3);
    EXPECT_EQ(LabelAt(Hud + "/Text_Score").GetText(), "Moves : -3");
}

TEST_F(HUDManagerTest, WithoutLabelsOnlyTheScoreIsKept) {
    auto& hud = SceneObject::Create("Bare").AddComponent<HUDManager>();
    hud.SetLevel(4);
    hud.SetScore(9);
    hud.AnimateScore();
    EXPECT_EQ(hud.Score(), 9);
    // Creating the component is enough to enter it in the registry; neither a canvas nor labels
    // are needed.
    EXPECT_EQ(UIManager::Menus().At(MenuTypes::HUD).Get(), &hud);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(HUDManagerTest, TwoPulsesWithinAQuarterSecondAreOne) {
    LoadUiTest();
    HUDManager& hud = TheHud();
    Transform& icon = Headless::FindByPath(Hud + "/Image_Score").GetTransform();
    hud.AnimateScore();
    // The enlarged scale is applied at once, before any frame, and shrinks back to one from there.
    EXPECT_EQ(icon.LocalScale(), (Vector3{1.5f, 1.5f, 0.0f}));
    Headless::StepSeconds(0.1f);
    const float shrinking = icon.LocalScale().x;
    EXPECT_LT(shrinking, 1.5f);
    hud.AnimateScore();
    EXPECT_FLOAT_EQ(icon.LocalScale().x, shrinking) << "the running pulse goes on";
    // 0.3 s after the first call its quarter second is over. Had the second call at 0.1 s
    // restarted the pulse, it would run until 0.35 s and the scale would not be one yet.
    Headless::StepSeconds(0.2f);
    EXPECT_EQ(icon.LocalScale(), Vector3::one());
    hud.AnimateScore();
    EXPECT_FLOAT_EQ(icon.LocalScale().x, 1.5f) << "a new pulse once the last has ended";
}

TEST_F(HUDManagerTest, APausedTweenOfTheIconStillBlocksThePulse) {
    LoadUiTest();
    Transform& icon = Headless::FindByPath(Hud + "/Image_Score").GetTransform();
    // Paused before any step, so the scale stays at one and a pulse, if it started, would be seen
    // at once as 1.5.
    Tweens::Scale(icon, 2.0f, 1.0f).Pause();
    TheHud().AnimateScore();
    EXPECT_EQ(icon.LocalScale(), Vector3::one());
    // Removing the paused tween is what frees the icon; the same call then starts a pulse.
    Tweens::Kill(icon);
    TheHud().AnimateScore();
    EXPECT_EQ(icon.LocalScale(), (Vector3{1.5f, 1.5f, 0.0f}));
}

TEST_F(HUDManagerTest, AMissingSentenceEndsTheCreation) {
    // Cleared before the load because the level label needs its sentence while the display is
    // being created.
    Quorvane::LanguageManager::Instance().Sentences().Clear();
    Engine::ResetErrorCount();
    LoadUiTest();
    EXPECT_EQ(Engine::ErrorCount(), 1u);
    // The error has to name the missing key, not just report that something failed.
    EXPECT_NE(Engine::LastError().find("Level"), std::string::npos) << Engine::LastError();
}

} // namespace
