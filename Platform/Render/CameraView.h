#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Physics/Ray.h"

namespace Platform {

// What a perspective camera sees from where it stands: its placement, field
// of view, clip distances and the screen in pixels, taken at one moment so
// that many points can be projected cheaply (the drawing takes one per frame).
// Screen points are in pixels with the origin at the bottom-left corner and
// y up; their z is the depth in world units along the camera's forward axis.
struct CameraView {
    Vector3 position;
    Quaternion rotation;
    float fieldOfView = 60.0f; // vertical, in degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float pixelWidth = 1080.0f;
    float pixelHeight = 1920.0f;

    float Aspect() const { return pixelHeight > 0.0f ? pixelWidth / pixelHeight : 1.0f; }
    Vector3 Forward() const { return rotation * Vector3::forward(); }
    Vector3 Up() const { return rotation * Vector3::up(); }
    Vector3 Right() const { return rotation * Vector3::right(); }

    // A point behind the camera gets a negative z (and mirrored x and y).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // From the near plane through the screen point (its z is not used).
    Ray ScreenPointToRay(Vector3 screen) const;
    // The point of the world at the screen point and the depth in its z.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;

private:
    float TanHalfFov() const;
};

} // namespace Platform
