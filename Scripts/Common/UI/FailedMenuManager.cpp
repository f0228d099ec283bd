/*
 * Shows the failed-level screen in two steps and lets the player leave it. ShowMenu starts the
 * title entrance and the sounds together; when the entrance completes, ShowRetryAndEmoji brings in
 * the button and the emoji. RetryTapped hides the menu and restarts nothing itself.
 */
#include "Scripts/Common/UI/FailedMenuManager.h"

#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Image.h"
#include "Scripts/Common/AudioManager.h"
#include "Scripts/Common/LanguageManager.h"
#include "Scripts/Common/UI/ScreenAnimations.h"
#include "Scripts/Common/UI/UIManager.h"

using Quorvane::MenuTypes;

PLATFORM_REGISTER_COMPONENT(FailedMenuManager) {
    type.Field("PlaySounds", &FailedMenuManager::PlaySounds);
    type.Field("FailedEmojiImages", &FailedMenuManager::FailedEmojiImages);
    type.Field("FailedText", &FailedMenuManager::FailedText);
    type.Field("RetryText", &FailedMenuManager::RetryText);
    type.Method("RetryTapped", &FailedMenuManager::RetryTapped);
}

void FailedMenuManager::OnCreate() {
    RegisterMenu(MenuTypes::Failed);
    MenuManagerBase::OnCreate();
}

void FailedMenuManager::TranslateText() {
    const auto& sentences = Quorvane::LanguageManager::Instance().Sentences();
    FailedText->SetText(sentences.At("Failed"));
    RetryText->SetText(sentences.At("Retry"));
}

void FailedMenuManager::ShowMenu() {
    ChildAt("Fade").SetActive(true);
    ScreenAnimations::TitleEntrance(ChildComponentAt<Platform::Image>("TitleRibbon"), *this).OnComplete([this] {
        ShowRetryAndEmoji();
    });
    // Must come before the loop, or it would cut off the sounds just started there.
    AudioManager::Instance->StopAllSounds();
    for (const std::string& name : PlaySounds) AudioManager::PlayEffect(name);
    IsMenuVisible = true;
}

void FailedMenuManager::ShowRetryAndEmoji() {
    Platform::SceneObject& retry = ChildAt("Btn_Retry");
    // A button tagged "UIExclude" is left as the scene has it, so a scene can keep the retry
    // button hidden.
    if (!retry.CompareTag("UIExclude")) retry.SetActive(true);
    ScreenAnimations::ShowEmoji(ChildComponentAt<Platform::Image>("Emoji"), FailedEmojiImages, *this);
}

void FailedMenuManager::RetryTapped() {
    PlayButtonTapSound();
    Quorvane::UIManager::HideMenu(MenuTypes::Failed);
}
