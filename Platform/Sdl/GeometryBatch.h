#pragma once

#include <array>
#include <vector>

#include "Platform/Core/Math.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace Platform::Sdl {

// Triangles gathered for SDL_RenderGeometry, drawn in one call per run of the
// same texture and blending, in the order they were given. Positions are
// target pixels (top-left origin, y down). What is opaque is drawn without
// blending, which the software renderer does many times faster.
class GeometryBatch {
public:
    // Texture coordinates of a whole texture for a quad's corners.
    static constexpr std::array<Vector2, 4> WholeTexture{Vector2{0, 1}, Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}};

    explicit GeometryBatch(SDL_Renderer* renderer);
    ~GeometryBatch();
    GeometryBatch(const GeometryBatch&) = delete;
    GeometryBatch& operator=(const GeometryBatch&) = delete;

    // Four corners in order around the quad (for an upright one: bottom-left,
    // top-left, top-right, bottom-right), each with its texture
    // coordinate (0..1, top-left origin), tinted by `color`; a texture of none
    // draws the colour alone. `opaqueTexture`: the texture has no pixel that
    // lets anything through. A quad with a corner that is not a finite
    // number draws nothing.
    void Quad(SDL_Texture* texture, bool opaqueTexture, const std::array<Vector2, 4>& corners,
              const std::array<Vector2, 4>& uv, Color color);
    // A triangle of shades of colour, one for each corner.
    void Triangle(const std::array<Vector2, 3>& corners, const std::array<Color32, 3>& colors);
    // Draws what was gathered.
    void Flush();

private:
    SDL_Renderer* MyRenderer;
    SDL_Texture* MyTexture = nullptr;
    bool MyBlending = false;
    std::vector<SDL_Vertex> MyVertices;
    std::vector<int> MyIndices;
};

} // namespace Platform::Sdl
