/*
 * Builds the vertex and index data of the built-in shapes and keeps one finished mesh per shape.
 * Primitive looks in its table and, on a shape's first use, has Make choose a builder; the
 * builders work through AddVertex, AddTriangle and AddQuad, which keep normals at unit length,
 * bounds up to date and triangles facing outward. The stick figure is the exception: it is put
 * together with Append from other primitives, so making it comes back into Primitive.
 */
#include "Platform/Render/Mesh.h"

#include <array>
#include <cmath>

#include "Platform/Core/Errors.h"
#include "Platform/Render/StickFigure.h"

namespace Platform {

std::uint32_t Mesh::AddVertex(Vector3 position, Vector3 normal) {
    // The first vertex sets both corners, so the box never takes in a point that is no vertex.
    if (MyVertices.empty()) {
        MyMin = MyMax = position;
    } else {
        MyMin = {std::fmin(MyMin.x, position.x), std::fmin(MyMin.y, position.y), std::fmin(MyMin.z, position.z)};
        MyMax = {std::fmax(MyMax.x, position.x), std::fmax(MyMax.y, position.y), std::fmax(MyMax.z, position.z)};
    }
    MyVertices.push_back(position);
    MyNormals.push_back(normal.Normalized());
    return static_cast<std::uint32_t>(MyVertices.size() - 1);
}

// The three vertices must already be added. For a cap triangle from the centre to +x to a rim
// point towards +z, the cross product points down: with normals facing up b and c are swapped,
// with normals facing down the order stays.
void Mesh::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vector3 facing = Vector3::Cross(MyVertices[b] - MyVertices[a], MyVertices[c] - MyVertices[a]);
    const Vector3 normal = MyNormals[a] + MyNormals[b] + MyNormals[c];
    if (Vector3::Dot(facing, normal) < 0.0f) std::swap(b, c);
    MyTriangles.insert(MyTriangles.end(), {a, b, c});
}

// The corners must go round the face in order, since a-c is the shared diagonal. Each quad gets
// four vertices of its own, so faces that meet at an edge keep separate normals and the edge looks
// sharp.
void Mesh::AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal) {
    const std::uint32_t ia = AddVertex(a, normal), ib = AddVertex(b, normal), ic = AddVertex(c, normal),
                        id = AddVertex(d, normal);
    AddTriangle(ia, ib, ic);
    AddTriangle(ia, ic, id);
}

void Mesh::Append(const Mesh& part, Vector3 offset, Vector3 scale) {
    // Taken before any vertex is added: with 10 vertices already here, the part's index 3 becomes
    // 13.
    const auto first = static_cast<std::uint32_t>(MyVertices.size());
    // Normals scale by the inverse, or they would lean off a surface stretched unevenly; an axis
    // of scale 0 gives 0 instead of a division by zero.
    const Vector3 inverse{scale.x != 0 ? 1 / scale.x : 0, scale.y != 0 ? 1 / scale.y : 0,
                          scale.z != 0 ? 1 / scale.z : 0};
    for (std::size_t i = 0; i < part.MyVertices.size(); ++i)
        AddVertex(offset + Vector3::Scale(part.MyVertices[i], scale), Vector3::Scale(part.MyNormals[i], inverse));
    // The winding is copied without AddTriangle's check, which suits scales that mirror nothing,
    // such as the stick figure's.
    for (std::uint32_t index : part.MyTriangles) MyTriangles.push_back(first + index);
}

