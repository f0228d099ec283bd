#pragma once

#include "Platform/Physics/Collider.h"

namespace Platform {

// A ball of Radius around Center. It stays round under any scale: the
// radius grows with the largest of the object's world scale factors.
class SphereCollider : public Collider {
    PLATFORM_COMPONENT(SphereCollider, Collider)
public:
    float Radius() const { return MyRadius; }
    void SetRadius(float radius) { MyRadius = radius; }

    bool Intersect(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const override;

private:
    float MyRadius = 0.5f;
};

} // namespace Platform
