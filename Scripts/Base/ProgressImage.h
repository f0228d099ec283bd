#pragma once

#include <memory>
#include <string>

#include "Platform/Scene/FieldKinds.h"
#include "Platform/UI/Sprite.h"

// A named picture of a level scene.
struct ProgressImage {
    std::string Name;
    std::shared_ptr<Platform::Sprite> Image;
};

PLATFORM_ROW_FIELDS(ProgressImage) {
    row.Field("Name", &ProgressImage::Name);
    row.Field("Image", &ProgressImage::Image);
}
