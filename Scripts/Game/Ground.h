#pragma once

#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Scene/SceneObject.h"
#include "Scripts/Game/GroundType.h"

// What every ground tile of the board carries. A colour-wheel tile hands the
// stickmen crossing it another colour; its wheel picture turns while it lives.
class Ground : public Platform::Component {
    PLATFORM_COMPONENT(Ground, Platform::Component)
public:
    ::GroundType GroundType = ::GroundType::Default;
    // The wheel picture of a colour-wheel tile; optional.
    Platform::Ref<Platform::SceneObject> ColorWheel;

    // One full turn of the wheel every 5 s, endlessly.
    void OnFirstFrame() override;
    // Stops the wheel's turning without completing it.
    void OnRemove() override;
    // In the editor: the wheel shows exactly on a colour-wheel tile.
    void OnEditorChange();

    static constexpr float WheelTurnSeconds = 5.0f;
};
