#pragma once

#include <cstdint>

#include "Platform/Scene/FieldKinds.h"

// A ground tile is plain, or a colour wheel that recolours the stickmen crossing it.
enum class GroundType : std::int32_t { Default = 0, ColorWheel = 1 };

PLATFORM_ENUM_NAMES(GroundType, {{"Default", GroundType::Default}, {"ColorWheel", GroundType::ColorWheel}})
