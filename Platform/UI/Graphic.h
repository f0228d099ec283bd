#pragma once

#include <optional>

#include "Platform/Core/Math.h"
#include "Platform/Scene/Component.h"

namespace Platform {

class Canvas;
class RectTransform;

// Something drawn on a canvas over its object's rectangle: the base of Image
// and Text. A raycast target catches the pointer over its rectangle, so the
// controls above it in the hierarchy receive the press. Every graphic, from a
// scene or made in code, is one until SetRaycastTarget(false): an overlay that
// only shows something (a fade) lets taps through to what lies below it.
class Graphic : public Component {
    PLATFORM_ABSTRACT_COMPONENT(Graphic, Component)
public:
    Color GetColor() const { return MyColor; }
    void SetColor(Color color) { MyColor = color; }
    // The colour's alpha alone, red, green and blue kept.
    float Alpha() const { return MyColor.a; }
    void SetAlpha(float alpha) { MyColor.a = alpha; }

    bool RaycastTarget() const { return MyRaycastTarget; }
    void SetRaycastTarget(bool target) { MyRaycastTarget = target; }

    // MissingReferenceError when the object has a plain Transform.
    RectTransform& GetRectTransform() const;
    // The nearest canvas above, or none when the graphic is on no canvas.
    Canvas* GetCanvas() const;
    // Drawn at all: enabled, active in the hierarchy and on an enabled canvas.
    bool IsDrawn() const;
    // Where the graphic may be drawn, in screen pixels: the overlap of the
    // rectangles of the enabled RectMasks above it (an empty rectangle when
    // they do not overlap); none when no mask clips it. A renderer clips the
    // graphic to it.
    std::optional<Rect> ScreenClipRect() const;
    // Whether a screen point falls on this graphic's rectangle, inside its clip.
    bool Contains(Vector2 screenPoint) const;

private:
    Color MyColor = Color::white();
    bool MyRaycastTarget = true;
};

} // namespace Platform
