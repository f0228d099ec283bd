#pragma once

#include "Platform/Physics/Collider.h"
#include "Platform/Scene/FieldKinds.h"

namespace Platform {

// The object axis a capsule stands along.
enum class CapsuleDirection { X, Y, Z };

// A capsule of Height end to end (caps included) and Radius around Center,
// along one axis of the object. The height grows with the object's scale on
// that axis, the radius with the larger scale of the other two; a height
// below twice the radius makes a ball.
class CapsuleCollider : public Collider {
    PLATFORM_COMPONENT(CapsuleCollider, Collider)
public:
    float Radius() const { return MyRadius; }
    void SetRadius(float radius) { MyRadius = radius; }
    float Height() const { return MyHeight; }
    void SetHeight(float height) { MyHeight = height; }
    CapsuleDirection Direction() const { return MyDirection; }
    void SetDirection(CapsuleDirection direction) { MyDirection = direction; }

    bool Intersect(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const override;

private:
    float MyRadius = 0.5f;
    float MyHeight = 2.0f;
    CapsuleDirection MyDirection = CapsuleDirection::Y;
};

PLATFORM_ENUM_NAMES(CapsuleDirection,
                    {{"X", CapsuleDirection::X}, {"Y", CapsuleDirection::Y}, {"Z", CapsuleDirection::Z}})

} // namespace Platform
