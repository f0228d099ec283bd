#pragma once

#include <optional>

#include "Platform/Core/Math.h"
#include "Platform/Sdl/GeometryBatch.h"

struct SDL_Renderer;

namespace Platform {
class Graphic;
class Image;
class Text;
} // namespace Platform

namespace Platform::Sdl {

class TextTextures;
class TextureCache;

// Draws the UI canvases over the world: every drawn graphic back to front,
// by the canvases' sorting order, then scene and hierarchy order. Images
// show their sprite's rectangle of its texture (or their colour alone),
// only the filled part of a filled image, with the object's whole world
// transform (rotation and scale, also a scale of 0); text labels show each
// line in the UI's face where the label's layout put it. A graphic on a
// button's object takes the button's tint; one below a RectMask is cut to
// the mask's rectangle.
class UiRenderer {
public:
    UiRenderer(SDL_Renderer* renderer, TextureCache& textures, TextTextures& texts);

    // Into the renderer's current target, which shows the whole screen of
    // that many pixels.
    void Draw(Vector2Int screen);

private:
    void DrawImage(const Image& image, Color tint);
    void DrawText(const Text& text, Color tint);
    // A corner in the graphic's local rectangle space, as target pixels.
    Vector2 ToTarget(const Graphic& graphic, Vector2 local) const;
    // What follows is drawn only inside `clip` (screen pixels), or anywhere.
    void ClipTo(const std::optional<Rect>& clip);

    SDL_Renderer* MyRenderer;
    std::optional<Rect> MyClip;
    TextureCache& MyTextures;
    TextTextures& MyTexts;
    GeometryBatch MyBatch;
    float MyScreenHeight = 0;
};

} // namespace Platform::Sdl
