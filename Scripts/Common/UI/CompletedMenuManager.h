#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Scene/Ref.h"
#include "Platform/UI/Sprite.h"
#include "Platform/UI/Text.h"
#include "Scripts/Common/UI/MenuManagerBase.h"

namespace Platform {
class SceneObject;
}

// The screen of a completed level: a title ribbon drops in, a random emoji
// shows and pulses, an optional progress bar fills with star and level-up
// effects, an optional rewarded-video bonus is offered, and a continue button
// rises from below the screen. The level sets the progress texts, the
// progress sound and the progress end before it shows the screen.
class CompletedMenuManager : public MenuManagerBase {
    PLATFORM_COMPONENT(CompletedMenuManager, MenuManagerBase)
public:
    std::vector<std::shared_ptr<Platform::Sprite>> CompletedEmojiImages;
    bool ShowBonus = false;
    std::shared_ptr<Platform::Sprite> BonusImage;
    std::string BonusPrefix = "+";
    std::int32_t BonusRewardAmount = 0;
    // Nothing reads it.
    std::int32_t BonusType = 0;
    bool ShowProgress = false;
    // Replaces the progress bar's pictures when set.
    std::shared_ptr<Platform::Sprite> ProgressImage;
    float ProgressPercentageStart = 0.0f;
    // Clamped to the bar's maximum.
    float ProgressPercentageEnd = 100.0f;
    Platform::Ref<Platform::Text> TopText;
    Platform::Ref<Platform::Text> BottomText;
    // Seconds before the progress animation; the continue button enters 2 s after it.
    float ProgressAnimationDelay = 1.5f;
    bool ShowProgressBackground = true;
    std::string ProgressSound;
    std::string EndingSound;
    Platform::Ref<Platform::Text> CompletedText;
    Platform::Ref<Platform::Text> ContinueText;
    Platform::Ref<Platform::Text> BonusText;

    void OnCreate() override;
    void ShowMenu() override;
    void TranslateText() override;
    void ContinueTapped();
    void BonusTapped();

private:
    // Reached by its published name, after ProgressAnimationDelay.
    void ShowProgressAnimation();
    void ShowBonusAndEmoji();
    void EnterContinueButton(Platform::SceneObject& button);
    // Seconds the bar takes from `start` to `end`: the whole range of a bar
    // whose maximum is `max` in 2.5 s. 0 for a range that is not above 0 or a
    // fill backwards, which would otherwise divide by 0 or run back in time.
    static float ProgressFillSeconds(float start, float end, float max);
};