namespace {

constexpr int Segments = 24; // around round shapes
// Must stay even, so that row Rings / 2 lies exactly on the equator, where RoundBody splits the
// capsule.
constexpr int Rings = 12; // from pole to pole of a sphere

// Steps are 15 degrees, from +x (segment 0) to +z (segment 6); segment 24 comes back to the start,
// so callers may ask for s + 1 without wrapping.
Vector3 Around(int segment, float radius, float y) {
    const float angle = 2.0f * Pi * static_cast<float>(segment) / static_cast<float>(Segments);
    return {std::cos(angle) * radius, y, std::sin(angle) * radius};
}

Mesh Cube() {
    Mesh m;
    const float h = 0.5f;
    m.AddQuad({h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, Vector3::right());
    m.AddQuad({-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, Vector3::left());
    m.AddQuad({-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, Vector3::up());
    m.AddQuad({-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, Vector3::down());
    m.AddQuad({h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, Vector3::forward());
    m.AddQuad({-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, Vector3::back());
    return m;
}

Mesh Plane() {
    Mesh m;
    m.AddQuad({-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, Vector3::up());
    return m;
}

Mesh Quad() {
    Mesh m;
    m.AddQuad({-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, Vector3::back());
    return m;
}

// A disc (inner 0) or band from radius `inner` to `outer`, at height y in the
// x-z plane, or in the x-y plane when flatXY.
void AddBand(Mesh& m, float inner, float outer, float y, Vector3 normal, bool flatXY) {
    // Moves z into y and drops the height. The normal is not moved, so the caller passes the final
    // one.
    auto place = [flatXY](Vector3 p) { return flatXY ? Vector3{p.x, p.z, 0} : p; };
    for (int s = 0; s < Segments; ++s) {
        const Vector3 a = place(Around(s, outer, y)), b = place(Around(s + 1, outer, y));
        if (inner <= 0.0f) {
            const std::uint32_t c = m.AddVertex(place({0, y, 0}), normal);
            // The two AddVertex calls may run in either order; each index still lands in its own
            // argument.
            m.AddTriangle(c, m.AddVertex(a, normal), m.AddVertex(b, normal));
        } else {
            m.AddQuad(a, b, place(Around(s + 1, inner, y)), place(Around(s, inner, y)), normal);
        }
    }
}

Mesh Cylinder() {
    Mesh m;
    for (int s = 0; s < Segments; ++s) {
        const Vector3 a = Around(s, 0.5f, -1), b = Around(s + 1, 0.5f, -1);
        const Vector3 c = Around(s + 1, 0.5f, 1), d = Around(s, 0.5f, 1);
        // Radius 1 at height 0 gives unit normals straight out from the axis. Neighbouring strips
        // use the same normal at their common edge, so the side shades as round, while the caps
        // add their own rim vertices to keep the rim sharp.
        const Vector3 na = Around(s, 1, 0), nb = Around(s + 1, 1, 0);
        const std::uint32_t ia = m.AddVertex(a, na), ib = m.AddVertex(b, nb), ic = m.AddVertex(c, nb),
                            id = m.AddVertex(d, na);
        m.AddTriangle(ia, ib, ic);
        m.AddTriangle(ia, ic, id);
    }
    AddBand(m, 0, 0.5f, 1, Vector3::up(), false);
    AddBand(m, 0, 0.5f, -1, Vector3::down(), false);
    return m;
}

// A sphere of radius 0.5 whose upper half is raised by `stretch` and lower
// half lowered by it: a sphere for 0, a capsule's caps and side otherwise.
Mesh RoundBody(float stretch) {
    Mesh m;
    // One row per ring, with 25 columns: the last repeats the first column's place to close the
    // seam.
    std::vector<std::array<std::uint32_t, Segments + 1>> rows;
    for (int r = 0; r <= Rings; ++r) {
        const float polar = Pi * static_cast<float>(r) / static_cast<float>(Rings);
        const float y = std::cos(polar) * 0.5f, radius = std::sin(polar) * 0.5f;
        const float shift = r <= Rings / 2 ? stretch : -stretch;
        auto& row = rows.emplace_back();
        for (int s = 0; s <= Segments; ++s) {
            const Vector3 onSphere = Around(s, radius, y);
            // The normal comes from the unshifted point, so stretching does not bend the shading;
            // AddVertex brings its length of 0.5 to 1.
            row[static_cast<std::size_t>(s)] = m.AddVertex(onSphere + Vector3{0, shift, 0}, onSphere);
        }
        // The capsule's side: the equator once more, on the other side of the stretch.
        if (stretch > 0.0f && r == Rings / 2) {
            // For stretch 0.5 the two equator rows lie at y 0.5 and -0.5, and the strip between
            // them is the straight side. A sphere skips this, as both rows would coincide.
            auto& lower = rows.emplace_back();
            for (int s = 0; s <= Segments; ++s) {
                const Vector3 onSphere = Around(s, radius, y);
                lower[static_cast<std::size_t>(s)] = m.AddVertex(onSphere - Vector3{0, stretch, 0}, onSphere);
            }
        }
    }
    for (std::size_t r = 0; r + 1 < rows.size(); ++r)
        for (std::size_t s = 0; s < static_cast<std::size_t>(Segments); ++s) {
            const std::uint32_t a = rows[r][s], b = rows[r][s + 1], c = rows[r + 1][s + 1], d = rows[r + 1][s];
            // At a pole a whole row is one point, so one triangle of each cell has no area. A
            // sphere's 13 rows give 12 strips of 48 triangles less 48, which is 528.
            if (r > 0) m.AddTriangle(a, b, c); // none at the north pole
            if (r + 2 < rows.size()) m.AddTriangle(a, c, d); // none at the south pole
        }
    return m;
}

Mesh Ring() {
    Mesh m;
    AddBand(m, 0.4f, 0.5f, 0, Vector3::back(), true);
    return m;
}

Mesh Make(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Cube: return Cube();
    case PrimitiveType::Plane: return Plane();
    case PrimitiveType::Quad: return Quad();
    case PrimitiveType::Cylinder: return Cylinder();
    case PrimitiveType::Sphere: return RoundBody(0.0f);
    case PrimitiveType::Capsule: return RoundBody(0.5f);
    case PrimitiveType::Ring: return Ring();
    case PrimitiveType::StickFigure: return StickFigure::RestMesh();
    }
    throw ArgumentError("Unknown primitive mesh " + std::to_string(static_cast<int>(type)) + ".");
}

} // namespace

const Mesh& Mesh::Primitive(PrimitiveType type) {
    // StickFigure must stay the last enumerator, or the table is too short for those after it.
    constexpr std::size_t Count = static_cast<std::size_t>(PrimitiveType::StickFigure) + 1;
    static std::array<const Mesh*, Count> made{};
    const auto index = static_cast<std::size_t>(type);
    // A negative value turns into a huge index here and is refused as well.
    if (index >= Count) throw ArgumentError("Unknown primitive mesh " + std::to_string(index) + ".");
    // The slot is filled only after Make returns, so a throw leaves it empty for another try.
    // Meshes are not deleted, so references stay valid until the program ends.
    if (!made[index]) made[index] = new Mesh(Make(type));
    return *made[index];
}

} // namespace Platform
