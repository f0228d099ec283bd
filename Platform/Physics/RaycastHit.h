#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Scene/Ref.h"

namespace Platform {

class Collider;
class SceneObject;

// Where a ray first meets a collider.
struct RaycastHit {
    Ref<Collider> collider;
    Ref<SceneObject> object; // the collider's object
    Vector3 point; // on the collider's surface, in the world
    Vector3 normal; // of that surface there, length 1
    float distance = 0.0f; // from the ray's origin to the point
};

} // namespace Platform
