#pragma once

#include "Platform/Scene/FieldKinds.h"

// How a level covers and uncovers the screen: one layer fading its opacity,
// or an upper and a lower curtain sliding vertically.
enum class FadeTypes { Fade = 0, Curtain_HalfCenter = 1, Curtain_HalfEdge = 2, Curtain_Full = 3 };

PLATFORM_ENUM_NAMES(FadeTypes,
                    {{"Fade", FadeTypes::Fade},
                     {"Curtain_HalfCenter", FadeTypes::Curtain_HalfCenter},
                     {"Curtain_HalfEdge", FadeTypes::Curtain_HalfEdge},
                     {"Curtain_Full", FadeTypes::Curtain_Full}})
