/*
 * Binds a level scene's settings to their stored field names and puts its camera setting into
 * effect, touching the camera just when the position counts as set.
 */
#include "Scripts/Game/LevelData.h"

#include "Platform/Core/Errors.h"
#include "Platform/Render/Camera.h"
#include "Platform/Scene/SceneObject.h"
#include "Scripts/Base/ScenePlace.h"

PLATFORM_REGISTER_COMPONENT(LevelData) {
    type.Field("LevelTime", &LevelData::LevelTime);
    type.Field("HintSwipeDirection", &LevelData::HintSwipeDirection);
    type.Field("CameraPosition", &LevelData::CameraPosition);
}

LevelData* LevelData::FindFirst() { return Platform::SceneObject::FindObjectOfType<LevelData>(); }

// The limit on the squared length means a length of 0.00001: a position of 0.001 on one axis
// squares to 1e-6 and still moves the camera.
bool LevelData::HasCameraPosition() const { return static_cast<double>(CameraPosition.SqrMagnitude()) >= 1e-10; }

void LevelData::PlaceMainCamera() const {
    if (!HasCameraPosition()) return;
    Platform::Camera* camera = Platform::Camera::Main();
    if (!camera)
        throw Platform::MissingReferenceError(ScenePlace(GetSceneObject()) +
                                              ": there is no main camera to put at the level's CameraPosition");
    camera->GetTransform().SetPosition(CameraPosition);
}
