/*
 * Gives the five readings of a swipe fixed 32-bit values and a text name each, so a new value
 * belongs in both lists.
 */
#pragma once

#include <cstdint>

#include "Platform/Scene/FieldKinds.h"

// What a swipe on the board reads as.
enum class SwipeDirections : std::int32_t { None = 0, Up = 1, Down = 2, Left = 3, Right = 4 };

PLATFORM_ENUM_NAMES(SwipeDirections,
                    {{"None", SwipeDirections::None},
                     {"Up", SwipeDirections::Up},
                     {"Down", SwipeDirections::Down},
                     {"Left", SwipeDirections::Left},
                     {"Right", SwipeDirections::Right}})
