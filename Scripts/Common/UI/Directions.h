#pragma once

#include <cstdint>

#include "Platform/Scene/FieldKinds.h"

// Eight directions on the board in degrees clockwise from Up (+z): a hole's
// exit and the level-start screen's slide hint.
enum class Directions : std::int32_t {
    Up = 0,
    UpRight = 45,
    Right = 90,
    DownRight = 135,
    Down = 180,
    DownLeft = 225,
    Left = 270,
    UpLeft = 315
};

PLATFORM_ENUM_NAMES(Directions,
                    {{"Up", Directions::Up},
                     {"UpRight", Directions::UpRight},
                     {"Right", Directions::Right},
                     {"DownRight", Directions::DownRight},
                     {"Down", Directions::Down},
                     {"DownLeft", Directions::DownLeft},
                     {"Left", Directions::Left},
                     {"UpLeft", Directions::UpLeft}})
