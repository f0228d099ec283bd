#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Scene/Component.h"

namespace Platform {

// Clips what lies below its object to the object's rectangle: the graphics
// of its descendants are drawn, and found by the pointer, only inside it
// (Graphic::ScreenClipRect). A scroll view's viewport carries one.
class RectMask : public Component {
    PLATFORM_COMPONENT(RectMask, Component)
public:
    // The rectangle in screen pixels: the box around its world corners.
    Rect ScreenRect() const;
};

} // namespace Platform
