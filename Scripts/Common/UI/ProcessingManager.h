#pragma once

#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/Text.h"

// The overlay shown while a purchase is processed: it only fills its label
// when it is created. Where it stands and when it shows is the scene's.
class ProcessingManager : public Platform::Component {
    PLATFORM_COMPONENT(ProcessingManager, Platform::Component)
public:
    Platform::Ref<Platform::Text> ProcessingText;

    void OnCreate() override;
};
