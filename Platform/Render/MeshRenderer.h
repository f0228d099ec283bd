#pragma once

#include <memory>

#include "Platform/Render/Material.h"
#include "Platform/Render/Mesh.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ComponentList.h"

namespace Platform {

class Outline;

// Shows a primitive mesh at its object's world transform in its material's
// colour, shaded by the main light. It is drawn while it is enabled and its
// object is active in the hierarchy.
class MeshRenderer : public Component {
    PLATFORM_COMPONENT(MeshRenderer, Component)
public:
    PrimitiveType GetMesh() const { return MyMesh; }
    void SetMesh(PrimitiveType mesh) { MyMesh = mesh; }
    const Mesh& MeshData() const { return Mesh::Primitive(MyMesh); }

    // The shared material; none shows Material::Default(). Setting one is
    // how a renderer is recoloured.
    const std::shared_ptr<Material>& GetMaterial() const { return MyMaterial; }
    void SetMaterial(std::shared_ptr<Material> material) { MyMaterial = std::move(material); }
    const Material& DrawnMaterial() const { return MyMaterial ? *MyMaterial : Material::Default(); }

    // The enabled outline that covers this renderer: the nearest Outline on
    // its object or above it; none without one.
    Outline* FindOutline() const;

    // Every live renderer, in the order they were made; the drawing walks it.
    static const ComponentList<MeshRenderer>& All();

    void OnCreate() override;
    void OnRemove() override;

private:
    PrimitiveType MyMesh = PrimitiveType::Cube;
    std::shared_ptr<Material> MyMaterial;
    ListMembership<MeshRenderer> MyMembership;
};

} // namespace Platform
