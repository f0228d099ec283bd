/*
 * Gathers shapes into one vertex and index list and sends it to SDL when the texture or blending
 * changes, or when Flush is called. The destructor draws nothing, so the caller must end with
 * Flush. A texture must stay alive until then, as just its pointer is kept.
 */
#include "Platform/Sdl/GeometryBatch.h"

#include <SDL.h>

#include <cmath>

namespace Platform::Sdl {

GeometryBatch::GeometryBatch(SDL_Renderer* renderer) : MyRenderer(renderer) {}

// Defined here because destroying the vertex vector needs the full SDL_Vertex, which the header
// just declares.
GeometryBatch::~GeometryBatch() = default;

void GeometryBatch::Quad(SDL_Texture* texture, bool opaqueTexture, const std::array<Vector2, 4>& corners,
                         const std::array<Vector2, 4>& uv, Color color) {
    for (const Vector2& c : corners)
        if (!std::isfinite(c.x) || !std::isfinite(c.y)) return;
    const Color32 c = Color32::From(color);
    if (c.a == 0) return;
    // A solid tint over an opaque texture, or over none, can skip blending.
    const bool blending = c.a < 255 || (texture && !opaqueTexture);
    if (texture != MyTexture || blending != MyBlending) {
        // What is gathered belongs to the old texture and blending, so it is drawn before they
        // change.
        Flush();
        MyTexture = texture;
        MyBlending = blending;
    }
    const int first = static_cast<int>(MyVertices.size());
    for (std::size_t i = 0; i < 4; ++i)
        MyVertices.push_back(SDL_Vertex{SDL_FPoint{corners[i].x, corners[i].y}, SDL_Color{c.r, c.g, c.b, c.a},
                                        SDL_FPoint{uv[i].x, uv[i].y}});
    // The software renderer draws two triangles as one rectangle, quickly and
    // exactly, when they are split along the diagonal it looks for: another
    // one for shapes of one colour than for textures.
    static constexpr int Plain[] = {0, 1, 2, 0, 2, 3};
    // Plain splits the quad between corners 0 and 2, this one between 1 and 3. For a second
    // textured quad in the batch, `first` is 4 and the indices are 5, 6, 7, 5, 7, 4.
    static constexpr int Textured[] = {1, 2, 3, 1, 3, 0};
    for (int i : texture ? Textured : Plain) MyIndices.push_back(first + i);
}

void GeometryBatch::Triangle(const std::array<Vector2, 3>& corners, const std::array<Color32, 3>& colors) {
    for (const Vector2& c : corners)
        if (!std::isfinite(c.x) || !std::isfinite(c.y)) return;
    // Colours are shaded between the corners, so one see-through corner makes the whole triangle
    // need blending.
    const bool blending = colors[0].a < 255 || colors[1].a < 255 || colors[2].a < 255;
    if (MyTexture || blending != MyBlending) {
        Flush();
        MyTexture = nullptr;
        MyBlending = blending;
    }
    const int first = static_cast<int>(MyVertices.size());
    for (std::size_t i = 0; i < 3; ++i) {
        const Color32 c = colors[i];
        MyVertices.push_back(
            SDL_Vertex{SDL_FPoint{corners[i].x, corners[i].y}, SDL_Color{c.r, c.g, c.b, c.a}, SDL_FPoint{0, 0}});
        MyIndices.push_back(first + static_cast<int>(i));
    }
}

void GeometryBatch::Flush() {
    if (!MyIndices.empty()) {
        const SDL_BlendMode mode = MyBlending ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
        // SDL_RenderGeometry takes its blending from the texture when there is one, and otherwise
        // from the renderer's draw mode.
        if (MyTexture)
            SDL_SetTextureBlendMode(MyTexture, mode);
        else
            SDL_SetRenderDrawBlendMode(MyRenderer, mode);
        SDL_RenderGeometry(MyRenderer, MyTexture, MyVertices.data(), static_cast<int>(MyVertices.size()),
                           MyIndices.data(), static_cast<int>(MyIndices.size()));
    }
    // The texture and blending are kept, so the next shape of the same kind starts a new batch
    // without another flush.
    MyVertices.clear();
    MyIndices.clear();
}

} // namespace Platform::Sdl
