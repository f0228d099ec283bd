#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Scene/Component.h"

namespace Platform {

// A highlight drawn around the meshes of its object and of the objects below
// it (see MeshRenderer::FindOutline): a band of Width screen pixels in its
// colour, shown while the component is enabled.
class Outline : public Component {
    PLATFORM_COMPONENT(Outline, Component)
public:
    Color GetColor() const { return MyColor; }
    void SetColor(Color color) { MyColor = color; }
    // 0 or more pixels; a negative width is taken as 0.
    float Width() const { return MyWidth > 0.0f ? MyWidth : 0.0f; }
    void SetWidth(float width) { MyWidth = width > 0.0f ? width : 0.0f; }

private:
    Color MyColor = Color::white();
    float MyWidth = 4.0f;
};

} // namespace Platform
