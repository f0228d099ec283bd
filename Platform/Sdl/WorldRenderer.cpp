#include "Platform/Sdl/WorldRenderer.h"

namespace Platform::Sdl {

WorldRenderer::WorldRenderer(SDL_Renderer* renderer) : MyRenderer(renderer) {}

Color WorldRenderer::Background() const { return DefaultBackground; }

void WorldRenderer::Draw(Vector2Int) {}

} // namespace Platform::Sdl
