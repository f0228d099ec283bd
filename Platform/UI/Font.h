#pragma once

#include <string>
#include <string_view>

#include "Platform/Core/Math.h"

struct _TTF_Font;

namespace Platform {

// The one typeface of the UI (DejaVu Sans from the system's font package),
// shared by the headless and the desktop backend so that text measures the
// same in both. Sizes are in canvas units; one unit is one pixel at scale 1.
class Font {
public:
    static const std::string& Path();

    // Width of the widest line and height of all lines ("\n" breaks a line).
    // An empty text measures (0, one line's height).
    static Vector2 Measure(std::string_view utf8, float fontSize);
    static float LineHeight(float fontSize);

    // The opened face for drawing, owned here. IOError when the font file
    // cannot be opened.
    static _TTF_Font* Face(float fontSize);
};

} // namespace Platform
