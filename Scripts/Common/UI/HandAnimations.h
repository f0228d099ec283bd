/*
 * Defines the hand gestures and pairs each value with its name as text; a new gesture has to be
 * entered in both lists.
 */
#pragma once

#include "Platform/Scene/FieldKinds.h"

// The gesture the level-start screen's hand shows.
enum class HandAnimations { Horizontal = 0, Loop = 1, Tap = 2, Slide = 3, PointItem = 4 };

PLATFORM_ENUM_NAMES(HandAnimations,
                    {{"Horizontal", HandAnimations::Horizontal},
                     {"Loop", HandAnimations::Loop},
                     {"Tap", HandAnimations::Tap},
                     {"Slide", HandAnimations::Slide},
                     {"PointItem", HandAnimations::PointItem}})
