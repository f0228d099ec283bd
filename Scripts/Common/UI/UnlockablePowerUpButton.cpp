/*
 * Derives a power-up button's look, and whether it can be tapped, from two stored settings: the
 * level number and the uses left. UpdateButtonUI works both out afresh at the first frame and
 * again after PowerUpUsed has saved a new count. A tap switches the control off and raises the
 * request; the next refresh decides whether it comes back on.
 */
#include "Scripts/Common/UI/UnlockablePowerUpButton.h"

#include "Platform/Core/Errors.h"
#include "Platform/Core/NumberText.h"
#include "Platform/UI/Button.h"
#include "Scripts/Common/AudioManager.h"
#include "Scripts/Common/LanguageManager.h"
#include "Scripts/Common/Settings.h"

using Quorvane::Settings;

PLATFORM_REGISTER_COMPONENT(UnlockablePowerUpButton) {
    type.Field("LockImage", &UnlockablePowerUpButton::LockImage);
    type.Field("PowerUpImage", &UnlockablePowerUpButton::PowerUpImage);
    type.Field("CountImage", &UnlockablePowerUpButton::CountImage);
    type.Field("CountText", &UnlockablePowerUpButton::CountText);
    type.Field("LevelLabel", &UnlockablePowerUpButton::LevelLabel);
    type.Field("LevelText", &UnlockablePowerUpButton::LevelText);
    type.Field("PowerUpKey", &UnlockablePowerUpButton::PowerUpKey);
    type.Field("LevelKey", &UnlockablePowerUpButton::LevelKey);
    type.Field("LevelNo", &UnlockablePowerUpButton::LevelNo);
    type.Method("UpdateButtonUI", &UnlockablePowerUpButton::UpdateButtonUI);
    type.Method("OnTapped", &UnlockablePowerUpButton::OnTapped);
    type.Method("PowerUpUsed", &UnlockablePowerUpButton::PowerUpUsed);
}

Platform::Button& UnlockablePowerUpButton::Control() const {
    auto* button = GetComponent<Platform::Button>();
    if (!button) throw Platform::MissingReferenceError(GetSceneObject().Path() + " has no button control");
    return *button;
}

void UnlockablePowerUpButton::UpdateButtonUI() {
    // With a LevelNo of 5, a stored level of 5 is still locked and 6 unlocks. Nothing stored reads
    // as 0, which keeps a LevelNo of 0 or more locked.
    const bool unlocked = LevelNo < 0 || LevelNo < Settings::ReadIntSetting(LevelKey, 0);
    if (unlocked) {
        PowerUpImage->SetActive(true);
        LockImage->SetActive(false);
        LevelLabel->SetActive(false);
    } else {
        PowerUpImage->SetActive(false);
        LockImage->SetActive(true);
        LevelLabel->SetActive(true);
        LevelText->SetText(Quorvane::LanguageManager::Instance().Sentences().At("Level") + " " +
                           Platform::NumberText::FormatInt(LevelNo));
    }

    const std::int32_t uses = Settings::ReadIntSetting(UsesKey(), 1);
    // Has to follow the lock branch, because the picture's active state stands for "unlocked"
    // here. ActiveInHierarchy also needs the parents to be active, so a refresh under an inactive
    // parent hides the badge.
    if (PowerUpImage->ActiveInHierarchy() && uses >= 1) {
        CountImage->SetActive(true);
        CountText->SetText(Platform::NumberText::FormatInt(uses));
    } else {
        CountImage->SetActive(false);
    }

    // Reads back the states set above. Under an inactive shared parent the label test passes even
    // for a locked button, and the badge test is what keeps the control off.
    Control().SetInteractable(!LevelLabel->ActiveInHierarchy() && CountImage->ActiveInHierarchy());
}

void UnlockablePowerUpButton::OnTapped() {
    AudioManager::PlayEffect("ButtonTap");
    // Switched off before the request goes out, so a second tap cannot raise another while the
    // first is pending. It also lets a handler that calls PowerUpUsed at once have its refresh
    // come last.
    Control().SetInteractable(false);
    if (PowerUpUseRequest.HasHandlers()) PowerUpUseRequest.Raise(this, Platform::EventArgs{});
}

void UnlockablePowerUpButton::PowerUpUsed() {
    // Nothing grants uses, so a count at 0 (or one stored below it) stays at 0.
    const std::int32_t uses = Settings::ReadIntSetting(UsesKey(), 1);
    // With nothing stored the read gives 1, so the first use writes 0 and the default no longer
    // applies. A count of 3 becomes 2.
    Settings::WriteSetting(UsesKey(), uses > 0 ? uses - 1 : 0);
    Settings::Save();
    UpdateButtonUI();
}

void UnlockablePowerUpButton::OnCreate() { MyButtons.emplace_back(this); }

void UnlockablePowerUpButton::OnFirstFrame() { UpdateButtonUI(); }

void UnlockablePowerUpButton::OnRemove() {
    const Platform::Handle self = GetHandle();
    // Matches by handle, and the buttons that stay keep their creation order.
    std::erase_if(MyButtons, [self](const Platform::Ref<UnlockablePowerUpButton>& b) { return b.GetHandle() == self; });
}

void UnlockablePowerUpButton::ResetForTests() {
    MyButtons.clear();
    PowerUpUseRequest.Clear();
}
