#pragma once

#include "Platform/Core/Math.h"

namespace Platform {
class Transform;
}

namespace Platform::Sdl {

// A map of points that keeps straight lines straight: an origin and the
// images of the three unit axes. An object's whole world transform is one,
// so a mesh's many vertices cost a few multiplications each.
struct Affine {
    Vector3 origin;
    Vector3 x = Vector3::right(), y = Vector3::up(), z = Vector3::forward();

    // The object's local space into the world.
    static Affine Of(const Transform& transform);
    // Turning by `turn` about `pivot`.
    static Affine Turn(const Quaternion& turn, Vector3 pivot);

    Vector3 Point(Vector3 p) const { return origin + Direction(p); }
    Vector3 Direction(Vector3 v) const { return x * v.x + y * v.y + z * v.z; }
    // This map after `first`.
    Affine After(const Affine& first) const;
    // How normals map (the inverse transpose, up to scale), keeping their side
    // for a mirrored map.
    Affine NormalMap() const;
};

} // namespace Platform::Sdl
