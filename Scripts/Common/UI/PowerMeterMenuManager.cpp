/*
 * Runs a tapping game against a five-second clock. New presses push a needle up while it keeps
 * falling back, and the highest point reached fixes the count. OnFrame drives this until time runs
 * out or the gauge is full; a count of zero then closes the screen, and any other goes to
 * MoveToWaitState, which offers it to the player. GetPowerTapped grants the count at once or asks
 * for a video, whose reward comes back through Instance_RewardedVideoRewarded. OnCreate builds the
 * countdown and OnFirstFrame finds the needle and label, so both must run before play.
 */
#include "Scripts/Common/UI/PowerMeterMenuManager.h"

#include <algorithm>
#include <limits>

#include "Platform/Core/NumberText.h"
#include "Platform/Core/Time.h"
#include "Platform/Input/Input.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Tweens.h"
#include "Scripts/Common/AudioManager.h"
#include "Scripts/Common/LanguageManager.h"

using Platform::Ref;
using Platform::SceneObject;
using Platform::Transform;
using Platform::Vector3;
using Quorvane::AdManager;
using Quorvane::MenuTypes;

PLATFORM_REGISTER_COMPONENT(PowerMeterMenuManager) {
    type.Field("ShowPowerMeterIcon", &PowerMeterMenuManager::ShowPowerMeterIcon);
    type.Field("RaiseSpeed", &PowerMeterMenuManager::RaiseSpeed);
    type.Field("PowerMeterTotalCount", &PowerMeterMenuManager::PowerMeterTotalCount);
    type.Field("PowerMeterRewardCount", &PowerMeterMenuManager::PowerMeterRewardCount);
    type.Field("PowerMeterValuePrefix", &PowerMeterMenuManager::PowerMeterValuePrefix);
    type.Field("PowerMeterText", &PowerMeterMenuManager::PowerMeterText);
    type.Field("NoThanksText", &PowerMeterMenuManager::NoThanksText);
    type.Field("GetText", &PowerMeterMenuManager::GetText);
    type.Method("ShowMenu", &PowerMeterMenuManager::ShowMenu);
    type.Method("GetPowerTapped", &PowerMeterMenuManager::GetPowerTapped);
    type.Method("NoThanksPowerMeterTapped", &PowerMeterMenuManager::NoThanksPowerMeterTapped);
}

