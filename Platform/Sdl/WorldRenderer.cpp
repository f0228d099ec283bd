/*
 * Draws the 3D scene through a 2D renderer by sorting triangles instead of testing depth per
 * pixel. Draw stores the camera's projection and the light, then gathers lit, projected faces
 * through AddRenderer and AddMesh; AddCutFace trims those that cross the near plane or run far off
 * the screen. Outlines join once the faces they surround are known, and everything is sorted
 * farthest first and batched. World labels and pictures follow in a second sorted pass. The
 * helpers read the state Draw sets up, so they depend on it having run first.
 */
#include "Platform/Sdl/WorldRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Platform/Render/Animator.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/Light.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/Render/Outline.h"
#include "Platform/Render/StickFigure.h"
#include "Platform/Render/WorldLabel.h"
#include "Platform/Render/WorldPicture.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Sdl/StickFigurePose.h"
#include "Platform/Sdl/TextTextures.h"
#include "Platform/Sdl/TextureCache.h"
#include "Platform/UI/Font.h"

namespace Platform::Sdl {

namespace {

Vector2 Perpendicular(Vector2 v) { return Vector2{-v.y, v.x}; }

// The triangle grown by `width` on every side, its corners mitred (a sharp
// one no further than two widths out, so that slivers do not spike).
std::array<Vector2, 3> Grown(const std::array<Vector2, 3>& t, float width) {
    const Vector2 centre = (t[0] + t[1] + t[2]) / 3.0f;
    auto outward = [&](Vector2 a, Vector2 b) {
        Vector2 n = Perpendicular(b - a).Normalized();
        return Vector2::Dot(n, a - centre) < 0 ? -n : n;
    };
    std::array<Vector2, 3> grown = t;
    for (std::size_t i = 0; i < 3; ++i) {
        const Vector2 before = outward(t[(i + 2) % 3], t[i]);
        const Vector2 after = outward(t[i], t[(i + 1) % 3]);
        const Vector2 mitre = (before + after).Normalized();
        const float along = Vector2::Dot(mitre, before);
        // `along` is the cosine of half the angle between the edge normals; dividing by it keeps
        // both edges `width` away. A right-angled corner has 0.707 and moves 1.41 widths. At 0.5
        // both branches give two widths, so the limit sets in without a jump.
        const float length = along > 0.5f ? width / along : 2.0f * width;
        grown[i] = t[i] + mitre * length;
    }
    return grown;
}

// Twice the area of a corner list in target pixels (y down): above 0 when
// the corners run clockwise on the screen, as a front face's do.
template <class Corners>
float FrontArea(const Corners& corners, std::size_t count) {
    // The shoelace sum: (0,0), (10,0), (10,10) gives 100, twice the triangle's 50, and the reverse
    // order gives -100.
    float area = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const Vector2 a = corners[k], b = corners[(k + 1) % count];
        area += a.x * b.y - b.x * a.y;
    }
    return area;
}

const Animator* AnimatorOf(const SceneObject& object) {
    // The nearest animator on the object or above it counts; a disabled one is passed over and the
    // search goes on upwards.
    for (const SceneObject* o = &object; o; o = o->Parent())
        if (const Animator* a = o->GetComponent<Animator>(); a && a->IsActiveAndEnabled()) return a;
    return nullptr;
}

} // namespace

WorldRenderer::WorldRenderer(SDL_Renderer* renderer, TextureCache& textures, TextTextures& texts)
    : MyTextures(textures), MyTexts(texts), MyBatch(renderer) {}

Color WorldRenderer::Background() const {
    const Camera* camera = Camera::Main();
    return camera ? camera->BackgroundColor() : DefaultBackground;
}

