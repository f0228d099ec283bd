/*
 * Turns a click delivered by the EventSystem into OnClick, and works out the tint afresh on each
 * call by asking whether a press on this button is still held.
 */
#include "Platform/UI/Button.h"

#include "Platform/UI/EventSystem.h"

namespace Platform {

PLATFORM_REGISTER_COMPONENT(Button) {
    type.Field("Interactable", &Button::MyInteractable);
    type.Field("OnClick", &Button::MyOnClick);
}

void Button::OnPointerClick(const PointerEventData&) {
    if (!IsActiveAndEnabled() || !MyInteractable) return;
    MyOnClick.Invoke();
}

Color Button::Tint() const {
    if (!IsActiveAndEnabled()) return Color::white();
    if (!MyInteractable) return DisabledTint;
    return EventSystem::IsPressed(*this) ? PressedTint : Color::white();
}

} // namespace Platform
