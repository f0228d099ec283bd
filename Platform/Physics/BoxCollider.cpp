/*
 * Finds where a ray enters a turned and scaled box by moving the ray into the box's axes and
 * clipping it against the three pairs of faces. The hit is the latest entry, provided it comes
 * before the earliest exit. `distance` and `normal` are written only on a hit.
 */
#include "Platform/Physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include "Platform/Scene/ComponentRegistration.h"

namespace Platform {

PLATFORM_REGISTER_COMPONENT(BoxCollider) { type.Field("Size", &BoxCollider::MySize); }

bool BoxCollider::Intersect(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const {
    const Placement world = WorldPlacement();
    const Vector3 size = Vector3::Scale(MySize, world.scale);
    // Half the diagonal is the radius of a sphere around the box, so this cheap test can come
    // before the face work.
    if (!MayHit(ray, maxDistance, world.ToWorld(Center()), size.Magnitude() * 0.5f)) return false;
    const Quaternion unturn = world.rotation.Inverse();
    // The ray in the box's own space; its parameter stays the world distance.
    const Vector3 o = unturn * (ray.origin - world.position);
    const Vector3 d = unturn * ray.direction;
    float enter = -INFINITY, leave = INFINITY;
    int enterAxis = -1;
    float enterSign = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const float scale = world.scale[axis];
        const float half = std::fabs(size[axis]) * 0.5f;
        // The ray had only position and rotation undone, so the centre has to carry the scale
        // itself.
        const float middle = Center()[axis] * scale;
        const float lo = middle - half, hi = middle + half;
        const float oa = o[axis], da = d[axis];
        // Parallel to these faces, the ray either misses or is not limited by this axis; dividing
        // by `da` would give useless values.
        if (std::fabs(da) < 1e-12f) {
            if (oa < lo || oa > hi) return false;
            continue;
        }
        // With faces at -1 and 1, an origin at -3 and direction 1, the ray enters at 2 and leaves
        // at 4 through the low face. From 3 with direction -1 the two come out swapped, and the
        // high face is the entry.
        float t1 = (lo - oa) / da, t2 = (hi - oa) / da;
        float sign = -1.0f; // entering through the low face
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1.0f;
        }
        if (t1 > enter) {
            enter = t1;
            enterAxis = axis;
            enterSign = sign;
        }
        leave = std::min(leave, t2);
        if (enter > leave) return false;
    }
    // No axis crossed (a ray along a flat box), behind the origin, the origin inside, or too far.
    if (enterAxis < 0 || leave < 0.0f || enter < 0.0f || enter > maxDistance) return false;
    Vector3 local;
    if (enterAxis == 0)
        local.x = enterSign;
    else if (enterAxis == 1)
        local.y = enterSign;
    else
        local.z = enterSign;
    distance = enter;
    // Rotation alone is enough: `local` is a unit vector along one box axis, and scaling does not
    // tilt the faces.
    normal = world.rotation * local;
    return true;
}

} // namespace Platform
