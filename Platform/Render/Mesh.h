#pragma once

#include <cstdint>
#include <vector>

#include "Platform/Core/Math.h"
#include "Platform/Scene/FieldKinds.h"

namespace Platform {

// The shapes a renderer can show, by their names in scene files.
//   Cube         1 x 1 x 1, centred
//   Plane        1 x 1 in x and z, facing up (+y)
//   Quad         1 x 1 in x and y, facing -z (towards a camera that looks along +z)
//   Cylinder     radius 0.5, from y -1 to 1
//   Sphere       radius 0.5
//   Capsule      radius 0.5, from y -1 to 1, caps included
//   Ring         a flat band from radius 0.4 to 0.5 in x and y, facing -z
//   StickFigure  a stick-figure body 1 tall, feet at the origin, facing +z (see StickFigure)
enum class PrimitiveType { Cube, Plane, Quad, Cylinder, Sphere, Capsule, Ring, StickFigure };

PLATFORM_ENUM_NAMES(PrimitiveType,
                    {{"Cube", PrimitiveType::Cube},
                     {"Plane", PrimitiveType::Plane},
                     {"Quad", PrimitiveType::Quad},
                     {"Cylinder", PrimitiveType::Cylinder},
                     {"Sphere", PrimitiveType::Sphere},
                     {"Capsule", PrimitiveType::Capsule},
                     {"Ring", PrimitiveType::Ring},
                     {"StickFigure", PrimitiveType::StickFigure}})

// Triangles in the object's own space: positions, a normal per vertex, and
// three vertex indices per triangle, each ordered so that
// cross(b - a, c - a) points out of the front face (clockwise seen from the
// front in this y-up, z-forward world). Flat shapes have one face.
class Mesh {
public:
    // Made once, shared by every renderer.
    static const Mesh& Primitive(PrimitiveType type);

    const std::vector<Vector3>& Vertices() const { return MyVertices; }
    const std::vector<Vector3>& Normals() const { return MyNormals; }
    const std::vector<std::uint32_t>& Triangles() const { return MyTriangles; }
    // The corners of the box around every vertex.
    Vector3 BoundsMin() const { return MyMin; }
    Vector3 BoundsMax() const { return MyMax; }

    // Building.
    std::uint32_t AddVertex(Vector3 position, Vector3 normal);
    // Turned, when needed, to face the way its vertices' normals point.
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // Two triangles a-b-c and a-c-d of one flat face with that normal.
    void AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal);
    // Every triangle of `part`, placed by the scale, then the offset.
    void Append(const Mesh& part, Vector3 offset, Vector3 scale);

private:
    std::vector<Vector3> MyVertices;
    std::vector<Vector3> MyNormals;
    std::vector<std::uint32_t> MyTriangles;
    Vector3 MyMin, MyMax;
};

} // namespace Platform
