#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Platform/Core/Math.h"

namespace Platform {

// The one typeface of the UI, as the installed TextMeasurer measures it; the
// headless and the desktop backend install the same one, so that text
// measures the same in both. Sizes are in canvas units; one unit is one pixel
// at scale 1. Error when no measurer is installed.
class Font {
public:
    // Width of the widest line and height of all lines ("\n" breaks a line).
    // An empty text measures (0, one line's height); a size that shows
    // nothing measures (0, 0).
    static Vector2 Measure(std::string_view utf8, float fontSize);
    static float LineHeight(float fontSize);

    // The lines of a text broken to fit maxWidth: at "\n", and at the spaces
    // where a line would grow wider (the space at a break is dropped). A word
    // wider than maxWidth alone is broken between its characters, at least
    // one to a line. An empty text is one empty line.
    static std::vector<std::string> Wrap(std::string_view utf8, float fontSize, float maxWidth);

    // The whole pixel size a font size is drawn at; 0 for one that shows nothing.
    static int PixelSize(float fontSize);
};

} // namespace Platform
