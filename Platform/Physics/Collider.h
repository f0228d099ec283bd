#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Physics/Ray.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ComponentList.h"

namespace Platform {

// A shape on its object that ray casts can hit. It stands where its object's
// world transform puts it now (position, rotation and scale), offset by
// Center in the object's own space. Only colliders that are enabled, on
// objects active in the hierarchy, are hit. A ray that starts inside a
// collider does not hit that collider.
//
// The engine keeps every live collider in one list (All): a collider joins it
// when it is created and leaves it when its removal takes effect, so a ray
// cast looks only at colliders, never at the scene's other objects.
class Collider : public Component {
    PLATFORM_ABSTRACT_COMPONENT(Collider, Component)
public:
    Vector3 Center() const { return MyCenter; }
    void SetCenter(Vector3 center) { MyCenter = center; }

    // Where the ray enters this shape within maxDistance: the distance along
    // it and the surface normal there. False when it misses, the entry lies
    // beyond maxDistance or behind the origin, or the origin is inside.
    virtual bool Intersect(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const = 0;

    // Every live collider, in the order they were made.
    static const ComponentList<Collider>& All();

    void OnCreate() override;
    void OnRemove() override;

protected:
    // The world placement of the object, read once per cast of this collider.
    struct Placement {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
        // A point of the object's own space in the world.
        Vector3 ToWorld(Vector3 local) const { return position + rotation * Vector3::Scale(scale, local); }
    };
    Placement WorldPlacement() const;

    // Whether the ray, within maxDistance, comes near enough a ball around the
    // shape to hit it at all: the cheap test that turns most colliders away.
    static bool MayHit(const Ray& ray, float maxDistance, Vector3 centre, float boundingRadius);
    // The shared shapes, in world space.
    static bool IntersectSphere(const Ray& ray, Vector3 centre, float radius, float maxDistance, float& distance,
                                Vector3& normal);
    static float LargestOf(float a, float b, float c = 0.0f);

private:
    Vector3 MyCenter;
    ListMembership<Collider> MyMembership;
};

} // namespace Platform
