/*
 * Starts looping tweens on the object's own transform in the first frame and kills them on
 * removal. The two flags are read only at the start, so switching one later neither starts nor
 * stops a motion.
 */
#include "Scripts/Other/PointerAnimation.h"

#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Tweens.h"

PLATFORM_REGISTER_COMPONENT(PointerAnimation) {
    type.Field("Rotate", &PointerAnimation::Rotate);
    type.Field("Jump", &PointerAnimation::Jump);
    type.Field("RotationDuration", &PointerAnimation::RotationDuration);
    type.Field("JumpDuration", &PointerAnimation::JumpDuration);
    type.Field("JumpPower", &PointerAnimation::JumpPower);
}

void PointerAnimation::OnFirstFrame() {
    using namespace Platform;
    Transform& t = GetTransform();
    if (Rotate) {
        // The full angles, not the shortest way; every loop starts again from the first pose.
        Tweens::Rotate(t, Vector3(180.0f, 450.0f, 0.0f), RotationDuration, RotateMode::FastBeyond360)
            .SetEase(Ease::Linear)
            .SetLoops(-1);
    }
    // The jump's target is the current local position, so each hop lands where it began.
    if (Jump) Tweens::LocalJump(t, t.LocalPosition(), JumpPower, 1, JumpDuration).SetLoops(-1);
}

void PointerAnimation::OnRemove() { Platform::Tweens::Kill(GetTransform()); }
