#pragma once

#include "Platform/Core/Math.h"

namespace Platform::Sdl {

// Where the game's fixed screen stands in a window's drawing area: scaled to
// fit whole and centred, with bars on the two sides it does not fill. Output
// positions are the window's drawing pixels (top-left origin, y down); screen
// positions are the game's (bottom-left origin, y up).
class ScreenFit {
public:
    ScreenFit(Vector2Int screen, Vector2Int output);

    // The picture in output pixels: x and y of its top-left corner, its size,
    // all whole pixels. Zero size when the output has none.
    Rect Picture() const { return MyPicture; }
    // Output pixels per screen pixel along each axis.
    Vector2 Scale() const;
    bool InPicture(Vector2 output) const;
    // Any output position, also one in the bars or outside the window.
    Vector2 ToScreen(Vector2 output) const;

private:
    Vector2Int MyScreen;
    Rect MyPicture;
};

} // namespace Platform::Sdl
