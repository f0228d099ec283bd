/*
 * Keeps the level and score texts of the in-game display current. Both labels and the icon are
 * optional: a missing one is skipped. Changing the score does not animate it; callers ask for that
 * separately through AnimateScore.
 */
#include "Scripts/Common/UI/HUDManager.h"

#include "Platform/Core/NumberText.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Tweens.h"
#include "Scripts/Common/LanguageManager.h"

using Quorvane::LanguageManager;
using Quorvane::MenuTypes;

PLATFORM_REGISTER_COMPONENT(HUDManager) {
    type.Field("LevelLabel", &HUDManager::LevelLabel);
    type.Field("ScoreLabel", &HUDManager::ScoreLabel);
    type.Field("ScorePrefix", &HUDManager::ScorePrefix);
    type.Field("ScoreIcon", &HUDManager::ScoreIcon);
}

void HUDManager::OnCreate() {
    RegisterMenu(MenuTypes::HUD);
    MenuManagerBase::OnCreate();
}

void HUDManager::TranslateText() {
    // The number here is fixed at 1; SetLevel writes the real one, so it has to run after this.
    if (LevelLabel) LevelLabel->SetText(LanguageManager::Instance().Sentences().At("Level") + " : 1");
}

void HUDManager::SetLevel(int level) {
    if (LevelLabel)
        LevelLabel->SetText(LanguageManager::Instance().Sentences().At("Level") + " : " +
                            Platform::NumberText::FormatInt(level));
}

void HUDManager::SetScore(int score) {
    // Kept even without a label to show it.
    PScore = score;
    if (ScoreLabel) ScoreLabel->SetText(ScorePrefix + Platform::NumberText::FormatInt(score));
}

void HUDManager::AnimateScore() {
    Platform::Image* icon = ScoreIcon.Get();
    if (!icon) return;
    Platform::Transform& t = icon->GetTransform();
    // A pop still running is left to finish rather than restarted at 1.5.
    if (Platform::Tweens::IsTweening(t)) return;
    t.SetLocalScale(Platform::Vector3(1.5f, 1.5f, 0.0f));
    Platform::Tweens::Scale(t, 1.0f, 0.25f).SetEase(Platform::Ease::InSine);
}
