/*
 * Runs the completed-level screen as a chain of timed steps. ShowMenu starts the title entrance,
 * whose completion leads to ShowBonusAndEmoji; that step decides between the layouts with and
 * without a bonus and schedules the continue button, while the progress animation runs beside it
 * on its own delay. Child objects are found by path at each step, so the scene's names must match
 * the strings here. Both tap handlers stop the sounds; one then hides the screen and the other
 * hands over to the rewarded video.
 */
#include "Scripts/Common/UI/CompletedMenuManager.h"

#include "Platform/Core/NumberText.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Services/Screen.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/UITweens.h"
#include "Scripts/Common/AudioManager.h"
#include "Scripts/Common/LanguageManager.h"
#include "Scripts/Common/Mobile/AdManager.h"
#include "Scripts/Common/Settings.h"
#include "Scripts/Common/UI/ScreenAnimations.h"
#include "Scripts/Common/UI/UIManager.h"

using Platform::Ease;
using Platform::Image;
using Platform::Ref;
using Platform::SceneObject;
using Platform::Vector3;
using Quorvane::MenuTypes;
namespace Tweens = Platform::Tweens;

// The strings are the names members are published under; "ShowProgressAnimation" must stay equal
// to the name given to Invoke in ShowMenu.
PLATFORM_REGISTER_COMPONENT(CompletedMenuManager) {
    type.Field("CompletedEmojiImages", &CompletedMenuManager::CompletedEmojiImages);
    type.Field("ShowBonus", &CompletedMenuManager::ShowBonus);
    type.Field("BonusImage", &CompletedMenuManager::BonusImage);
    type.Field("BonusPrefix", &CompletedMenuManager::BonusPrefix);
    type.Field("BonusRewardAmount", &CompletedMenuManager::BonusRewardAmount);
    type.Field("BonusType", &CompletedMenuManager::BonusType);
    type.Field("ShowProgress", &CompletedMenuManager::ShowProgress);
    type.Field("ProgressImage", &CompletedMenuManager::ProgressImage);
    type.Field("ProgressPercentageStart", &CompletedMenuManager::ProgressPercentageStart);
    type.Field("ProgressPercentageEnd", &CompletedMenuManager::ProgressPercentageEnd);
    type.Field("TopText", &CompletedMenuManager::TopText);
    type.Field("BottomText", &CompletedMenuManager::BottomText);
    type.Field("ProgressAnimationDelay", &CompletedMenuManager::ProgressAnimationDelay);
    type.Field("ShowProgressBackground", &CompletedMenuManager::ShowProgressBackground);
    type.Field("ProgressSound", &CompletedMenuManager::ProgressSound);
    type.Field("EndingSound", &CompletedMenuManager::EndingSound);
    type.Field("CompletedText", &CompletedMenuManager::CompletedText);
    type.Field("ContinueText", &CompletedMenuManager::ContinueText);
    type.Field("BonusText", &CompletedMenuManager::BonusText);
    type.Method("ContinueTapped", &CompletedMenuManager::ContinueTapped);
    type.Method("BonusTapped", &CompletedMenuManager::BonusTapped);
    type.Method("ShowProgressAnimation", &CompletedMenuManager::ShowProgressAnimation);
}

void CompletedMenuManager::OnCreate() {
    RegisterMenu(MenuTypes::Completed);
    MenuManagerBase::OnCreate();
}

void CompletedMenuManager::TranslateText() {
    const auto& sentences = Quorvane::LanguageManager::Instance().Sentences();
    CompletedText->SetText(sentences.At("Completed"));
    ContinueText->SetText(sentences.At("Continue"));
    BonusText->SetText(sentences.At("Bonus"));
}

