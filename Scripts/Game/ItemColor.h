#pragma once

#include <memory>

#include "Platform/Render/Material.h"
#include "Platform/Scene/FieldKinds.h"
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
