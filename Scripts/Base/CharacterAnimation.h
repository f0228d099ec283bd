#pragma once

#include <string>

#include "Platform/Scene/FieldKinds.h"
#include "Scripts/Base/CharacterAnimations.h"

// One row of a character's animation table: the animator state a logical
// animation plays, at what speed, and how long the cross-fade to it takes.
struct CharacterAnimation {
    CharacterAnimations Animation = CharacterAnimations::None;
    std::string Name;
    float BaseSpeed = 1.0f;
    // Seconds of the animator's clock, not a share of the state's length.
    float CrossFadeDuration = 0.0f;
};

PLATFORM_ROW_FIELDS(CharacterAnimation) {
    row.Field("Animation", &CharacterAnimation::Animation);
    row.Field("Name", &CharacterAnimation::Name);
    row.Field("BaseSpeed", &CharacterAnimation::BaseSpeed);
    row.Field("CrossFadeDuration", &CharacterAnimation::CrossFadeDuration);
}
