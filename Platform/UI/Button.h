#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Scene/Component.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/UIEvent.h"

namespace Platform {

// A control that fires OnClick when a press and its release both land on it,
// while it is interactable and active. Its look follows its state: the
// graphics of its own object are drawn multiplied by its tint.
class Button : public Component, public PointerHandler {
    PLATFORM_COMPONENT(Button, Component)
public:
    static constexpr Color PressedTint{0.784f, 0.784f, 0.784f, 1.0f};
    static constexpr Color DisabledTint{0.784f, 0.784f, 0.784f, 0.502f};

    bool Interactable() const { return MyInteractable; }
    void SetInteractable(bool interactable) { MyInteractable = interactable; }
    UIEvent<>& OnClick() { return MyOnClick; }
    // White at rest (and while the component is off), DisabledTint when not
    // interactable, PressedTint while a touch that began on it holds it.
    Color Tint() const;

    void OnPointerClick(const PointerEventData& data) override;

private:
    bool MyInteractable = true;
    UIEvent<> MyOnClick;
};

} // namespace Platform
