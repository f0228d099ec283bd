#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Sdl/TextTextures.h"
#include "Platform/Sdl/TextureCache.h"
#include "Platform/Sdl/UiRenderer.h"
#include "Platform/Sdl/WorldRenderer.h"

struct SDL_Renderer;

namespace Platform::Sdl {

class TtfTextMeasurer;

// One frame of the game's screen: the background, the world through the
// main camera, then the UI canvases. It keeps what the renderer needs from
// frame to frame (textures, text lines) for one SDL renderer.
class FrameRenderer {
public:
    FrameRenderer(SDL_Renderer* renderer, TtfTextMeasurer& fonts);

    // Into the renderer's current target, which shows the whole screen of
    // that many pixels.
    void Draw(Vector2Int screen);

    const TextureCache& Textures() const { return MyTextures; }
    const TextTextures& Texts() const { return MyTexts; }

private:
    SDL_Renderer* MyRenderer;
    TextureCache MyTextures;
    TextTextures MyTexts;
    WorldRenderer MyWorld;
    UiRenderer MyUi;
};

} // namespace Platform::Sdl
