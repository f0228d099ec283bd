#pragma once

#include <string>

#include "Platform/Scene/Ref.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tween/Sequence.h"
#include "Platform/UI/Text.h"
#include "Scripts/Common/UI/MenuManagerBase.h"

// Offers OpportunityValue for watching a rewarded video: the title ribbon
// slides in, the description and the get button rise and the button pulses,
// and two seconds later the no-thanks label fades in. Registered under
// Opportunity, which the power meter shares; the first created owns the key.
class OpportunityMenuManager : public MenuManagerBase {
    PLATFORM_COMPONENT(OpportunityMenuManager, MenuManagerBase)
public:
    OpportunityMenuManager() = default;
    // The editor fields only: a copy starts with none of the original's running state.
    OpportunityMenuManager(const OpportunityMenuManager& other);

    // The layer behind the offer.
    Platform::Ref<Platform::SceneObject> FadeBackground;
    Platform::Ref<Platform::SceneObject> TitleBackground;
    Platform::Ref<Platform::SceneObject> GetButton;
    // The get button's label; "#$" stands for the value.
    std::string OpportunityTextTemplate = "+#$";
    int OpportunityValue = 10;
    // Played at the showing; "" plays nothing.
    std::string ShowSound;
    // Prefix of the title and description sentence keys.
    std::string LanguagePrefix = "Opportunity_";
    Platform::Ref<Platform::Text> TitleText;
    Platform::Ref<Platform::Text> DescriptionText;
    Platform::Ref<Platform::Text> NoThanksText;
    Platform::Ref<Platform::Text> GetButtonText;

    void OnCreate() override;
    void TranslateText() override;
    // The entrance; it switches on only what the timeline names.
    void ShowMenu() override;

    void GetTapped();
    void NoThanksTapped();

private:
    void RaiseGetButton();
    void StartGetButtonPulse();
    void FadeInNoThanks();
    void StopGetButtonPulse();

    Platform::Sequence MyGetButtonSequence;
};
