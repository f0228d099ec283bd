#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Scene/FieldKinds.h"
#include "Platform/UI/Sprite.h"

// Which level's completion unlocks a power-up, and how the unlocked screen
// shows it.
struct PowerUpInfo {
    // Completing this level shows the unlocked screen.
    std::int32_t LevelNo = 0;
    // The sentence key of the description.
    std::string DescriptionKey;
    std::shared_ptr<Platform::Sprite> Image;
};

PLATFORM_ROW_FIELDS(PowerUpInfo) {
    row.Field("LevelNo", &PowerUpInfo::LevelNo);
    row.Field("DescriptionKey", &PowerUpInfo::DescriptionKey);
    row.Field("Image", &PowerUpInfo::Image);
}
