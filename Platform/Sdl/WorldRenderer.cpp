#include "Platform/Sdl/WorldRenderer.h"

namespace Platform::Sdl {

WorldRenderer::WorldRenderer(SDL_Renderer* renderer) : MyBatch(renderer) {}

Color WorldRenderer::Background() const { return DefaultBackground; }

void WorldRenderer::Draw(Vector2Int) {
    // The world's triangles, back to front, go through the batch.
    MyBatch.Flush();
}

} // namespace Platform::Sdl
