/*
 * Plays the entrance of a rewarded offer as a chain in which the end of one step starts the next:
 * ShowMenu, RaiseGetButton, StartGetButtonPulse, FadeInNoThanks. The callbacks hold a Ref to the
 * screen and test IsMenuVisible, so hiding the screen breaks the chain at the next link. The pulse
 * loops without end and is kept in MyGetButtonSequence, so that either tap handler can stop it.
 * The texts and objects come from scene fields and must be set before OnCreate, whose base call
 * runs TranslateText.
 */
#include "Scripts/Common/UI/OpportunityMenuManager.h"

#include "Platform/Core/NumberText.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Services/Screen.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/UITweens.h"
#include "Scripts/Common/AudioManager.h"
#include "Scripts/Common/Extensions.h"
#include "Scripts/Common/LanguageManager.h"
#include "Scripts/Common/Mobile/AdManager.h"

using Platform::Ease;
using Platform::Ref;
using Platform::Transform;
using Platform::Vector3;
using Quorvane::MenuTypes;
namespace Tweens = Platform::Tweens;

PLATFORM_REGISTER_COMPONENT(OpportunityMenuManager) {
    type.Field("FadeBackground", &OpportunityMenuManager::FadeBackground);
    type.Field("TitleBackground", &OpportunityMenuManager::TitleBackground);
    type.Field("GetButton", &OpportunityMenuManager::GetButton);
    type.Field("OpportunityTextTemplate", &OpportunityMenuManager::OpportunityTextTemplate);
    type.Field("OpportunityValue", &OpportunityMenuManager::OpportunityValue);
    type.Field("ShowSound", &OpportunityMenuManager::ShowSound);
    type.Field("LanguagePrefix", &OpportunityMenuManager::LanguagePrefix);
    type.Field("TitleText", &OpportunityMenuManager::TitleText);
    type.Field("DescriptionText", &OpportunityMenuManager::DescriptionText);
    type.Field("NoThanksText", &OpportunityMenuManager::NoThanksText);
    type.Field("GetButtonText", &OpportunityMenuManager::GetButtonText);
    type.Method("ShowMenu", &OpportunityMenuManager::ShowMenu);
    type.Method("GetTapped", &OpportunityMenuManager::GetTapped);
    type.Method("NoThanksTapped", &OpportunityMenuManager::NoThanksTapped);
}

// A new editor field must be added to this list by hand, or a copy will take its default.
// MyGetButtonSequence stays out, so the copy holds no handle to the original's pulse.
OpportunityMenuManager::OpportunityMenuManager(const OpportunityMenuManager& other)
    : MenuManagerBase(other),
      FadeBackground(other.FadeBackground),
      TitleBackground(other.TitleBackground),
      GetButton(other.GetButton),
      OpportunityTextTemplate(other.OpportunityTextTemplate),
      OpportunityValue(other.OpportunityValue),
      ShowSound(other.ShowSound),
      LanguagePrefix(other.LanguagePrefix),
      TitleText(other.TitleText),
      DescriptionText(other.DescriptionText),
      NoThanksText(other.NoThanksText),
      GetButtonText(other.GetButtonText) {}

void OpportunityMenuManager::OnCreate() {
    RegisterMenu(MenuTypes::Opportunity);
    MenuManagerBase::OnCreate();
}

void OpportunityMenuManager::TranslateText() {
    const auto& sentences = Quorvane::LanguageManager::Instance().Sentences();
    // The default prefix gives the keys "Opportunity_Title" and "Opportunity_Description";
    // "NoThanks" has no prefix and is shared with the power meter.
    TitleText->SetText(sentences.At(LanguagePrefix + "Title"));
    DescriptionText->SetText(sentences.At(LanguagePrefix + "Description"));
    NoThanksText->SetText(sentences.At("NoThanks"));
}

