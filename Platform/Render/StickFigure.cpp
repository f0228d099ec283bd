/*
 * Holds the stick figure's table of parts and merges them into one mesh for the resting pose.
 */
#include "Platform/Render/StickFigure.h"

namespace Platform {

// The left arm's y scale of 0.14 makes it 0.28 long, from 0.42 up to its joint at 0.70. Moving a
// centre or scale means moving the joint too, or the limb turns about a point off its end.
const std::vector<StickFigure::Part>& StickFigure::Parts() {
    // Limbs are cylinders (2 tall), so a limb of length L has a y scale of L / 2.
    static const std::vector<Part> parts = {
        {"Head", PrimitiveType::Sphere, {0, 0.72f, 0}, {0, 0.85f, 0}, {0.26f, 0.26f, 0.26f}},
        {"Body", PrimitiveType::Cylinder, {0, 0.40f, 0}, {0, 0.56f, 0}, {0.07f, 0.16f, 0.07f}},
        {"LeftArm", PrimitiveType::Cylinder, {-0.06f, 0.70f, 0}, {-0.08f, 0.56f, 0}, {0.05f, 0.14f, 0.05f}},
        {"RightArm", PrimitiveType::Cylinder, {0.06f, 0.70f, 0}, {0.08f, 0.56f, 0}, {0.05f, 0.14f, 0.05f}},
        {"LeftLeg", PrimitiveType::Cylinder, {-0.04f, 0.40f, 0}, {-0.06f, 0.20f, 0}, {0.05f, 0.20f, 0.05f}},
        {"RightLeg", PrimitiveType::Cylinder, {0.04f, 0.40f, 0}, {0.06f, 0.20f, 0}, {0.05f, 0.20f, 0.05f}},
    };
    return parts;
}

Mesh StickFigure::RestMesh() {
    Mesh body;
    // Joints play no part here, as nothing is turned at rest.
    for (const Part& part : Parts()) body.Append(Mesh::Primitive(part.mesh), part.centre, part.scale);
    return body;
}

} // namespace Platform
