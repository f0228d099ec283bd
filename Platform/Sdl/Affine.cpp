/*
 * Builds maps by finding where the origin and the unit axes land.
 */
#include "Platform/Sdl/Affine.h"

#include "Platform/Scene/Transform.h"

namespace Platform::Sdl {

Affine Affine::Of(const Transform& t) {
    Affine a;
    a.origin = t.TransformPoint(Vector3::zero());
    // Subtracting the origin takes the translation out, so the axis can serve for directions too.
    a.x = t.TransformPoint(Vector3::right()) - a.origin;
    a.y = t.TransformPoint(Vector3::up()) - a.origin;
    a.z = t.TransformPoint(Vector3::forward()) - a.origin;
    return a;
}

Affine Affine::Turn(const Quaternion& turn, Vector3 pivot) {
    Affine a;
    a.x = turn * Vector3::right();
    a.y = turn * Vector3::up();
    a.z = turn * Vector3::forward();
    // Solves Point(pivot) = pivot, so the pivot stays where it is.
    a.origin = pivot - a.Direction(pivot);
    return a;
}

Affine Affine::After(const Affine& first) const {
    return {Point(first.origin), Direction(first.x), Direction(first.y), Direction(first.z)};
}

Affine Affine::NormalMap() const {
    Affine n{Vector3::zero(), Vector3::Cross(y, z), Vector3::Cross(z, x), Vector3::Cross(x, y)};
    // This product is the determinant, negative for a mirrored map: x = (-1, 0, 0) with y and z
    // unchanged gives -1.
    if (Vector3::Dot(x, n.x) < 0) {
        n.x = -n.x;
        n.y = -n.y;
        n.z = -n.z;
    }
    return n;
}

} // namespace Platform::Sdl
