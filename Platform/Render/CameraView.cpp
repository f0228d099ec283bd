/*
 * Converts between world and screen by way of the camera's own space, where z is depth, and a
 * range of -1 to 1 across the picture.
 */
#include "Platform/Render/CameraView.h"

#include <cmath>

namespace Platform {

// The clamp keeps the result above 0, since WorldToScreenPoint divides by it, and the half angle
// short of 90 degrees. A field of 90 gives 1.
float CameraView::TanHalfFov() const { return std::tan(Mathf::Clamp(fieldOfView, 1e-3f, 179.0f) * 0.5f * Deg2Rad); }

Vector3 CameraView::WorldToScreenPoint(Vector3 world) const {
    const Vector3 local = rotation.Inverse() * (world - position);
    const float depth = local.z;
    const float tanHalf = TanHalfFov();
    // On the camera's own plane a point has no screen place; it goes to the centre.
    const float scale = std::fabs(depth) > 1e-12f ? 1.0f / depth : 0.0f;
    const float ndcX = local.x * scale / (tanHalf * Aspect());
    const float ndcY = local.y * scale / tanHalf;
    // Maps -1 to 1 onto the pixels: 0 on a width of 1080 lands at 540.
    return {(ndcX + 1.0f) * 0.5f * pixelWidth, (ndcY + 1.0f) * 0.5f * pixelHeight, depth};
}

Vector3 CameraView::ScreenToWorldPoint(Vector3 screen) const {
    const float tanHalf = TanHalfFov();
    const float ndcX = pixelWidth > 0.0f ? screen.x / pixelWidth * 2.0f - 1.0f : 0.0f;
    const float ndcY = pixelHeight > 0.0f ? screen.y / pixelHeight * 2.0f - 1.0f : 0.0f;
    const Vector3 local{ndcX * tanHalf * Aspect() * screen.z, ndcY * tanHalf * screen.z, screen.z};
    return position + rotation * local;
}

Ray CameraView::ScreenPointToRay(Vector3 screen) const {
    const Vector3 onNear = ScreenToWorldPoint({screen.x, screen.y, nearClip});
    // One unit deeper than the first point, so the difference cannot vanish even when nearClip is
    // 0.
    const Vector3 onFar = ScreenToWorldPoint({screen.x, screen.y, nearClip + 1.0f});
    return Ray(onNear, onFar - onNear);
}

} // namespace Platform
