/*
 * Draws a frame from back to front, so the UI covers the world, and tidies the texture and text
 * caches once both have drawn.
 */
#include "Platform/Sdl/FrameRenderer.h"

#include <SDL.h>

namespace Platform::Sdl {

// The caches are passed to both renderers, so they must stay declared before them.
FrameRenderer::FrameRenderer(SDL_Renderer* renderer, TtfTextMeasurer& fonts)
    : MyRenderer(renderer),
      MyTextures(renderer),
      MyTexts(renderer, fonts),
      MyWorld(renderer, MyTextures, MyTexts),
      MyUi(renderer, MyTextures, MyTexts) {}

void FrameRenderer::Draw(Vector2Int screen) {
    const Color32 background = Color32::From(MyWorld.Background());
    SDL_SetRenderDrawBlendMode(MyRenderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(MyRenderer, background.r, background.g, background.b, 255);
    SDL_RenderClear(MyRenderer);
    MyWorld.Draw(screen);
    MyUi.Draw(screen);
    MyTextures.Sweep();
    MyTexts.EndFrame();
}

} // namespace Platform::Sdl
