/*
 * Maps window drawing pixels to the game's screen when the picture is scaled to fit and centred.
 */
#include "Platform/Sdl/ScreenFit.h"

#include <algorithm>
#include <cmath>

namespace Platform::Sdl {

ScreenFit::ScreenFit(Vector2Int screen, Vector2Int output) : MyScreen(screen) {
    if (screen.x <= 0 || screen.y <= 0 || output.x <= 0 || output.y <= 0) return;
    // The smaller ratio wins, so neither side overflows: a 1080 x 1920 screen in a 1000 x 960
    // output gives 0.5, a 540 x 960 picture and a left edge at 230.
    const double scale = std::min(static_cast<double>(output.x) / screen.x, static_cast<double>(output.y) / screen.y);
    // Whole pixels, so that the picture's edges stay sharp; never past the output.
    const double w = std::min<double>(output.x, std::round(screen.x * scale));
    const double h = std::min<double>(output.y, std::round(screen.y * scale));
    const double x = std::floor((output.x - w) / 2.0);
    const double y = std::floor((output.y - h) / 2.0);
    MyPicture = Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h));
}

// Taken from the rounded picture, so the two axes can differ slightly but the picture's edges map
// onto the screen's.
Vector2 ScreenFit::Scale() const {
    if (MyPicture.width <= 0 || MyPicture.height <= 0) return Vector2{};
    return Vector2{MyPicture.width / static_cast<float>(MyScreen.x), MyPicture.height / static_cast<float>(MyScreen.y)};
}

bool ScreenFit::InPicture(Vector2 output) const { return MyPicture.Contains(output); }

Vector2 ScreenFit::ToScreen(Vector2 output) const {
    const Vector2 scale = Scale();
    if (scale.x <= 0 || scale.y <= 0) return Vector2{};
    const float x = (output.x - MyPicture.x) / scale.x;
    // The y axis flips here: the picture's top edge gives MyScreen.y and its bottom edge 0.
    const float y = static_cast<float>(MyScreen.y) - (output.y - MyPicture.y) / scale.y;
    return Vector2{x, y};
}

} // namespace Platform::Sdl
