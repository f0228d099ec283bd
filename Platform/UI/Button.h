#pragma once

#include "Platform/Scene/Component.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/UIEvent.h"

namespace Platform {

// A control that fires OnClick when a press and its release both land on it,
// while it is interactable and active.
class Button : public Component, public PointerHandler {
    PLATFORM_COMPONENT(Button, Component)
public:
    bool Interactable() const { return MyInteractable; }
    void SetInteractable(bool interactable) { MyInteractable = interactable; }
    UIEvent<>& OnClick() { return MyOnClick; }

    void OnPointerClick(const PointerEventData& data) override;

private:
    bool MyInteractable = true;
    UIEvent<> MyOnClick;
};

} // namespace Platform
