#pragma once

#include "Platform/Scene/Component.h"

// An editor helper kept for the scenes that carry it; at run time it does nothing.
class ThumbnailCreator : public Platform::Component {
    PLATFORM_COMPONENT(ThumbnailCreator, Platform::Component)
public:
    void OnFirstFrame() override {}
    void OnFrame() override {}
};
