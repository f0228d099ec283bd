/*
 * Gives the concrete shapes what they share: membership of the live list, the object's world
 * placement, and ray tests in world space. The ray tests take the direction to be of length 1, so
 * that a dot product with it is a distance along the ray.
 */
#include "Platform/Physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "Platform/Scene/ComponentRegistration.h"
#include "Platform/Scene/Transform.h"

namespace Platform {

PLATFORM_REGISTER_ABSTRACT_COMPONENT(Collider) { type.Field("Center", &Collider::MyCenter); }

const ComponentList<Collider>& Collider::All() { return ComponentList<Collider>::Instance(); }

void Collider::OnCreate() { MyMembership.Join(*this); }

void Collider::OnRemove() { MyMembership.Leave(); }

Collider::Placement Collider::WorldPlacement() const {
    const Transform& t = GetTransform();
    return {t.Position(), t.Rotation(), t.LossyScale()};
}

float Collider::LargestOf(float a, float b, float c) {
    return std::max(std::fabs(a), std::max(std::fabs(b), std::fabs(c)));
}

bool Collider::MayHit(const Ray& ray, float maxDistance, Vector3 centre, float boundingRadius) {
    const Vector3 toCentre = centre - ray.origin;
    const float along = Vector3::Dot(toCentre, ray.direction);
    if (along < -boundingRadius || along > maxDistance + boundingRadius) return false;
    // By Pythagoras this is the squared distance from the centre to the ray's line. A centre 5
    // ahead and 3 aside gives 34 - 25 = 9, so a radius of 3 just passes.
    return toCentre.SqrMagnitude() - along * along <= boundingRadius * boundingRadius;
}

bool Collider::IntersectSphere(const Ray& ray, Vector3 centre, float radius, float maxDistance, float& distance,
                               Vector3& normal) {
    if (!(radius > 0.0f)) return false;
    const Vector3 fromCentre = ray.origin - centre;
    const float c = Vector3::Dot(fromCentre, fromCentre) - radius * radius;
    if (c < 0.0f) return false; // starts inside
    const float b = Vector3::Dot(fromCentre, ray.direction);
    if (b > 0.0f) return false; // points away
    // The roots of t² + 2bt + c are where the line crosses the surface, and the smaller is the
    // entry. From 5 away with radius 1, b = -5 and c = 24, which leaves 1 and t = 4.
    const float discriminant = b * b - c;
    if (discriminant < 0.0f) return false;
    const float t = std::max(-b - std::sqrt(discriminant), 0.0f);
    if (t > maxDistance) return false;
    distance = t;
    normal = (ray.GetPoint(t) - centre).Normalized();
    return true;
}

} // namespace Platform