// Every step of the timeline is bound to the screen, so nothing of it outlives
// the screen, and a screen hidden meanwhile brings none of its parts back.
void OpportunityMenuManager::ShowMenu() {
    FadeBackground->SetActive(true);
    // The default template "+#$" with a value of 10 reads "+10".
    GetButtonText->SetText(
        Extensions::ReplaceAll(OpportunityTextTemplate, "#$", Platform::NumberText::FormatInt(OpportunityValue)));

    TitleBackground->SetActive(true);
    Transform& title = TitleBackground->GetTransform();
    const Vector3 at = title.Position();
    // Starts the ribbon off to the right: on a screen 1080 wide its world x is 2160, from where
    // the tween takes it to local x 0.
    title.SetPosition(Vector3(2.0f * static_cast<float>(Platform::Screen::Width()), at.y, at.z));
    Ref<OpportunityMenuManager> self(this);
    Tweens::LocalMoveX(title, 0.0f, 0.25f).SetEase(Ease::OutSine).SetTarget(*this).OnComplete([self] {
        if (self && self->IsMenuVisible) self->RaiseGetButton();
    });

    if (!ShowSound.empty() && SoundOn()) AudioManager::Instance->PlaySound(ShowSound);
    IsMenuVisible = true;
}

void OpportunityMenuManager::RaiseGetButton() {
    DescriptionText->GetSceneObject().SetActive(true);
    GetButton->SetActive(true);
    Transform& button = GetButton->GetTransform();
    // The resting place is read before the button is moved down by a screen height, because the
    // tween needs it as its goal.
    const Vector3 at = button.Position();
    button.SetPosition(Vector3(at.x, -static_cast<float>(Platform::Screen::Height()), at.z));
    Ref<OpportunityMenuManager> self(this);
    Tweens::MoveY(button, at.y, 0.25f).SetEase(Ease::OutSine).SetTarget(*this).OnComplete([self] {
        if (self && self->IsMenuVisible) self->StartGetButtonPulse();
    });
    if (SoundOn()) AudioManager::Instance->PlaySound("Woosh");
}

void OpportunityMenuManager::StartGetButtonPulse() {
    // A showing over a showing replaces the pulse instead of stacking a second one.
    StopGetButtonPulse();
    Transform& button = GetButton->GetTransform();
    // One cycle is 0.5 + 0.5 + 1.0 = 2 s, so the no-thanks label begins to fade in as the second
    // cycle starts, 2.5 s after ShowMenu.
    MyGetButtonSequence = Tweens::CreateSequence()
                              .Append(Tweens::Scale(button, 1.25f, 0.5f).SetEase(Ease::OutSine))
                              .Append(Tweens::Scale(button, 1.0f, 0.5f).SetEase(Ease::InSine))
                              .AppendInterval(1.0f)
                              .SetLoops(-1)
                              .SetTarget(*this);
    Ref<OpportunityMenuManager> self(this);
    Tweens::DelayedCall(2.0f, [self] {
        if (self && self->IsMenuVisible) self->FadeInNoThanks();
    }).SetTarget(*this);
}

void OpportunityMenuManager::FadeInNoThanks() {
    Platform::Text& label = *NoThanksText;
    // Cleared before the object is switched on, so the label does not flash at full strength ahead
    // of the fade.
    label.SetAlpha(0.0f);
    label.GetSceneObject().SetActive(true);
    Tweens::Fade(label, 1.0f, 0.25f).SetTarget(*this);
}

// Also runs before any pulse exists, when the member is still an empty Sequence.
void OpportunityMenuManager::StopGetButtonPulse() {
    MyGetButtonSequence.Kill();
    MyGetButtonSequence = Platform::Sequence();
}

// Leaves the screen shown and hands out no value itself; it only asks for the video under the
// location "Opportunity".
void OpportunityMenuManager::GetTapped() {
    PlayButtonTapSound();
    StopGetButtonPulse();
    AudioManager::Instance->StopAllSounds();
    Quorvane::AdManager::Instance().ShowRewardedVideo("Opportunity");
}

void OpportunityMenuManager::NoThanksTapped() {
    PlayButtonTapSound();
    StopGetButtonPulse();
    HideThroughMenu(MenuTypes::Opportunity);
}
