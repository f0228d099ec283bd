#pragma once

#include <string>

#include "Platform/Scene/Ref.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Scripts/Common/UI/MenuManagerBase.h"

// Announces a power-up the player has just unlocked: a title band slides in
// from the right, the power-up's picture fades in and its glow grows, the
// description fades in and a continue button rises from below the screen.
// The level sets the picture and the description before it shows the screen.
class UnlockedMenuManager : public MenuManagerBase {
    PLATFORM_COMPONENT(UnlockedMenuManager, MenuManagerBase)
public:
    Platform::Ref<Platform::SceneObject> FadeBackground;
    Platform::Ref<Platform::SceneObject> TitleBackground;
    Platform::Ref<Platform::SceneObject> ContinueButton;
    Platform::Ref<Platform::Image> UnlockedImage;
    // Optional.
    Platform::Ref<Platform::SceneObject> UnlockedImageGlow;
    std::string ShowSound;
    // Nothing reads it.
    std::string LanguagePrefix = "Unlocked_";
    Platform::Ref<Platform::Text> TitleText;
    Platform::Ref<Platform::Text> DescriptionText;
    Platform::Ref<Platform::Text> ContinueButtonText;

    void OnCreate() override;
    void ShowMenu() override;
    void TranslateText() override;
    void ContinueTapped();

private:
    void ShowPicture();
    void GrowGlow();
    void EnterContinueButton();
};
