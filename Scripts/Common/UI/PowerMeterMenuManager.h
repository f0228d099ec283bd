#pragma once

#include <string>

#include "Platform/Core/Object.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tween/Sequence.h"
#include "Platform/UI/Text.h"
#include "Scripts/Common/Mobile/AdManager.h"
#include "Scripts/Common/UI/MenuManagerBase.h"

// An offer played as a tapping game: for five seconds every press lifts a
// half-circle gauge by RaiseSpeed while it falls back at 180 a second. The
// highest value reached, as a share of the full gauge times
// PowerMeterTotalCount, is the count; a count above zero freezes the gauge and
// offers the get button (a rewarded video at "SecondChance") and no thanks.
//
// It has no key of its own: it shares Opportunity with the opportunity
// screen, and only the first of them created owns the key.
class PowerMeterMenuManager : public MenuManagerBase {
    PLATFORM_COMPONENT(PowerMeterMenuManager, MenuManagerBase)
public:
    PowerMeterMenuManager() = default;
    // The editor fields only: a copy starts with none of the original's running state.
    PowerMeterMenuManager(const PowerMeterMenuManager& other);

    bool ShowPowerMeterIcon = true;
    // Gauge units added by one press.
    int RaiseSpeed = 30;
    // The count that a full gauge gives.
    int PowerMeterTotalCount = 1;
    // Outcome: the count the player collected.
    int PowerMeterRewardCount = 0;
    // Put before the number on the count label.
    std::string PowerMeterValuePrefix;
    Platform::Ref<Platform::Text> PowerMeterText;
    Platform::Ref<Platform::Text> NoThanksText;
    Platform::Ref<Platform::Text> GetText;

    bool IsPlayerRewarded() const { return PIsPlayerRewarded; }
    void SetIsPlayerRewarded(bool value) { PIsPlayerRewarded = value; }
    int CurrentScore() const { return PCurrentScore; }
    void SetCurrentScore(int value) { PCurrentScore = value; }
    int RequiredScore() const { return PRequiredScore; }
    void SetRequiredScore(int value) { PRequiredScore = value; }

    // Registers, follows the ad facade's rewards and builds the count-down sounds.
    void OnCreate() override;
    void OnFirstFrame() override;
    // The gauge and the count-down while a run is on.
    void OnFrame() override;
    void OnRemove() override;

    // Starts a run from an empty gauge.
    void ShowMenu() override;
    // Stops the hint, the spin and the pulses, then hides the children.
    void HideMenu() override;
    void TranslateText() override;

    void GetPowerTapped();
    void NoThanksPowerMeterTapped();

private:
    static constexpr float FullGauge = 180.0f;

    void Instance_RewardedVideoRewarded(Platform::Object* sender, const Quorvane::RewardedVideoRewardedEventArgs& e);
    void MoveToWaitState();
    void PressFrame();
    void SetCount(int count);
    // The finger hint, the icon's spin and the endless pulses of the title and the get button.
    void StopEndlessTweens();
    void StopTweensOf(const char* path) const;

    bool PIsPlayerRewarded = false;
    int PCurrentScore = 0;
    int PRequiredScore = 1;

    float MyPowerMeterPointerValue = 0.0f;
    float MyPowerMeterPointerMax = 0.0f;
    int MyPowerMeterCount = 0;
    bool MyPowerMeterDidTap = false;
    float MyPowerMeterCallTimer = 5.0f;
    bool MyIsWaitState = false;
    Platform::Ref<Platform::SceneObject> MyPointer;
    Platform::Ref<Platform::Text> MyPowerMeterCountLabel;
    float MyPowerMeterCountLabelScale = 1.5f;
    Platform::Sequence MyFingerTapSequence;
    Platform::Sequence MyCountDownSoundSequence;
    bool MySubscribed = false;
};
