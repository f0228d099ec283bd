/*
 * Registers the renderer's scene fields, finds the outline that applies to it and keeps it in the
 * list the drawing walks.
 */
#include "Platform/Render/MeshRenderer.h"

#include "Platform/Render/Outline.h"
#include "Platform/Scene/ComponentRegistration.h"
#include "Platform/Scene/SceneObject.h"

namespace Platform {

PLATFORM_REGISTER_COMPONENT(MeshRenderer) {
    type.Field("Mesh", &MeshRenderer::MyMesh);
    type.Field("Material", &MeshRenderer::MyMaterial);
}

// A disabled outline does not stop the search: with one on the object and an enabled one on its
// parent, the parent's is returned.
Outline* MeshRenderer::FindOutline() const {
    for (const SceneObject* o = &GetSceneObject(); o; o = o->Parent())
        if (Outline* outline = o->GetComponent<Outline>(); outline && outline->Enabled()) return outline;
    return nullptr;
}

const ComponentList<MeshRenderer>& MeshRenderer::All() { return ComponentList<MeshRenderer>::Instance(); }

void MeshRenderer::OnCreate() { MyMembership.Join(*this); }

void MeshRenderer::OnRemove() { MyMembership.Leave(); }

} // namespace Platform
