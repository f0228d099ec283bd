#include "Platform/UI/RectMask.h"

#include <algorithm>

#include "Platform/Core/Errors.h"
#include "Platform/UI/RectTransform.h"

namespace Platform {

PLATFORM_REGISTER_COMPONENT(RectMask) {}

Rect RectMask::ScreenRect() const {
    auto* rt = dynamic_cast<RectTransform*>(&GetTransform());
    if (!rt) throw MissingReferenceError(DebugPath() + " is on an object without a RectTransform");
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    float xMin = corners[0].x, xMax = corners[0].x, yMin = corners[0].y, yMax = corners[0].y;
    for (const Vector3& c : corners) {
        xMin = std::min(xMin, c.x);
        xMax = std::max(xMax, c.x);
        yMin = std::min(yMin, c.y);
        yMax = std::max(yMax, c.y);
    }
    return Rect(xMin, yMin, xMax - xMin, yMax - yMin);
}

} // namespace Platform
