#pragma once

#include "Platform/Scene/Component.h"

// Keeps a decoration (a pointer, say) in endless motion: it spins, hops in
// place, or both, each on its own clock.
class PointerAnimation : public Platform::Component {
    PLATFORM_COMPONENT(PointerAnimation, Platform::Component)
public:
    bool Rotate = true;
    bool Jump = true;
    // Seconds of one spin.
    float RotationDuration = 5.0f;
    // Seconds of one hop.
    float JumpDuration = 3.0f;
    // Height of a hop in world units.
    float JumpPower = 0.2f;

    void OnFirstFrame() override;
    // Stops both motions without completing them.
    void OnRemove() override;
};
