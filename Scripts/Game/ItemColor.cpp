/*
 * Looks a colour up in a table and gives its material to the object's renderer. The renderer is
 * fetched only after a row matches, so a colour without a row returns false even for an object
 * that has no renderer.
 */
#include "Scripts/Game/ItemColor.h"

#include "Platform/Core/Errors.h"
#include "Platform/Render/MeshRenderer.h"
#include "Scripts/Base/ScenePlace.h"

bool ShowItemColor(const Platform::SceneObject& object, const std::vector<ItemColor>& table, ItemColors color) {
    for (const ItemColor& row : table) {
        if (row.Color != color) continue;
        Platform::MeshRenderer* renderer = object.GetComponent<Platform::MeshRenderer>();
        if (!renderer)
            throw Platform::MissingReferenceError(ScenePlace(object) + " has no MeshRenderer to show its colour");
        renderer->SetMaterial(row.Material);
        return true;
    }
    return false;
}
