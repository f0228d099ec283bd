#include "Platform/UI/ScrollRect.h"

#include <algorithm>

#include "Platform/Core/Errors.h"
#include "Platform/UI/RectTransform.h"

namespace Platform {

PLATFORM_REGISTER_COMPONENT(ScrollRect) {
    type.Field("Content", &ScrollRect::MyContent);
    type.Field("Viewport", &ScrollRect::MyViewport);
    type.Field("Horizontal", &ScrollRect::MyHorizontal);
    type.Field("Vertical", &ScrollRect::MyVertical);
}

namespace {

// The box around a rectangle's corners in the local space of `space`.
Rect BoundsIn(const RectTransform& rect, const Transform* space) {
    if (!space) return rect.WorldRect();
    Vector3 corners[4];
    rect.GetWorldCorners(corners);
    Vector2 lo, hi;
    for (int i = 0; i < 4; ++i) {
        const Vector3 p = space->InverseTransformPoint(corners[i]);
        lo = i == 0 ? Vector2{p.x, p.y} : Vector2{std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = i == 0 ? Vector2{p.x, p.y} : Vector2{std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}

// A screen point in the local space of `space`: a canvas's world units are pixels.
Vector2 PointIn(Vector2 screen, const Transform* space) {
    const Vector3 p = space ? space->InverseTransformPoint(Vector3(screen.x, screen.y, 0.0f)) : Vector3(screen);
    return Vector2{p.x, p.y};
}

// How far the content must move along one axis to stay clamped; `free` is
// the move the drag asks for.
float Clamped(float free, float contentMin, float contentMax, float viewMin, float viewMax) {
    if (contentMax - contentMin <= viewMax - viewMin) return 0.0f;
    const float lo = viewMax - contentMax; // the content's far edge reaches the viewport's
    const float hi = viewMin - contentMin; // its near edge does
    return std::clamp(free, lo, hi);
}

} // namespace

RectTransform& ScrollRect::Viewport() const {
    if (RectTransform* viewport = MyViewport.Get()) return *viewport;
    auto* own = dynamic_cast<RectTransform*>(&GetTransform());
    if (!own) throw MissingReferenceError(DebugPath() + " has no viewport and no RectTransform of its own");
    return *own;
}

Rect ScrollRect::ViewportScreenRect() const { return Viewport().WorldRect(); }

void ScrollRect::Begin(const PointerEventData& data) {
    RectTransform* content = Content();
    if (!content || !IsActiveAndEnabled()) return;
    MyDragging = true;
    MyContentStart = content->AnchoredPosition();
    MyPointerStart = PointIn(data.pressPosition, content->Parent());
}

void ScrollRect::End() { MyDragging = false; }

void ScrollRect::OnPointerDown(const PointerEventData& data) { Begin(data); }

void ScrollRect::OnBeginDrag(const PointerEventData& data) { Begin(data); }

void ScrollRect::OnDrag(const PointerEventData& data) {
    RectTransform* content = Content();
    if (!MyDragging || !content || !IsActiveAndEnabled()) return;
    const Transform* space = content->Parent();
    const Vector2 wanted = PointIn(data.position, space) - MyPointerStart;
    // Measured with the content back where the drag began.
    content->SetAnchoredPosition(MyContentStart);
    const Rect c = BoundsIn(*content, space);
    const Rect v = BoundsIn(Viewport(), space);
    Vector2 move;
    if (MyHorizontal) move.x = Clamped(wanted.x, c.xMin(), c.xMax(), v.xMin(), v.xMax());
    if (MyVertical) move.y = Clamped(wanted.y, c.yMin(), c.yMax(), v.yMin(), v.yMax());
    content->SetAnchoredPosition(MyContentStart + move);
}

void ScrollRect::OnPointerUp(const PointerEventData&) { End(); }

void ScrollRect::OnEndDrag(const PointerEventData&) { End(); }

} // namespace Platform
