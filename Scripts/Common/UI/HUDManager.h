#pragma once

#include <string>

#include "Platform/Scene/Ref.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Scripts/Common/UI/MenuManagerBase.h"

// The in-level heads-up display: the level number, a score with a prefix,
// and a pulse of the score icon. Registered under HUD; never shown through
// the registry, it starts as its scene sets it.
class HUDManager : public MenuManagerBase {
    PLATFORM_COMPONENT(HUDManager, MenuManagerBase)
public:
    Platform::Ref<Platform::Text> LevelLabel;
    Platform::Ref<Platform::Text> ScoreLabel;
    std::string ScorePrefix;
    Platform::Ref<Platform::Image> ScoreIcon;

    void OnCreate() override;
    void TranslateText() override;

    // Shows the sentence "Level", " : " and the number, when there is a level label.
    void SetLevel(int level);
    int Score() const { return PScore; }
    // Stores the score and shows it after the prefix, when there is a score label.
    void SetScore(int score);
    // Pulses the score icon, unless a tween of its transform is running.
    void AnimateScore();

private:
    int PScore = 0;
};