namespace {

// Straight through the source, when the scene has it: the play counts stay untouched.
void PlaySource(const char* name) {
    Ref<Platform::AudioSource> source = (*AudioManager::Instance)[name];
    if (source) source->Play();
}

void StopSource(const char* name) {
    Ref<Platform::AudioSource> source = (*AudioManager::Instance)[name];
    if (source) source->Stop();
}

// Truncated toward zero; a value beyond the int range (a huge total count) saturates.
int TruncateToInt(float value) {
    constexpr float Limit = 2147483648.0f; // 2^31, exact in a float
    // Converting a float outside the int range is undefined in C++, so both ends are tested first.
    // The upper test includes the limit, since 2^31 is one more than an int can hold; -2^31 itself
    // still fits, so the lower test leaves it out.
    if (value >= Limit) return std::numeric_limits<int>::max();
    if (value < -Limit) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

} // namespace

// Members outside this list, such as MySubscribed and the countdown sequence, are not taken over;
// a copy subscribes and builds its own in OnCreate.
PowerMeterMenuManager::PowerMeterMenuManager(const PowerMeterMenuManager& other)
    : MenuManagerBase(other),
      ShowPowerMeterIcon(other.ShowPowerMeterIcon),
      RaiseSpeed(other.RaiseSpeed),
      PowerMeterTotalCount(other.PowerMeterTotalCount),
      PowerMeterRewardCount(other.PowerMeterRewardCount),
      PowerMeterValuePrefix(other.PowerMeterValuePrefix),
      PowerMeterText(other.PowerMeterText),
      NoThanksText(other.NoThanksText),
      GetText(other.GetText) {}

void PowerMeterMenuManager::OnCreate() {
    RegisterMenu(MenuTypes::Opportunity);
    AdManager::Instance().RewardedVideoRewarded.Add(this, &PowerMeterMenuManager::Instance_RewardedVideoRewarded);
    MySubscribed = true;

    // Built once, rewound and replayed at every showing.
    MyCountDownSoundSequence = Platform::Tweens::CreateSequence().SetTarget(*this).SetAutoKill(false);
    // CountDown1 sounds at 1, 2 and 3 s and CountDown2 at 4 s, leaving the last of the five
    // seconds without a new sound.
    for (int i = 0; i < 3; ++i)
        MyCountDownSoundSequence.AppendInterval(1.0f).AppendCallback([] { PlaySource("CountDown1"); });
    MyCountDownSoundSequence.AppendInterval(1.0f).AppendCallback([] { PlaySource("CountDown2"); });
    // Held here until ShowMenu rewinds and plays it.
    MyCountDownSoundSequence.Pause();

    MenuManagerBase::OnCreate();
}

void PowerMeterMenuManager::OnFirstFrame() {
    MyPointer = Ref<SceneObject>(ChildAt("PowerMeter_Pointer"));
    Platform::Text& label = ChildComponentAt<Platform::Text>("Text_Count");
    MyPowerMeterCountLabel = Ref<Platform::Text>(label);
    label.SetText(PowerMeterValuePrefix + "0");
    // The size a count pops to: a label the scene gives scale 1 grows to 1.25.
    MyPowerMeterCountLabelScale = 1.25f * label.GetTransform().LocalScale().x;
}

void PowerMeterMenuManager::OnRemove() {
    // The flag ties the removal to the subscription made in OnCreate, and clearing it makes a
    // second call do nothing.
    if (!MySubscribed) return;
    AdManager::Instance().RewardedVideoRewarded.Remove(this, &PowerMeterMenuManager::Instance_RewardedVideoRewarded);
    MySubscribed = false;
}

void PowerMeterMenuManager::TranslateText() {
    const auto& sentences = Quorvane::LanguageManager::Instance().Sentences();
    PowerMeterText->SetText(sentences.At("PowerMeter"));
    NoThanksText->SetText(sentences.At("NoThanks"));
    GetText->SetText(sentences.At("Get"));
}

void PowerMeterMenuManager::ShowMenu() {
    using namespace Platform;
    // The whole round starts afresh, so nothing of an earlier showing's count, needle or clock
    // carries over.
    MyIsWaitState = false;
    MyPowerMeterCount = 0;
    MyPowerMeterPointerValue = 0.0f;
    MyPowerMeterPointerMax = 0.0f;
    MyPowerMeterDidTap = false;
    MyPowerMeterCallTimer = 5.0f;
    // A showing over a showing replaces its hint, spin and pulses.
    StopEndlessTweens();

    Transform& count = ChildAt("Text_Count").GetTransform();
    // MoveToWaitState slides this label away, so a new showing has to put it back.
    count.SetLocalPosition(Vector3(count.LocalPosition().x, -680.9299f, 0.0f));

    Transform& title = ChildAt("Text_PowerMeter").GetTransform();
    // A pulse stopped midway can leave the title anywhere between scale 1 and 2.
    title.SetLocalScale(Vector3::one());
    Tweens::CreateSequence()
        .Append(Tweens::Scale(title, 2.0f, 0.5f))
        .Append(Tweens::Scale(title, 1.0f, 0.5f))
        .SetLoops(-1)
        .SetTarget(*this);

    Transform& pointer = ChildAt("PowerMeter_Pointer").GetTransform();
    pointer.SetLocalRotation(Quaternion::identity());
    pointer.SetLocalEulerAngles(Vector3(0.0f, 0.0f, 90.0f));

    SceneObject& tap = ChildAt("Tap");
    tap.SetActive(false);
    Transform& finger = ChildAt("Finger").GetTransform();
    finger.SetLocalScale(Vector3(1.5f, 1.5f, 0.0f));
    Ref<SceneObject> tapRef(tap);
    // One cycle of the hint takes 0.075 + 0.05 + 0.125 = 0.25 s, with Tap switched on for 0.05 s
    // of it.
    MyFingerTapSequence = Tweens::CreateSequence()
                              .Append(Tweens::Scale(finger, 1.5f, 0.075f).SetEase(Ease::InSine))
                              .AppendCallback([tapRef] {
                                  if (tapRef) tapRef->SetActive(true);
                              })
                              .AppendInterval(0.05f)
                              .AppendCallback([tapRef] {
                                  if (tapRef) tapRef->SetActive(false);
                              })
                              .Append(Tweens::Scale(finger, 1.0f, 0.125f).SetEase(Ease::OutSine))
                              .SetLoops(-1)
                              .SetTarget(*this);

    ShowHideAllChildren(true);
    // Must follow ShowHideAllChildren(true), which would switch both buttons on; they stay away
    // until the slide in MoveToWaitState ends.
    ChildAt("Btn_GetPower").SetActive(false);
    ChildAt("Btn_NoThanks").SetActive(false);

    SceneObject& icon = ChildAt("Power_Icon");
    icon.SetActive(ShowPowerMeterIcon);
    if (ShowPowerMeterIcon) {
        // A relative 360 degrees in 5 s at an even pace is 72 degrees a second, with no visible
        // jump where the loop restarts.
        Tweens::LocalRotate(ChildAt("Power_Icon/Light").GetTransform(), Vector3(0.0f, 0.0f, 360.0f), 5.0f,
                            RotateMode::FastBeyond360)
            .SetRelative()
            .SetEase(Ease::Linear)
            .SetLoops(-1);
    }

    if (SoundOn()) {
        // The sequence is kept after it ends, so it may stand at its end or partway through and
        // must go back to the start before playing.
        MyCountDownSoundSequence.Rewind();
        MyCountDownSoundSequence.Play();
    }
    IsMenuVisible = true;
}

void PowerMeterMenuManager::HideMenu() {
    StopEndlessTweens();
    // Its end would bring the buttons and their pulse onto the hidden screen.
    StopTweensOf("Text_Count");
    MenuManagerBase::HideMenu();
}

void PowerMeterMenuManager::StopEndlessTweens() {
    StopTweensOf("Finger");
    StopTweensOf("Tap");
    StopTweensOf("Power_Icon/Light");
    StopTweensOf("Text_PowerMeter");
    StopTweensOf("Btn_GetPower");
    MyFingerTapSequence.Kill();
}

// ChildAt throws for a path the scene lacks, so the children named by the callers must exist;
// Power_Icon/Light is needed even when ShowPowerMeterIcon is false.
void PowerMeterMenuManager::StopTweensOf(const char* path) const {
    Platform::Tweens::Kill(ChildAt(path).GetTransform());
}

void PowerMeterMenuManager::OnFrame() {
    // Once the wait state begins, the needle, the clock and the count stand still.
    if (!IsMenuVisible || MyIsWaitState) return;
    const bool held = Platform::Input::GetMouseButton(0);
    const float delta = Platform::Time::DeltaTime();

    if (!MyPowerMeterDidTap && held) {
        PressFrame();
    } else {
        // The needle falls by a whole gauge per second and stops at 0; a frame of 0.02 s takes off
        // a fiftieth. This also runs while a press already counted is still held.
        MyPowerMeterPointerValue = std::max(0.0f, MyPowerMeterPointerValue - FullGauge * delta);
        MyPointer->GetTransform().SetEulerAngles(Vector3(0.0f, 0.0f, 90.0f - MyPowerMeterPointerValue));
    }
    // Letting go arms the next press, so holding the button down adds nothing more.
    if (MyPowerMeterDidTap && !held) MyPowerMeterDidTap = false;

    MyPowerMeterCallTimer -= delta;
    // A full gauge has set the timer to 0 in PressFrame, so the round ends in that same frame.
    if (MyPowerMeterCallTimer <= 0.0f) {
        if (MyPowerMeterCount != 0) {
            MoveToWaitState();
        } else {
            PIsPlayerRewarded = false;
            HideThroughMenu(MenuTypes::Opportunity);
        }
    }
}

// One press is counted once, on the first frame it is held; it applies no fall.
void PowerMeterMenuManager::PressFrame() {
    // A reference, so the changes below go straight into the member.
    float& value = MyPowerMeterPointerValue;
    value += static_cast<float>(RaiseSpeed);
    // Only a new highest point can raise the count; falling back never lowers it.
    if (value > MyPowerMeterPointerMax) {
        if (value >= FullGauge) {
            value = FullGauge;
            MyPowerMeterCallTimer = 0.0f;
        }
        MyPowerMeterPointerMax = value;
        // With a total of 10, half a gauge gives 5 and 0.39 of one gives 3; a full gauge gives the
        // whole total.
        const int count = TruncateToInt(value / FullGauge * static_cast<float>(PowerMeterTotalCount));
        // Several presses can end on the same whole number, and those must not restart the label's
        // pop.
        if (count > MyPowerMeterCount) SetCount(count);
    }
    MyPowerMeterDidTap = true;
    Transform& needle = MyPointer->GetTransform();
    // The former press's turn may still be running and would pull the needle toward an older
    // angle.
    Platform::Tweens::Kill(needle);
    Platform::Tweens::Rotate(needle, Vector3(0.0f, 0.0f, 90.0f - value), 0.05f).SetEase(Platform::Ease::OutSine);
}

void PowerMeterMenuManager::SetCount(int count) {
    MyPowerMeterCount = count;
    Platform::Text& label = *MyPowerMeterCountLabel;
    label.SetText(PowerMeterValuePrefix + Platform::NumberText::FormatInt(count));
    Transform& t = label.GetTransform();
    // Quick counts would otherwise leave several pops scaling the label at once.
    Platform::Tweens::Kill(t);
    const float s = MyPowerMeterCountLabelScale;
    Ref<Transform> labelRef(t);
    Platform::Tweens::Scale(t, Vector3(s, s, 0.0f), 0.25f).OnComplete([labelRef] {
        if (labelRef) Platform::Tweens::Scale(*labelRef, Vector3(1.0f, 1.0f, 0.0f), 0.25f);
    });
}

void PowerMeterMenuManager::MoveToWaitState() {
    using namespace Platform;
    StopTweensOf("Finger");
    StopTweensOf("Tap");
    MyFingerTapSequence.Kill();

    ChildAt("PowerMeter_Pointer").SetActive(false);
    ChildAt("Tap").SetActive(false);
    ChildAt("Finger").SetActive(false);
    ChildAt("PowerMeter_Meter").SetActive(false);

    Transform& count = ChildAt("Text_Count").GetTransform();
    count.SetLocalScale(Vector3::one());
    SceneObject& getButton = ChildAt("Btn_GetPower");
    // Halfway between button and title in world space: heights of 400 and 1200 give 800. The
    // button's position can be read although it is switched off.
    const float middle =
        (getButton.GetTransform().Position().y + ChildAt("Text_PowerMeter").GetTransform().Position().y) / 2.0f;
    Ref<PowerMeterMenuManager> self(this);
    // The buttons appear after the 0.5 s slide, and the first pulse follows a second later.
    Tweens::MoveY(count, middle, 0.5f).SetEase(Ease::OutSine).OnComplete([self] {
        if (!self) return;
        self->ChildAt("Btn_NoThanks").SetActive(true);
        SceneObject& button = self->ChildAt("Btn_GetPower");
        button.SetActive(true);
        Transform& t = button.GetTransform();
        Tweens::CreateSequence()
            .AppendInterval(1.0f)
            .Append(Tweens::Scale(t, 1.1f, 0.5f))
            .Append(Tweens::Scale(t, 1.0f, 0.5f))
            .SetLoops(-1)
            .SetTarget(*self);
    });

    // A current score of 80 against a required 100 offers the video, while 100 or more shows the
    // required score as a number. GetPowerTapped makes the same comparison, so the two must change
    // together.
    const bool ad = PCurrentScore < PRequiredScore;
    ChildAt("Btn_GetPower/Image").SetActive(!ad);
    ChildAt("Btn_GetPower/Ad").SetActive(ad);
    ChildComponentAt<Text>("Btn_GetPower/Text").SetText(ad ? "Get" : NumberText::FormatInt(PRequiredScore));

    if (SoundOn()) {
        // A gauge filled early leaves countdown steps to come, so the sequence is paused before
        // the sounds already playing are stopped.
        MyCountDownSoundSequence.Pause();
        StopSource("CountDown1");
        StopSource("CountDown2");
    }
    MyIsWaitState = true;
}

void PowerMeterMenuManager::GetPowerTapped() {
    StopTweensOf("Text_PowerMeter");
    StopTweensOf("Btn_GetPower");
    // The video path leaves the screen open, with the count kept in MyPowerMeterCount until the
    // reward event arrives.
    if (PCurrentScore < PRequiredScore) {
        AdManager::Instance().ShowRewardedVideo("SecondChance");
        return;
    }
    PlayButtonTapSound();
    // Both results are stored before the hide, so that whatever answers the closing finds them
    // ready.
    PowerMeterRewardCount = MyPowerMeterCount;
    PIsPlayerRewarded = true;
    HideThroughMenu(MenuTypes::Opportunity);
}

void PowerMeterMenuManager::NoThanksPowerMeterTapped() {
    PlayButtonTapSound();
    HideThroughMenu(MenuTypes::Opportunity);
}

void PowerMeterMenuManager::Instance_RewardedVideoRewarded(Platform::Object*,
                                                           const Quorvane::RewardedVideoRewardedEventArgs& e) {
    // The event comes for videos of other locations too, and one that ends after this screen has
    // closed must not change the result.
    if (e.Location() != "SecondChance" || !IsMenuVisible) return;
    // An amount of 0 counts as no reward, yet the count is still stored and the screen still
    // closes.
    PIsPlayerRewarded = e.RewardAmount() > 0;
    PowerMeterRewardCount = MyPowerMeterCount;
    HideThroughMenu(MenuTypes::Opportunity);
}
