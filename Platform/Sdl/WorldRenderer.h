#pragma once

#include <array>
#include <utility>
#include <vector>

#include "Platform/Core/Math.h"
#include "Platform/Render/CameraView.h"
#include "Platform/Sdl/Affine.h"
#include "Platform/Sdl/GeometryBatch.h"

struct SDL_Renderer;

namespace Platform {
class Light;
class Mesh;
class MeshRenderer;
class Outline;
class WorldGraphic;
} // namespace Platform

namespace Platform::Sdl {

class TextTextures;
class TextureCache;

// The 3D world as the main camera sees it, drawn before the UI: the screen
// in the camera's background colour, then every drawn mesh renderer's
// triangles that face the camera, back to front by each triangle's farthest
// point (so that a stickman stands on its tile, not behind it), coloured by
// its material and shaded per corner by the main light; outlines as a band
// of their width around the meshes they cover; then the world labels and
// pictures over the meshes, back to front. A stick figure is posed for its
// animator (see StickFigurePose). The projection is the camera's own, with
// the game screen's aspect, so a tap meets what is drawn under it.
class WorldRenderer {
public:
    // The screen's colour without a main camera.
    static constexpr Color DefaultBackground{0.19f, 0.30f, 0.47f, 1.0f};
    // The share of a mesh's colour that shows where the light does not reach.
    static constexpr float Ambient = 0.35f;

    WorldRenderer(SDL_Renderer* renderer, TextureCache& textures, TextTextures& texts);

    // What the screen is cleared to before the world is drawn.
    Color Background() const;
    // Into the renderer's current target, which shows the whole screen of
    // that many pixels.
    void Draw(Vector2Int screen);

private:
    struct Triangle {
        std::array<Vector2, 3> corners; // target pixels
        std::array<Color32, 3> colors;
        float depth; // of its farthest corner, for the order
    };
    // A mesh vertex placed in the world, lit and projected.
    struct Corner {
        Vector3 world;
        Color color;
        Vector3 target; // target pixels and the depth
    };
    struct Flat {
        Vector2 at; // target pixels
        Color color;
    };
    // A face cut by the near plane and the guard band: at most ten corners.
    struct Polygon {
        std::array<Flat, 10> corners;
        std::size_t count = 0;
    };
    // The front faces an outline goes around, and the farthest of them.
    struct OutlineGroup {
        std::vector<std::array<Vector2, 3>> faces;
        float depth = 0;
    };
    // The camera's projection, taken once a frame.
    struct Projection {
        Vector3 position, right, up, forward;
        float scaleX = 0, scaleY = 0; // pixels per unit of x or y over depth
        float nearClip = 0, farClip = 0;
        Vector2 screen;
    };
    // The main light as the shading uses it; none: colours as they are.
    struct Lighting {
        bool lit = false;
        Vector3 towards; // from a surface to the light
        Color strength; // the light's colour times its intensity and the share beyond ambient
    };

    void AddRenderer(const MeshRenderer& renderer);
    void AddMesh(const Mesh& mesh, const Affine& placing, Color material, OutlineGroup* outline);
    void AddTriangle(const std::array<Vector2, 3>& corners, const std::array<Color32, 3>& colors, float depth,
                     OutlineGroup* outline);
    // A face that reaches the near plane or far off the screen: cut, then added.
    void AddCutFace(const std::array<const Corner*, 3>& corners, OutlineGroup* outline);
    void CutToGuardBand(Polygon& polygon) const;
    void AddOutline(const Outline& outline, const OutlineGroup& group);
    void DrawGraphic(const WorldGraphic& graphic);
    void Quad(const std::array<Vector3, 4>& corners, SDL_Texture* texture, bool opaque,
              const std::array<Vector2, 4>& uv, Color color);
    Color Lit(Color material, Vector3 normal) const;
    Vector3 Project(Vector3 world) const; // target pixels, and the depth

    TextureCache& MyTextures;
    TextTextures& MyTexts;
    GeometryBatch MyBatch;
    CameraView MyView;
    Projection MyProjection;
    Lighting MyLighting;
    std::vector<Triangle> MyTriangles;
    std::vector<Corner> MyCorners;
    std::vector<Affine> MyParts;
    // In the order first met, so that a frame draws the same every time.
    std::vector<std::pair<const Outline*, OutlineGroup>> MyOutlines;
};

} // namespace Platform::Sdl