Vector3 WorldRenderer::Project(Vector3 world) const {
    // CameraView::WorldToScreenPoint's projection, with the camera's axes taken once.
    const Projection& p = MyProjection;
    const Vector3 d = world - p.position;
    const float depth = Vector3::Dot(d, p.forward);
    // At a depth of about 0 the factor becomes 0, which puts the point at the screen's centre.
    // Behind the camera the depth is negative and x and y come out mirrored, so callers compare z
    // with the near plane before relying on them.
    const float over = std::fabs(depth) > 1e-12f ? 1.0f / depth : 0.0f;
    return Vector3{p.screen.x * 0.5f + Vector3::Dot(d, p.right) * over * p.scaleX,
                   p.screen.y * 0.5f - Vector3::Dot(d, p.up) * over * p.scaleY, depth};
}

Color WorldRenderer::Lit(Color material, Vector3 normal) const {
    if (!MyLighting.lit) return material;
    // A surface turned away from the light gets the ambient share alone. `normal` has to be of
    // unit length.
    const float facing = std::max(0.0f, Vector3::Dot(normal, MyLighting.towards));
    const Color& s = MyLighting.strength;
    return Color(std::min(1.0f, material.r * (Ambient + facing * s.r)),
                 std::min(1.0f, material.g * (Ambient + facing * s.g)),
                 std::min(1.0f, material.b * (Ambient + facing * s.b)), material.a);
}

void WorldRenderer::Draw(Vector2Int screen) {
    const Camera* camera = Camera::Main();
    if (!camera) return;
    MyView = camera->View();
    Projection& p = MyProjection;
    p.position = MyView.position;
    p.right = MyView.Right();
    p.up = MyView.Up();
    p.forward = MyView.Forward();
    p.screen = Vector2{static_cast<float>(screen.x), static_cast<float>(screen.y)};
    const float tanHalf = std::tan(Mathf::Clamp(MyView.fieldOfView, 1e-3f, 179.0f) * 0.5f * Deg2Rad);
    p.scaleX = 0.5f * MyView.pixelWidth / (tanHalf * MyView.Aspect());
    // The field of view is the vertical one. With 90 degrees and a view 600 high, scaleY is 300,
    // so a point 1 up at depth 2 lands 150 pixels above the centre.
    p.scaleY = 0.5f * MyView.pixelHeight / tanHalf;
    p.nearClip = MyView.nearClip;
    p.farClip = MyView.farClip;
    MyLighting = Lighting{};
    if (const Light* light = Light::Main()) {
        const Color c = light->GetColor();
        // The light gets what ambient leaves: a white light of intensity 1 striking head-on adds
        // up to the material's own colour.
        const float share = (1.0f - Ambient) * light->Intensity();
        MyLighting = {true, -light->Direction(), Color(c.r * share, c.g * share, c.b * share)};
    }
    MyTriangles.clear();
    MyOutlines.clear();
    MeshRenderer::All().ForEach([&](const MeshRenderer& r) {
        if (r.IsActiveAndEnabled()) AddRenderer(r);
    });
    // This waits until every renderer is in, because an outline's depth is that of its group's
    // farthest face.
    for (const auto& [outline, group] : MyOutlines) AddOutline(*outline, group);
    // Painter's order: nearer triangles cover farther ones. The stable sort leaves ties in the
    // order they were gathered.
    std::stable_sort(MyTriangles.begin(), MyTriangles.end(),
                     [](const Triangle& a, const Triangle& b) { return a.depth > b.depth; });
    for (const Triangle& t : MyTriangles) MyBatch.Triangle(t.corners, t.colors);
    MyBatch.Flush();

    // Labels and pictures over the meshes, the farthest first.
    std::vector<std::pair<float, const WorldGraphic*>> graphics;
    WorldGraphic::All().ForEach([&](const WorldGraphic& g) {
        if (g.IsActiveAndEnabled()) graphics.emplace_back(Project(g.GetTransform().Position()).z, &g);
    });
    std::stable_sort(graphics.begin(), graphics.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [depth, graphic] : graphics) DrawGraphic(*graphic);
    MyBatch.Flush();
}

