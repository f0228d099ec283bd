/*
 * Passes a pointer click on to the event's handlers, unless the component is disabled or its
 * object inactive.
 */
#include "Platform/UI/PointerClickTrigger.h"

namespace Platform {

PLATFORM_REGISTER_COMPONENT(PointerClickTrigger) {
    type.Field("OnPointerClick", &PointerClickTrigger::MyOnPointerClick);
}

void PointerClickTrigger::OnPointerClick(const PointerEventData& data) {
    if (!IsActiveAndEnabled()) return;
    MyOnPointerClick.Invoke(data);
}

} // namespace Platform
