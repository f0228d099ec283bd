#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Scene/Component.h"
#include "Scripts/Common/UI/Directions.h"

// What one level scene sets for its level: the timer, the start screen's
// slide hint and where the camera looks from. A level scene holds at most
// one; of several, the first found is used.
class LevelData : public Platform::Component {
    PLATFORM_COMPONENT(LevelData, Platform::Component)
public:
    // Seconds on the level timer at the start.
    float LevelTime = 60.0f;
    Directions HintSwipeDirection = Directions::Up;
    // The main camera's world position for the level; the zero vector keeps the scene's.
    Platform::Vector3 CameraPosition;

    // The first active one of the loaded scenes, or none.
    static LevelData* FindFirst();

    // Whether CameraPosition moves the camera: a vector whose squared length
    // is below 1e-10 counts as zero.
    bool HasCameraPosition() const;
    // Puts the main camera at CameraPosition unless it counts as zero; a
    // MissingReferenceError naming this object when there is no main camera.
    void PlaceMainCamera() const;
};
