#pragma once

#include "Platform/Core/Math.h"

namespace Platform {

// A half-line from an origin along a direction of length 1 (a zero direction
// stays zero, and such a ray hits nothing).
struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::forward();

    Ray() = default;
    Ray(Vector3 from, Vector3 towards) : origin(from), direction(towards.Normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace Platform
