#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ComponentList.h"

namespace Platform {

// A directional light: it shines along its object's forward axis, everywhere
// alike, in its colour at its intensity. The drawing shades the meshes by the
// main light (Main).
class Light : public Component {
    PLATFORM_COMPONENT(Light, Component)
public:
    Color GetColor() const { return MyColor; }
    void SetColor(Color color) { MyColor = color; }
    // 0 or more; a negative intensity is taken as 0.
    float Intensity() const { return MyIntensity; }
    void SetIntensity(float intensity) { MyIntensity = intensity > 0.0f ? intensity : 0.0f; }

    // The way the light travels, in the world (length 1).
    Vector3 Direction() const;

    // The first enabled light on an object active in the hierarchy, in the
    // order lights were made; none without one.
    static Light* Main();

    void OnCreate() override;
    void OnRemove() override;

private:
    Color MyColor = Color::white();
    float MyIntensity = 1.0f;
    ListMembership<Light> MyMembership;
};

} // namespace Platform
