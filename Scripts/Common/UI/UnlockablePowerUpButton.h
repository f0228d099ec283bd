#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Core/Event.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Text.h"

namespace Platform {
class Button;
}

// The in-level button of one power-up. It stays locked until the stored
// level number has passed LevelNo, shows the uses left (stored under
// "PowerUp_" + PowerUpKey, one when nothing is stored) and, when tapped, asks
// the level to apply the power-up through PowerUpUseRequest. The level calls
// PowerUpUsed once the power-up has taken effect.
class UnlockablePowerUpButton : public Platform::Component {
    PLATFORM_COMPONENT(UnlockablePowerUpButton, Platform::Component)
public:
    // Every live button of the process, in creation order; a button leaves
    // it when its removal takes effect.
    static const std::vector<Platform::Ref<UnlockablePowerUpButton>>& Buttons() { return MyButtons; }
    // Raised by a tap, with the tapped button as sender.
    static inline Platform::Event<Platform::EventArgs> PowerUpUseRequest;

    Platform::Ref<Platform::SceneObject> LockImage;
    Platform::Ref<Platform::SceneObject> PowerUpImage;
    Platform::Ref<Platform::SceneObject> CountImage;
    Platform::Ref<Platform::Text> CountText;
    Platform::Ref<Platform::SceneObject> LevelLabel;
    Platform::Ref<Platform::Text> LevelText;
    std::string PowerUpKey;
    // The setting of the number of the level to be played.
    std::string LevelKey = "Level";
    // Unlocked once the stored level number is above it; negative: always.
    std::int32_t LevelNo = -1;

    // Lock, badge and interactable state from the stored level and uses. A
    // button is usable exactly when it is unlocked, has a use left and is
    // active in the hierarchy while it refreshes.
    void UpdateButtonUI();
    // Bound to the button control's click.
    void OnTapped();
    // One stored use less (never below 0), saved, then refreshed.
    void PowerUpUsed();

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnRemove() override;

    static void ResetForTests();

private:
    std::string UsesKey() const { return "PowerUp_" + PowerUpKey; }
    Platform::Button& Control() const;

    static inline std::vector<Platform::Ref<UnlockablePowerUpButton>> MyButtons;
};
