/*
 * Finds the nearest hit by asking each active collider in turn, passing the best distance so far
 * as the limit, so that later colliders can only answer with something as near or nearer.
 */
#include "Platform/Physics/Physics.h"

#include "Platform/Physics/Collider.h"
#include "Platform/Scene/SceneObject.h"

namespace Platform {

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance) {
    // The negated comparison refuses NaN too. A squared direction length is about 1 or exactly 0,
    // so 0.5 parts the two.
    if (!(maxDistance >= 0.0f) || ray.direction.SqrMagnitude() < 0.5f) return std::nullopt;
    Collider* nearest = nullptr;
    float best = maxDistance;
    Vector3 bestNormal;
    Collider::All().ForEach([&](Collider& collider) {
        if (!collider.IsActiveAndEnabled()) return;
        float distance = 0.0f;
        Vector3 normal;
        // On a tie the collider made first stays.
        if (collider.Intersect(ray, best, distance, normal) && (!nearest || distance < best)) {
            nearest = &collider;
            best = distance;
            bestNormal = normal;
        }
    });
    if (!nearest) return std::nullopt;
    RaycastHit hit;
    hit.collider = Ref<Collider>(nearest);
    hit.object = Ref<SceneObject>(&nearest->GetSceneObject());
    hit.point = ray.GetPoint(best);
    hit.normal = bestNormal;
    hit.distance = best;
    return hit;
}

std::size_t Physics::ColliderCount() { return Collider::All().Count(); }

} // namespace Platform
