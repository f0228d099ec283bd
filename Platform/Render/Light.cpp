/*
 * Keeps lights in a live list from creation to removal, and picks the first active one as the main
 * light.
 */
#include "Platform/Render/Light.h"

#include "Platform/Scene/ComponentRegistration.h"
#include "Platform/Scene/Transform.h"

namespace Platform {

PLATFORM_REGISTER_COMPONENT(Light) {
    type.Field("Color", &Light::MyColor);
    type.Field("Intensity", &Light::MyIntensity);
}

Vector3 Light::Direction() const { return GetTransform().Forward().Normalized(); }

Light* Light::Main() {
    return ComponentList<Light>::Instance().FindFirst([](const Light& light) { return light.IsActiveAndEnabled(); });
}

void Light::OnCreate() {
    MyMembership.Join(*this);
    // The registered field is bound to the member itself, so a value set that way has not passed
    // SetIntensity's limit.
    if (MyIntensity < 0.0f) MyIntensity = 0.0f;
}

void Light::OnRemove() { MyMembership.Leave(); }

} // namespace Platform
