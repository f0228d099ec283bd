/*
 * Gives a mask's clip as its RectTransform's upright world box, so a rotated mask clips to more
 * than its own outline.
 */
#include "Platform/UI/RectMask.h"

#include "Platform/Core/Errors.h"
#include "Platform/UI/RectTransform.h"

namespace Platform {

PLATFORM_REGISTER_COMPONENT(RectMask) {}

Rect RectMask::ScreenRect() const {
    auto* rt = dynamic_cast<RectTransform*>(&GetTransform());
    if (!rt) throw MissingReferenceError(DebugPath() + " is on an object without a RectTransform");
    return rt->WorldRect();
}

} // namespace Platform
