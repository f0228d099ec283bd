/*
 * Intersects a ray with a capsule, treated as all points within a radius of a segment. It rejects
 * far rays and origins inside, then tries the cylinder side and the sphere at each end, keeping
 * the nearest hit in `best`. Both outputs are left untouched on a miss.
 */
#include "Platform/Physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "Platform/Scene/ComponentRegistration.h"

namespace Platform {

PLATFORM_REGISTER_COMPONENT(CapsuleCollider) {
    type.Field("Radius", &CapsuleCollider::MyRadius);
    type.Field("Height", &CapsuleCollider::MyHeight);
    type.Field("Direction", &CapsuleCollider::MyDirection);
}

bool CapsuleCollider::Intersect(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const {
    const Placement world = WorldPlacement();
    const int along = static_cast<int>(MyDirection);
    const Vector3 axis = along == 0 ? Vector3::right() : (along == 1 ? Vector3::up() : Vector3::forward());
    // The larger scale of the other two axes.
    const float across = along == 0 ? LargestOf(world.scale.y, world.scale.z)
        : along == 1                ? LargestOf(world.scale.x, world.scale.z)
                                    : LargestOf(world.scale.x, world.scale.y);
    const float radius = MyRadius * across;
    // Written as a negation so that a NaN radius is refused along with zero and negative ones.
    if (!(radius > 0.0f)) return false;
    // Height includes the caps: at scale 1, height 2 and radius 0.5 leave a half segment of 0.5. A
    // height below twice the radius gives 0, and the capsule is a sphere.
    const float halfSegment = std::max(std::fabs(MyHeight * world.scale[along]) * 0.5f - radius, 0.0f);
    const Vector3 centre = world.ToWorld(Center());
    if (!MayHit(ray, maxDistance, centre, halfSegment + radius)) return false;
    const Vector3 up = world.rotation * axis;
    const Vector3 a = centre - up * halfSegment, b = centre + up * halfSegment;

    // The origin inside: nearer than the radius to the segment.
    const Vector3 ab = b - a;
    const float abab = Vector3::Dot(ab, ab);
    const Vector3 ao = ray.origin - a;
    // The nearest point of the segment as a fraction from `a` to `b`; a segment of no length uses
    // `a` and avoids dividing by zero.
    const float along0 = abab > 0.0f ? Mathf::Clamp01(Vector3::Dot(ao, ab) / abab) : 0.0f;
    if ((ray.origin - (a + ab * along0)).SqrMagnitude() < radius * radius) return false;

    bool hit = false;
    float best = maxDistance;
    // The side: the infinite cylinder, where its hit lies between the ends.
    const float abd = Vector3::Dot(ab, ray.direction), abao = Vector3::Dot(ab, ao);
    const float qa = abab - abd * abd;
    // `qa` nears zero when the ray runs along the axis. Such a ray can only enter through a cap,
    // so the side is skipped.
    if (abab > 0.0f && qa > 1e-12f * abab) {
        const float qb = abab * Vector3::Dot(ray.direction, ao) - abao * abd;
        const float qc = abab * Vector3::Dot(ao, ao) - abao * abao - radius * radius * abab;
        const float h = qb * qb - qa * qc;
        if (h >= 0.0f) {
            // The smaller root is where the ray enters the cylinder. `qb` is half the usual linear
            // term, so the formula has no factors of 2 or 4.
            const float t = (-qb - std::sqrt(h)) / qa;
            // The place along the segment times its squared length: 0 at `a`, `abab` at `b`. Hits
            // outside that range belong to the caps.
            const float y = abao + t * abd;
            if (t >= 0.0f && t <= best && y > 0.0f && y < abab) {
                hit = true;
                best = t;
                normal = (ray.GetPoint(t) - (a + ab * (y / abab))).Normalized();
            }
        }
    }
    // The caps.
    for (const Vector3& end : {a, b}) {
        float t = 0.0f;
        Vector3 n;
        // Whole spheres are tested, but their inner halves lie within the capsule, so keeping the
        // smallest distance picks the outer surface. On a tie the earlier hit keeps its normal.
        if (IntersectSphere(ray, end, radius, best, t, n) && (!hit || t < best)) {
            hit = true;
            best = t;
            normal = n;
        }
    }
    if (hit) distance = best;
    return hit;
}

} // namespace Platform
