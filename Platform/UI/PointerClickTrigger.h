#pragma once

#include "Platform/Scene/Component.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/UIEvent.h"

namespace Platform {

// A click on the object, handed to its handlers with the pointer's data:
// `clickedObject` is this object.
class PointerClickTrigger : public Component, public PointerHandler {
    PLATFORM_COMPONENT(PointerClickTrigger, Component)
public:
    UIEvent<PointerEventData>& OnPointerClickEvent() { return MyOnPointerClick; }

    void OnPointerClick(const PointerEventData& data) override;

private:
    UIEvent<PointerEventData> MyOnPointerClick;
};

} // namespace Platform