void WorldRenderer::AddRenderer(const MeshRenderer& renderer) {
    const Outline* outline = renderer.FindOutline();
    OutlineGroup* group = nullptr;
    if (outline && outline->Width() > 0) {
        auto it = std::find_if(MyOutlines.begin(), MyOutlines.end(), [&](const auto& g) { return g.first == outline; });
        // Renderers under the same Outline share a group, so one rim goes round them together. The
        // pointer holds for this call, as nothing else is added to MyOutlines before it returns.
        group = it != MyOutlines.end() ? &it->second : &MyOutlines.emplace_back(outline, OutlineGroup{}).second;
    }
    const Affine placing = Affine::Of(renderer.GetTransform());
    const Color material = renderer.DrawnMaterial().GetColor();
    if (renderer.GetMesh() != PrimitiveType::StickFigure) {
        AddMesh(renderer.MeshData(), placing, material, group);
        return;
    }
    // A stickman is drawn part by part from primitive meshes. MyParts runs parallel to
    // StickFigure::Parts(), and After applies the part's own placement first, then the renderer's.
    StickFigurePose::PlaceParts(StickFigurePose::Of(AnimatorOf(renderer.GetSceneObject())), MyParts);
    for (std::size_t k = 0; k < MyParts.size(); ++k)
        AddMesh(Mesh::Primitive(StickFigure::Parts()[k].mesh), placing.After(MyParts[k]), material, group);
}

void WorldRenderer::AddMesh(const Mesh& mesh, const Affine& placing, Color material, OutlineGroup* outline) {
    // Normals need a map of their own: under uneven scaling the points' map would tilt them off
    // the surface. The result is normalised again for Lit.
    const Affine normals = placing.NormalMap();
    const std::vector<Vector3>& vertices = mesh.Vertices();
    // Each vertex is lit and projected once, however many triangles share it. The next AddMesh
    // overwrites MyCorners.
    MyCorners.resize(vertices.size());
    for (std::size_t v = 0; v < vertices.size(); ++v) {
        Corner& c = MyCorners[v];
        c.world = placing.Point(vertices[v]);
        c.color = Lit(material, normals.Direction(mesh.Normals()[v]).Normalized());
        c.target = Project(c.world);
    }
    const Projection& p = MyProjection;
    // Allows one further screen on each side, so x may run from -800 to 1600 on a screen 800 wide.
    auto onScreen = [&p](const Corner& c) {
        return c.target.z >= p.nearClip && c.target.x > -p.screen.x && c.target.x < 2 * p.screen.x &&
            c.target.y > -p.screen.y && c.target.y < 2 * p.screen.y;
    };
    const std::vector<std::uint32_t>& triangles = mesh.Triangles();
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const std::array<const Corner*, 3> c{&MyCorners[triangles[i]], &MyCorners[triangles[i + 1]],
                                             &MyCorners[triangles[i + 2]]};
        // A face that merely crosses the far plane is still drawn whole.
        if (c[0]->target.z > p.farClip && c[1]->target.z > p.farClip && c[2]->target.z > p.farClip) continue;
        if (!onScreen(*c[0]) || !onScreen(*c[1]) || !onScreen(*c[2])) {
            AddCutFace(c, outline);
            continue;
        }
        const std::array<Vector2, 3> at{Vector2{c[0]->target.x, c[0]->target.y},
                                        Vector2{c[1]->target.x, c[1]->target.y},
                                        Vector2{c[2]->target.x, c[2]->target.y}};
        if (!(FrontArea(at, 3) > 0)) continue; // its back, or edge-on
        // The farthest corner's depth stands for the whole triangle in the sort.
        AddTriangle(at, {Color32::From(c[0]->color), Color32::From(c[1]->color), Color32::From(c[2]->color)},
                    std::max({c[0]->target.z, c[1]->target.z, c[2]->target.z}), outline);
    }
}

