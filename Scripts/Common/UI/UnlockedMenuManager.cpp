/*
 * Plays the announcement as a chain of tweens and delayed calls. ShowMenu slides the title in;
 * when that ends, ShowPicture fades the picture in and sets timers for the description and the
 * continue button, and the end of the picture's fade starts GrowGlow. The callbacks use this
 * component, so the tweens and timers made here take it as their target.
 */
#include "Scripts/Common/UI/UnlockedMenuManager.h"

#include "Platform/Services/Screen.h"
#include "Platform/Tween/Tweens.h"
#include "Scripts/Common/AudioManager.h"
#include "Scripts/Common/LanguageManager.h"
#include "Scripts/Common/UI/ScreenAnimations.h"
#include "Scripts/Common/UI/UIManager.h"

using Platform::Ease;
using Platform::Vector3;
using Quorvane::LanguageManager;
using Quorvane::MenuTypes;
namespace Tweens = Platform::Tweens;

PLATFORM_REGISTER_COMPONENT(UnlockedMenuManager) {
    type.Field("FadeBackground", &UnlockedMenuManager::FadeBackground);
    type.Field("TitleBackground", &UnlockedMenuManager::TitleBackground);
    type.Field("ContinueButton", &UnlockedMenuManager::ContinueButton);
    type.Field("UnlockedImage", &UnlockedMenuManager::UnlockedImage);
    type.Field("UnlockedImageGlow", &UnlockedMenuManager::UnlockedImageGlow);
    type.Field("ShowSound", &UnlockedMenuManager::ShowSound);
    type.Field("LanguagePrefix", &UnlockedMenuManager::LanguagePrefix);
    type.Field("TitleText", &UnlockedMenuManager::TitleText);
    type.Field("DescriptionText", &UnlockedMenuManager::DescriptionText);
    type.Field("ContinueButtonText", &UnlockedMenuManager::ContinueButtonText);
    type.Method("ContinueTapped", &UnlockedMenuManager::ContinueTapped);
}

void UnlockedMenuManager::OnCreate() {
    RegisterMenu(MenuTypes::Unlocked);
    MenuManagerBase::OnCreate();
}

// The description is not set here, because the level supplies it.
void UnlockedMenuManager::TranslateText() {
    const auto& sentences = LanguageManager::Instance().Sentences();
    ContinueButtonText->SetText(sentences.At("Continue"));
    TitleText->SetText(sentences.At("Unlocked_Title"));
}

void UnlockedMenuManager::ShowMenu() {
    FadeBackground->SetActive(true);
    TitleBackground->SetActive(true);
    ScreenAnimations::SlideInFromRight(TitleBackground->GetTransform(), *this).OnComplete([this] { ShowPicture(); });
    if (!ShowSound.empty() && SoundOn()) AudioManager::Instance->PlaySound(ShowSound);
    // Set as soon as the slide has been started, so the screen counts as visible while its parts
    // are still coming in.
    IsMenuVisible = true;
}

void UnlockedMenuManager::ShowPicture() {
    // Times count from the end of the title's slide: the picture fades during the first 0.25 s,
    // the description from 0.25 to 0.75 s, and the continue button starts at 2 s and rests at 2.25
    // s.
    ScreenAnimations::FadeIn(*UnlockedImage, 0.25f, *this).OnComplete([this] { GrowGlow(); });
    Tweens::DelayedCall(0.25f, [this] { ScreenAnimations::FadeIn(*DescriptionText, 0.5f, *this); }).SetTarget(*this);
    Tweens::DelayedCall(2.0f, [this] { EnterContinueButton(); }).SetTarget(*this);
}

void UnlockedMenuManager::GrowGlow() {
    Platform::SceneObject* glow = UnlockedImageGlow.Get();
    if (!glow) return;
    glow->SetActive(true);
    Platform::Transform& t = glow->GetTransform();
    // The scale set in the scene is where the tween ends, so it must be read before the glow is
    // shrunk to zero.
    const Vector3 scale = t.LocalScale();
    t.SetLocalScale(Vector3::zero());
    Tweens::Scale(t, scale, 0.5f).SetEase(Ease::OutSine).SetTarget(*this);
}

void UnlockedMenuManager::EnterContinueButton() {
    ContinueButton->SetActive(true);
    Platform::Transform& t = ContinueButton->GetTransform();
    // The resting position is read before the button is moved, as the tween has to bring it back
    // there. On a screen 1920 high the button starts at y = -1920 and rises to p.y; x and z stay
    // as they were.
    const Vector3 p = t.Position();
    t.SetPosition(Vector3(p.x, -static_cast<float>(Platform::Screen::Height()), p.z));
    Tweens::MoveY(t, p.y, 0.25f).SetEase(Ease::OutSine).SetTarget(*this);
    if (SoundOn()) AudioManager::Instance->PlaySound("Woosh");
}

void UnlockedMenuManager::ContinueTapped() {
    PlayButtonTapSound();
    // Goes through UIManager instead of calling this screen's own HideMenu, so that the key also
    // leaves the list of shown screens and MenuClosed is raised.
    Quorvane::UIManager::HideMenu(MenuTypes::Unlocked);
}
