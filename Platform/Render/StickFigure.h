#pragma once

#include <string_view>
#include <vector>

#include "Platform/Core/Math.h"
#include "Platform/Render/Mesh.h"

namespace Platform {

// The body of a stickman: a head, a trunk, two arms and two legs made of
// primitive meshes, 1 unit tall with its feet at the origin and facing +z.
// Each part hangs from a joint (neck, shoulders, hips), about which a
// renderer turns it to pose the figure for the animator's state; at rest the
// limbs hang straight down.
class StickFigure {
public:
    struct Part {
        std::string_view name; // "Head", "Body", "LeftArm", "RightArm", "LeftLeg", "RightLeg"
        PrimitiveType mesh;
        Vector3 joint; // the point the part turns about
        Vector3 centre; // where the mesh's centre sits at rest
        Vector3 scale; // of the primitive mesh
    };

    static const std::vector<Part>& Parts();
    // The figure at rest as one mesh.
    static Mesh RestMesh();
};

} // namespace Platform