void WorldRenderer::AddTriangle(const std::array<Vector2, 3>& corners, const std::array<Color32, 3>& colors,
                                float depth, OutlineGroup* outline) {
    MyTriangles.push_back(Triangle{corners, colors, depth});
    if (!outline) return;
    outline->faces.push_back(corners);
    outline->depth = std::max(outline->depth, depth);
}

// Cuts in two stages: against the near plane in world space, since projected positions mislead
// behind it, then against the guard band in target space. What is left is convex and goes out as a
// fan.
void WorldRenderer::AddCutFace(const std::array<const Corner*, 3>& corners, OutlineGroup* outline) {
    // The part in front of the near plane: a triangle, a four-cornered piece or nothing.
    const float nearClip = MyProjection.nearClip;
    Polygon polygon;
    float farthest = 0;
    auto keep = [&](Vector3 world, Color color) {
        const Vector3 t = Project(world);
        polygon.corners[polygon.count++] = Flat{Vector2{t.x, t.y}, color};
        farthest = std::max(farthest, t.z);
    };
    for (std::size_t k = 0; k < 3; ++k) {
        const Corner& a = *corners[k];
        const Corner& b = *corners[(k + 1) % 3];
        if (a.target.z >= nearClip) keep(a.world, a.color);
        // An edge that crosses the plane adds its crossing point. One corner behind leaves four
        // corners, two behind leave three.
        if ((a.target.z >= nearClip) != (b.target.z >= nearClip)) {
            // With nearClip 0.5, a at depth 2 and b at -1, t is -1.5 / -3 = 0.5. The depths lie on
            // opposite sides, so the divisor is not 0.
            const float t = (nearClip - a.target.z) / (b.target.z - a.target.z);
            keep(Vector3::LerpUnclamped(a.world, b.world, t), Color::Lerp(a.color, b.color, t));
        }
    }
    if (polygon.count < 3) return;
    std::array<Vector2, 4> at;
    for (std::size_t k = 0; k < polygon.count; ++k) at[k] = polygon.corners[k].at;
    // Tested before the guard-band cut, which can raise the count to eight, more than `at` holds.
    if (!(FrontArea(at, polygon.count) > 0)) return; // its back, or edge-on
    CutToGuardBand(polygon);
    // Five corners become (0,1,2), (0,2,3) and (0,3,4). All get the same depth, so the sort treats
    // the pieces as one face.
    for (std::size_t k = 1; k + 1 < polygon.count; ++k) {
        const std::array<const Flat*, 3> piece{&polygon.corners[0], &polygon.corners[k], &polygon.corners[k + 1]};
        AddTriangle({piece[0]->at, piece[1]->at, piece[2]->at},
                    {Color32::From(piece[0]->color), Color32::From(piece[1]->color), Color32::From(piece[2]->color)},
                    farthest, outline);
    }
}

void WorldRenderer::CutToGuardBand(Polygon& polygon) const {
    // Far past the screen's edges, where the rasteriser's numbers would run out.
    const float w = MyProjection.screen.x, h = MyProjection.screen.y;
    // Even sides limit x and odd ones y; the first two are lower limits, the last two upper ones.
    const std::array<std::pair<int, float>, 4> edges{{{0, -w}, {1, -h}, {2, 2 * w}, {3, 2 * h}}};
    for (const auto& [side, limit] : edges) {
        auto value = [side = side](const Flat& f) { return side % 2 == 0 ? f.at.x : f.at.y; };
        auto inside = [&, side = side, limit = limit](const Flat& f) {
            return side < 2 ? value(f) >= limit : value(f) <= limit;
        };
        Polygon out;
        for (std::size_t k = 0; k < polygon.count; ++k) {
            const Flat& a = polygon.corners[k];
            const Flat& b = polygon.corners[(k + 1) % polygon.count];
            if (inside(a)) out.corners[out.count++] = a;
            if (inside(a) != inside(b)) {
                const float t = (limit - value(a)) / (value(b) - value(a));
                out.corners[out.count++] = Flat{a.at + (b.at - a.at) * t, Color::Lerp(a.color, b.color, t)};
            }
        }
        polygon = out;
        if (polygon.count < 3) {
            // A count of 0 makes the caller's fan loop add nothing.
            polygon.count = 0;
            return;
        }
    }
}

