#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Sdl/GeometryBatch.h"

struct SDL_Renderer;

namespace Platform::Sdl {

// The 3D world as the main camera sees it, drawn before the UI. The engine
// has no world components yet (camera, meshes, light, animator); until it
// does, the world is empty and the screen shows the background colour.
class WorldRenderer {
public:
    // The screen's colour where nothing is drawn.
    static constexpr Color DefaultBackground{0.192f, 0.302f, 0.475f, 1.0f};

    explicit WorldRenderer(SDL_Renderer* renderer);

    // What the screen is cleared to before the world is drawn.
    Color Background() const;
    // Into the renderer's current target, which shows the whole screen of
    // that many pixels.
    void Draw(Vector2Int screen);

private:
    GeometryBatch MyBatch;
};

} // namespace Platform::Sdl
