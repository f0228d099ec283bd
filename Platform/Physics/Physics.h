#pragma once

#include <cstddef>
#include <limits>
#include <optional>

#include "Platform/Physics/Ray.h"
#include "Platform/Physics/RaycastHit.h"

namespace Platform {

// Ray casts against the colliders of every loaded scene.
class Physics {
public:
    // The nearest collider the ray enters within maxDistance; none when it
    // meets none (or the ray has no direction, or maxDistance is negative).
    // It looks only at the engine's list of colliders and allocates nothing.
    static std::optional<RaycastHit> Raycast(const Ray& ray,
                                             float maxDistance = std::numeric_limits<float>::infinity());

    // Live colliders the engine knows of, hit-able or not.
    static std::size_t ColliderCount();
};

} // namespace Platform
