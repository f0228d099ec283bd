#pragma once

#include "Platform/Physics/Collider.h"

namespace Platform {

// A box of Size around Center, in the object's own space: it turns and
// stretches with the object.
class BoxCollider : public Collider {
    PLATFORM_COMPONENT(BoxCollider, Collider)
public:
    Vector3 Size() const { return MySize; }
    void SetSize(Vector3 size) { MySize = size; }

    bool Intersect(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const override;

private:
    Vector3 MySize = Vector3::one();
};

} // namespace Platform
