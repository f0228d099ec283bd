/*
 * Builds the primitive meshes and measures their geometry instead of comparing vertex lists. The
 * first test runs a table of seven shapes through bounds, index, winding, normal and volume
 * checks, where the volume from EnclosedVolume shows whether the faces of a closed shape point
 * out. The second takes the stick figure both as one mesh and as named parts, and ties the
 * placement of a part to the joint it turns about.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "Platform/Render/Mesh.h"
#include "Platform/Render/StickFigure.h"

using namespace Platform;

namespace {

struct PrimitiveCase {
    PrimitiveType type;
    const char* name;
    Vector3 min, max;
    float volume; // enclosed, for closed shapes; 0 for flat ones
};

// Signed volume enclosed by the triangles: positive when every face points out.
float EnclosedVolume(const Mesh& m) {
    // A triangle and the origin span a tetrahedron whose signed volume is a sixth of this triple
    // product. On a closed mesh the pieces outside the shape cancel, so the origin may lie
    // anywhere. A double keeps the rounding small over many triangles.
    double sum = 0;
    const auto& v = m.Vertices();
    const auto& t = m.Triangles();
    for (std::size_t i = 0; i + 2 < t.size(); i += 3)
        sum += Vector3::Dot(v[t[i]], Vector3::Cross(v[t[i + 1]], v[t[i + 2]]));
    return static_cast<float>(sum / 6.0);
}

TEST(Mesh, EveryPrimitiveHasItsSizeAndFacesThatPointOut) {
    const float r = 0.5f;
    const PrimitiveCase cases[] = {
        {PrimitiveType::Cube, "Cube", {-r, -r, -r}, {r, r, r}, 1.0f},
        {PrimitiveType::Plane, "Plane", {-r, 0, -r}, {r, 0, r}, 0},
        {PrimitiveType::Quad, "Quad", {-r, -r, 0}, {r, r, 0}, 0},
        {PrimitiveType::Cylinder, "Cylinder", {-r, -1, -r}, {r, 1, r}, Pi * r * r * 2},
        {PrimitiveType::Sphere, "Sphere", {-r, -r, -r}, {r, r, r}, 4.0f / 3.0f * Pi * r * r * r},
        {PrimitiveType::Capsule, "Capsule", {-r, -1, -r}, {r, 1, r}, 4.0f / 3.0f * Pi * r * r * r + Pi * r * r},
        {PrimitiveType::Ring, "Ring", {-r, -r, 0}, {r, r, 0}, 0},
    };
    for (const PrimitiveCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Mesh& m = Mesh::Primitive(c.type);
        EXPECT_EQ(&m, &Mesh::Primitive(c.type)) << "made once and shared";
        // These assertions end the test on failure, because the index and normal lookups below
        // rely on them.
        ASSERT_FALSE(m.Triangles().empty());
        ASSERT_EQ(m.Triangles().size() % 3, 0u);
        ASSERT_EQ(m.Normals().size(), m.Vertices().size());
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(m.BoundsMin()[a], c.min[a], 1e-4f);
            EXPECT_NEAR(m.BoundsMax()[a], c.max[a], 1e-4f);
        }
        int wrong = 0;
        for (std::size_t i = 0; i < m.Triangles().size(); i += 3) {
            const std::uint32_t a = m.Triangles()[i], b = m.Triangles()[i + 1], k = m.Triangles()[i + 2];
            ASSERT_LT(std::max({a, b, k}), m.Vertices().size());
            const Vector3 facing = Vector3::Cross(m.Vertices()[b] - m.Vertices()[a], m.Vertices()[k] - m.Vertices()[a]);
            // Adding the three corner normals gives one direction for the face, even where smooth
            // normals differ. A triangle without area has a zero cross product and counts as wrong
            // too.
            if (Vector3::Dot(facing, m.Normals()[a] + m.Normals()[b] + m.Normals()[k]) <= 0) ++wrong;
        }
        EXPECT_EQ(wrong, 0) << "triangles wind against their normals";
        for (const Vector3& n : m.Normals()) EXPECT_NEAR(n.Magnitude(), 1.0f, 1e-4f);
        if (c.volume > 0) {
            // Flat facets only approximate a round surface, so the volume may be off by 3 percent:
            // for the sphere 0.5236 is expected, give or take 0.0157.
            EXPECT_NEAR(EnclosedVolume(m), c.volume, c.volume * 0.03f) << "closed, facing out";
        }
    }
    EXPECT_LT(Mesh::Primitive(PrimitiveType::Quad).Normals()[0].z, 0) << "a quad faces -z";
    EXPECT_GT(Mesh::Primitive(PrimitiveType::Plane).Normals()[0].y, 0) << "a plane faces up";
}

TEST(Mesh, TheStickFigureStandsOneUnitTallOnItsFeet) {
    const Mesh& body = Mesh::Primitive(PrimitiveType::StickFigure);
    EXPECT_NEAR(body.BoundsMin().y, 0.0f, 1e-4f);
    EXPECT_NEAR(body.BoundsMax().y, 1.0f, 0.03f);
    EXPECT_GT(EnclosedVolume(body), 0.0f);
    std::string names;
    for (const StickFigure::Part& part : StickFigure::Parts()) {
        names += std::string(part.name) + " ";
        // A part turns about one of its ends: limbs hang from the top, the
        // head and the trunk stand on the bottom.
        const Mesh& m = Mesh::Primitive(part.mesh);
        const float top = part.centre.y + m.BoundsMax().y * part.scale.y;
        const float bottom = part.centre.y + m.BoundsMin().y * part.scale.y;
        EXPECT_LT(std::min(std::fabs(top - part.joint.y), std::fabs(bottom - part.joint.y)), 0.02f) << part.name;
    }
    EXPECT_EQ(names, "Head Body LeftArm RightArm LeftLeg RightLeg ");
}

} // namespace
