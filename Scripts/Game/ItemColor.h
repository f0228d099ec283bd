#pragma once

#include <memory>
#include <vector>

#include "Platform/Render/Material.h"
#include "Platform/Scene/FieldKinds.h"
#include "Platform/Scene/SceneObject.h"
#include "Scripts/Game/ItemColors.h"

// One row of a colour table: the material that shows a colour.
struct ItemColor {
    ItemColors Color = ItemColors::Green;
    std::shared_ptr<Platform::Material> Material;
};

PLATFORM_ROW_FIELDS(ItemColor) {
    row.Field("Color", &ItemColor::Color);
    row.Field("Material", &ItemColor::Material);
}

// Gives the object's renderer the material of the table's first row of the
// colour; false, and the material left as it is, when no row has it. A
// MissingReferenceError naming the object when it has no renderer.
bool ShowItemColor(const Platform::SceneObject& object, const std::vector<ItemColor>& table, ItemColors color);
