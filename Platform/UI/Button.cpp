#include "Platform/UI/Button.h"

namespace Platform {

PLATFORM_REGISTER_COMPONENT(Button) {
    type.Field("Interactable", &Button::MyInteractable);
    type.Field("OnClick", &Button::MyOnClick);
}

void Button::OnPointerClick(const PointerEventData&) {
    if (!IsActiveAndEnabled() || !MyInteractable) return;
    MyOnClick.Invoke();
}

} // namespace Platform
