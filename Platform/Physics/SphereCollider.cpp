/*
 * Tests a ray against a ball whose centre follows the whole placement, while its radius takes the
 * largest scale factor without sign: 0.5 under (1, -3, 2) becomes 1.5.
 */
#include "Platform/Physics/SphereCollider.h"

#include "Platform/Scene/ComponentRegistration.h"

namespace Platform {

PLATFORM_REGISTER_COMPONENT(SphereCollider) { type.Field("Radius", &SphereCollider::MyRadius); }

bool SphereCollider::Intersect(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const {
    const Placement world = WorldPlacement();
    const float radius = MyRadius * LargestOf(world.scale.x, world.scale.y, world.scale.z);
    return IntersectSphere(ray, world.ToWorld(Center()), radius, maxDistance, distance, normal);
}

} // namespace Platform