// Faces are grown separately, and the copies overlap into one shape; the faces themselves, drawn
// after it, cover all but the rim. A group at depth 10 gets 10.0011: the factor keeps the gap
// representable at long range, the added term near 0.
void WorldRenderer::AddOutline(const Outline& outline, const OutlineGroup& group) {
    // Just behind the farthest face it goes around: beneath all of them,
    // over what lies behind.
    const float depth = group.depth * 1.0001f + 1e-4f;
    const Color32 c = Color32::From(outline.GetColor());
    for (const std::array<Vector2, 3>& face : group.faces)
        MyTriangles.push_back(Triangle{Grown(face, outline.Width()), {c, c, c}, depth});
}

void WorldRenderer::Quad(const std::array<Vector3, 4>& corners, SDL_Texture* texture, bool opaque,
                         const std::array<Vector2, 4>& uv, Color color) {
    std::array<Vector2, 4> target;
    for (std::size_t k = 0; k < 4; ++k) {
        const Vector3 p = Project(corners[k]);
        // Unlike a mesh face, a quad is not cut: with one corner nearer than the near plane it is
        // left out whole.
        if (p.z < MyProjection.nearClip) return;
        target[k] = Vector2{p.x, p.y};
    }
    MyBatch.Quad(texture, opaque, target, uv, color);
}

void WorldRenderer::DrawGraphic(const WorldGraphic& graphic) {
    const WorldGraphic::Placement place = graphic.PlaceFor(MyView);
    // A point of the graphic's rectangle: -1 to 1 across and up.
    auto at = [&](float x, float y) { return place.centre + place.halfWidth * x + place.halfHeight * y; };
    const Color color = graphic.GetColor();
    if (const auto* picture = dynamic_cast<const WorldPicture*>(&graphic)) {
        const std::array<Vector3, 4> corners{at(-1, -1), at(-1, 1), at(1, 1), at(1, -1)};
        if (const std::shared_ptr<Sprite> sprite = picture->GetSprite()) {
            const TextureCache::Copy copy = MyTextures.Get(sprite->Texture());
            if (copy.texture) Quad(corners, copy.texture, copy.opaque, TextureCache::SpriteCoordinates(*sprite), color);
        } else {
            Quad(corners, nullptr, true, GeometryBatch::WholeTexture, color);
        }
        return;
    }
    const auto* label = dynamic_cast<const WorldLabel*>(&graphic);
    if (!label || label->GetText().empty()) return;
    const std::string& text = label->GetText();
    const float width = Font::Measure(text, WorldLabel::MeasureFontSize).x;
    if (!(width > 0)) return;
    const int pixelSize = Font::PixelSize(WorldLabel::MeasureFontSize);
    // Counts lines as ForEachLine does, blank ones included, so its indexes run from 0 to lines -
    // 1.
    const auto lines = static_cast<float>(std::count(text.begin(), text.end(), '\n') + 1);
    // A line half as wide as the measured text gets x = 0.5 and spans -0.5 to 0.5, so lines keep
    // their relative widths.
    MyTexts.ForEachLine(text, pixelSize, [&](const TextTextures::Line& line, int index) {
        // Each line centred in its band of the rectangle.
        const float x = static_cast<float>(line.width) / width;
        // Of two lines, the first spans 1 to 0 and the second 0 to -1.
        const float top = 1.0f - 2.0f * static_cast<float>(index) / lines;
        const float bottom = 1.0f - 2.0f * static_cast<float>(index + 1) / lines;
        Quad({at(-x, bottom), at(-x, top), at(x, top), at(x, bottom)}, line.texture, false, GeometryBatch::WholeTexture,
             color);
    });
}

} // namespace Platform::Sdl
