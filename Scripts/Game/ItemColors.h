#pragma once

#include <cstdint>

#include "Platform/Scene/FieldKinds.h"

// The colour of stickmen, pipes and hole queues. "Turquise" is the name the
// level scenes store.
enum class ItemColors : std::int32_t { Green = 0, Orange = 1, Blue = 2, Yellow = 3, Turquise = 4, Purple = 5, Red = 6 };

PLATFORM_ENUM_NAMES(ItemColors,
                    {{"Green", ItemColors::Green},
                     {"Orange", ItemColors::Orange},
                     {"Blue", ItemColors::Blue},
                     {"Yellow", ItemColors::Yellow},
                     {"Turquise", ItemColors::Turquise},
                     {"Purple", ItemColors::Purple},
                     {"Red", ItemColors::Red}})
