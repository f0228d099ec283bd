/*
 * Turns a colour-wheel tile's picture with one endless tween, started at the first frame and
 * killed on removal. The wheel reference is optional, so each use goes through Get and a null
 * check.
 */
#include "Scripts/Game/Ground.h"

#include "Platform/Tween/Tweens.h"

PLATFORM_REGISTER_COMPONENT(Ground) {
    type.Field("GroundType", &Ground::GroundType);
    type.Field("ColorWheel", &Ground::ColorWheel);
}

void Ground::OnFirstFrame() {
    // A plain tile may hold a wheel reference too, so the type decides, not the reference.
    if (GroundType != ::GroundType::ColorWheel) return;
    if (Platform::SceneObject* wheel = ColorWheel.Get())
        // Bound to the wheel's transform, so that it dies with the wheel.
        Platform::Tweens::LocalRotate(wheel->GetTransform(), Platform::Vector3(0.0f, 0.0f, -360.0f), WheelTurnSeconds,
                                      Platform::RotateMode::FastBeyond360)
            .SetLoops(-1);
}

void Ground::OnRemove() {
    if (Platform::SceneObject* wheel = ColorWheel.Get()) Platform::Tweens::Kill(wheel->GetTransform());
}

void Ground::OnEditorChange() {
    if (Platform::SceneObject* wheel = ColorWheel.Get()) wheel->SetActive(GroundType == ::GroundType::ColorWheel);
}
