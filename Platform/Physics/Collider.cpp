#include "Platform/Physics/Collider.h"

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
    return std::fmax(std::fabs(a), std::fmax(std::fabs(b), std::fabs(c)));
}

bool Collider::IntersectSphere(const Ray& ray, Vector3 centre, float radius, float maxDistance, float& distance,
                               Vector3& normal) {
    if (!(radius > 0.0f)) return false;
    const Vector3 fromCentre = ray.origin - centre;
    const float c = Vector3::Dot(fromCentre, fromCentre) - radius * radius;
    if (c < 0.0f) return false; // starts inside
    const float b = Vector3::Dot(fromCentre, ray.direction);
    if (b > 0.0f) return false; // points away
    const float discriminant = b * b - c;
    if (discriminant < 0.0f) return false;
    const float t = std::fmax(-b - std::sqrt(discriminant), 0.0f);
    if (t > maxDistance) return false;
    distance = t;
    normal = (ray.GetPoint(t) - centre).Normalized();
    return true;
}

} // namespace Platform
