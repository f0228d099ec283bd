/*
 * Builds the tweens that move, scale, turn or jump a Transform. The public functions choose a
 * property, an axis and a blend, and Make records them in a pool slot together with the given end
 * value. Nothing is read from the transform's properties here: the pool captures the start value
 * and works out the real end when the tween first runs.
 */
#include <algorithm>

#include "Platform/Scene/Transform.h"
#include "Platform/Tween/TweenPool.h"
#include "Platform/Tween/Tweens.h"

namespace Platform::Tweens {

using namespace TweenDetail;

namespace {

// `dims` is how many components of the value are blended: 1 for a single axis, 3 for a vector, 4
// for a rotation.
std::uint32_t Make(Transform& transform, TransformProp prop, Axis axis, Blend blend, std::uint8_t dims, Vec4 given,
                   float duration) {
    TweenPool& pool = TweenPool::Instance();
    const std::uint32_t index = pool.Create(Kind::Value);
    Core& c = pool.At(index);
    c.access = Access::Transform;
    c.prop = prop;
    c.axis = axis;
    c.blend = blend;
    c.dims = dims;
    c.given = given;
    // A negative or NaN duration becomes 0, which the pool applies as a jump straight to the end
    // value.
    c.duration = duration > 0 ? duration : 0.0f;
    c.transform = transform;
    // Goes through the pool instead of setting the field, so that the tween is linked into the
    // target's list and is killed when the transform is removed.
    pool.SetTarget(index, transform.GetHandle());
    return index;
}

Tween Handle(std::uint32_t index) { return Tween(TweenPool::Instance().IdOf(index)); }

Vec4 Of(Vector3 v) { return {{v.x, v.y, v.z, 0}}; }
Vec4 Of(float v) { return {{v, 0, 0, 0}}; }

Tween Position(Transform& t, TransformProp prop, Vector3 end, float duration) {
    return Handle(Make(t, prop, Axis::All, Blend::Lerp, 3, Of(end), duration));
}

Tween PositionAxis(Transform& t, TransformProp prop, Axis axis, float end, float duration) {
    return Handle(Make(t, prop, axis, Blend::Lerp, 1, Of(end), duration));
}

// `end` holds Euler angles for both blends. Euler mixes the angles themselves, so an end of 720
// really makes two turns; Slerp turns between two orientations and would see 720 as 0.
Tween Rotation(Transform& t, TransformProp prop, Vector3 end, float duration, RotateMode mode) {
    const Blend blend = mode == RotateMode::FastBeyond360 ? Blend::Euler : Blend::Slerp;
    return Handle(Make(t, prop, Axis::All, blend, 4, Of(end), duration));
}

Tween JumpOf(Transform& t, TransformProp prop, Vector3 end, float height, int jumps, float duration) {
    const std::uint32_t index = Make(t, prop, Axis::All, Blend::Jump, 3, Of(end), duration);
    Core& c = TweenPool::Instance().At(index);
    c.jumpHeight = height;
    // At least one jump, so the arc is not flattened by a count of 0.
    c.jumpCount = std::max(jumps, 1);
    return Handle(index);
}

} // namespace

Tween Move(Transform& t, Vector3 end, float d) { return Position(t, TransformProp::Position, end, d); }
Tween MoveX(Transform& t, float end, float d) { return PositionAxis(t, TransformProp::Position, Axis::X, end, d); }
Tween MoveY(Transform& t, float end, float d) { return PositionAxis(t, TransformProp::Position, Axis::Y, end, d); }
Tween LocalMove(Transform& t, Vector3 end, float d) { return Position(t, TransformProp::LocalPosition, end, d); }
Tween LocalMoveX(Transform& t, float end, float d) {
    return PositionAxis(t, TransformProp::LocalPosition, Axis::X, end, d);
}
Tween LocalMoveY(Transform& t, float end, float d) {
    return PositionAxis(t, TransformProp::LocalPosition, Axis::Y, end, d);
}

Tween Scale(Transform& t, float end, float d) { return Scale(t, Vector3{end, end, end}, d); }
Tween Scale(Transform& t, Vector3 end, float d) {
    return Handle(Make(t, TransformProp::LocalScale, Axis::All, Blend::Lerp, 3, Of(end), d));
}

Tween Rotate(Transform& t, Vector3 end, float d, RotateMode mode) {
    return Rotation(t, TransformProp::Rotation, end, d, mode);
}
Tween LocalRotate(Transform& t, Vector3 end, float d, RotateMode mode) {
    return Rotation(t, TransformProp::LocalRotation, end, d, mode);
}

Tween LookAt(Transform& t, Vector3 point, float d, Vector3 up) {
    // The point to look at travels in `given`; the pool turns it into a rotation at the start,
    // from where the transform then is.
    const std::uint32_t index = Make(t, TransformProp::Rotation, Axis::All, Blend::Slerp, 4, Of(point), d);
    Core& c = TweenPool::Instance().At(index);
    c.lookAt = true;
    c.lookUp = up;
    return Handle(index);
}

Tween Jump(Transform& t, Vector3 end, float height, int jumps, float d) {
    return JumpOf(t, TransformProp::Position, end, height, jumps, d);
}
Tween LocalJump(Transform& t, Vector3 end, float height, int jumps, float d) {
    return JumpOf(t, TransformProp::LocalPosition, end, height, jumps, d);
}

} // namespace Platform::Tweens