// The ending sound starts at once, without waiting for the title; the bonus, emoji and continue
// button wait for its entrance to finish.
void CompletedMenuManager::ShowMenu() {
    ChildAt("Fade").SetActive(true);
    ScreenAnimations::TitleEntrance(ChildComponentAt<Image>("TitleRibbon"), *this).OnComplete([this] {
        ShowBonusAndEmoji();
    });
    if (!EndingSound.empty()) AudioManager::PlayEffect(EndingSound);
    // Hidden first, and shown again only by ShowProgressAnimation, so it stays hidden when
    // ShowProgress is false.
    ChildAt("Progress").SetActive(false);
    if (ShowProgress) Invoke("ShowProgressAnimation", ProgressAnimationDelay);
    IsMenuVisible = true;
}

void CompletedMenuManager::ShowBonusAndEmoji() {
    SceneObject& continueButton = ChildAt("Btn_Continue");
    SceneObject& bonusButton = ChildAt("Btn_Bonus");
    // Tested from left to right: without ShowBonus neither the setting nor the ads are asked. A
    // "RemoveAds" that was never stored counts as false; one stored as another kind raises
    // Platform::InvalidCastError.
    const bool offered = ShowBonus && !Quorvane::Settings::ReadBoolSetting("RemoveAds", false) &&
        Quorvane::AdManager::Instance().HasRewardedVideo();
    if (offered) {
        // Beside a bonus the continue button shrinks to three quarters; otherwise it takes the
        // bonus button's place at full size.
        continueButton.GetTransform().SetLocalScale(Vector3(0.75f, 0.75f, 1.0f));
        ChildComponentAt<Image>("Btn_Bonus/Image_Bonus").SetSprite(BonusImage);
        ChildComponentAt<Platform::Text>("Btn_Bonus/Text")
            .SetText(BonusPrefix + Platform::NumberText::FormatInt(BonusRewardAmount));
        bonusButton.SetActive(true);
        SceneObject& light = ChildAt("Bonus_Light");
        light.SetActive(true);
        // Its own transform is its target, for BonusTapped to find; it goes with
        // the screen as the light is one of the screen's children.
        Tweens::LocalRotate(light.GetTransform(), Vector3(0.0f, 0.0f, 360.0f), 2.5f)
            .SetRelative()
            .SetEase(Ease::Linear)
            .SetLoops(-1);
        Platform::Transform& pulsing = bonusButton.GetTransform();
        // Each round rests 3 s, then swells and shrinks for 0.5 s each, 4 s in all.
        Tweens::CreateSequence()
            .AppendInterval(3.0f)
            .Append(Tweens::Scale(pulsing, 1.1f, 0.5f))
            .Append(Tweens::Scale(pulsing, 1.0f, 0.5f))
            .SetLoops(-1)
            .SetTarget(*this);
    } else {
        continueButton.GetTransform().SetPosition(bonusButton.GetTransform().Position());
        continueButton.GetTransform().SetLocalScale(Vector3::one());
    }
    Ref<SceneObject> entering(&continueButton);
    // Counted from the end of the title entrance: with the default delay of 1.5 the button enters
    // 3 s later.
    Tweens::DelayedCall(ProgressAnimationDelay + 1.5f, [this, entering] {
        EnterContinueButton(*entering);
    }).SetTarget(*this);

    Image& emoji = ChildComponentAt<Image>("Emoji");
    const Vector3 ribbon = ChildAt("TitleRibbon").GetTransform().Position();
    const Vector3 bonus = bonusButton.GetTransform().Position();
    // Halfway between ribbon and bonus button, whose position counts even when no bonus is
    // offered: heights 800 and 200 put the emoji at 500.
    emoji.GetTransform().SetPosition((ribbon + bonus) * 0.5f);
    ScreenAnimations::ShowEmoji(emoji, CompletedEmojiImages, *this);
}

// The resting place is read before the button is lowered by half the screen height, so the tween
// can bring it back there. A screen height of 1080 starts it 540 lower.
void CompletedMenuManager::EnterContinueButton(SceneObject& button) {
    const int half = Platform::Screen::Height() / 2;
    Platform::Transform& t = button.GetTransform();
    const Vector3 p = t.Position();
    t.SetPosition(Vector3(p.x, p.y - static_cast<float>(half), p.z));
    button.SetActive(true);
    Tweens::MoveY(t, p.y, 0.25f).SetEase(Ease::OutSine).SetTarget(*this);
    if (SoundOn()) AudioManager::Instance->PlaySound("Woosh");
}

