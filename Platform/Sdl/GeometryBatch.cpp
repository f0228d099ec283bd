#include "Platform/Sdl/GeometryBatch.h"

#include <SDL.h>

#include <cmath>

namespace Platform::Sdl {

GeometryBatch::GeometryBatch(SDL_Renderer* renderer) : MyRenderer(renderer) {}

GeometryBatch::~GeometryBatch() = default;

void GeometryBatch::Quad(SDL_Texture* texture, const std::array<Vector2, 4>& corners,
                         const std::array<Vector2, 4>& uv, Color color) {
    for (const Vector2& c : corners)
        if (!std::isfinite(c.x) || !std::isfinite(c.y)) return;
    const Color32 c = Color32::From(color);
    if (c.a == 0) return;
    if (texture != MyTexture) {
        Flush();
        MyTexture = texture;
    }
    const int first = static_cast<int>(MyVertices.size());
    for (std::size_t i = 0; i < 4; ++i)
        MyVertices.push_back(SDL_Vertex{SDL_FPoint{corners[i].x, corners[i].y}, SDL_Color{c.r, c.g, c.b, c.a},
                                        SDL_FPoint{uv[i].x, uv[i].y}});
    // From the second corner: the software renderer draws a quad split this
    // way as one rectangle when it is one, quickly and exactly.
    for (int i : {1, 2, 3, 1, 3, 0}) MyIndices.push_back(first + i);
}

void GeometryBatch::Flush() {
    if (!MyIndices.empty())
        SDL_RenderGeometry(MyRenderer, MyTexture, MyVertices.data(), static_cast<int>(MyVertices.size()),
                           MyIndices.data(), static_cast<int>(MyIndices.size()));
    MyVertices.clear();
    MyIndices.clear();
}

} // namespace Platform::Sdl