// The time is the share of the range times 2.5 s: from 20 to 60 with a maximum of 100 it is 40 *
// 2.5 / 100 = 1 s. The negated comparisons also give 0 for NaN.
float CompletedMenuManager::ProgressFillSeconds(float start, float end, float max) {
    if (!(max > 0.0f) || !(end > start)) return 0.0f;
    return (end - start) * 2.5f / max;
}

void CompletedMenuManager::ShowProgressAnimation() {
    ChildAt("Progress").SetActive(true);
    SceneObject& star = ChildAt("Progress/Fx_Star");
    star.SetActive(false);
    SceneObject& levelUp = ChildAt("Progress/Fx_LevelUp");
    levelUp.SetActive(false);

    Image& bar = ChildComponentAt<Image>("Progress/Progress_Slider");
    bar.SetImageType(Image::ImageType::Filled);
    bar.SetFillMethod(Image::FillMethod::Vertical);
    if (ProgressImage) bar.SetSprite(ProgressImage);
    bar.SetNativeSize();
    Image& fill = ChildComponentAt<Image>("Progress/Progress_Slider/Progress_Image");
    fill.SetImageType(Image::ImageType::Filled);
    fill.SetFillMethod(Image::FillMethod::Vertical);
    if (ProgressImage) fill.SetSprite(ProgressImage);

    Platform::Slider& slider = ChildComponentAt<Platform::Slider>("Progress/Progress_Slider");
    slider.SetValue(ProgressPercentageStart);
    slider.GetSceneObject().SetActive(true);
    const float max = slider.MaxValue();
    // An end of 120 on a maximum of 100 becomes exactly 100, so the equality test below holds for
    // a full bar.
    const float end = ProgressPercentageEnd > max ? max : ProgressPercentageEnd;
    const float seconds = ProgressFillSeconds(ProgressPercentageStart, end, max);
    Ref<SceneObject> shown(&star);
    Tweens::Value(slider, end, seconds).SetTarget(*this).OnComplete([shown] { shown->SetActive(true); });
    if (end == max) {
        // A full bar also gets the level-up effect, growing from nothing over the same seconds as
        // the fill.
        levelUp.SetActive(true);
        levelUp.GetTransform().SetLocalScale(Vector3::zero());
        Tweens::Scale(levelUp.GetTransform(), Vector3(50.0f, 50.0f, 50.0f), seconds)
            .SetEase(Ease::OutSine)
            .SetTarget(*this);
    }

    ScreenAnimations::FadeInLater(*BottomText, 0.25f, 0.5f, *this);
    ScreenAnimations::FadeInLater(*TopText, 0.5f, 0.5f, *this);

    SceneObject& background = ChildAt("Progress_Background");
    background.SetActive(ShowProgressBackground);
    if (ShowProgressBackground) ScreenAnimations::SlideInFromRight(background.GetTransform(), *this);

    if (!ProgressSound.empty()) AudioManager::PlayEffect(ProgressSound);
}

void CompletedMenuManager::ContinueTapped() {
    PlayButtonTapSound();
    AudioManager::Instance->StopAllSounds();
    Quorvane::UIManager::HideMenu(MenuTypes::Completed);
}

// The bonus button goes inactive, but its transform still gives the place the continue button
// moves to; that button keeps its 0.75 scale. The screen stays up, as hiding it is left to
// ContinueTapped.
void CompletedMenuManager::BonusTapped() {
    PlayButtonTapSound();
    SceneObject& bonusButton = ChildAt("Btn_Bonus");
    bonusButton.SetActive(false);
    SceneObject& light = ChildAt("Bonus_Light");
    Tweens::Kill(light.GetTransform());
    light.SetActive(false);
    ChildAt("Btn_Continue").GetTransform().SetPosition(bonusButton.GetTransform().Position());
    AudioManager::Instance->StopAllSounds();
    Quorvane::AdManager::Instance().ShowRewardedVideo("Completed");
}
