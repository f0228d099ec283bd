#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/EventSystem.h"

namespace Platform {

class RectTransform;

// A scroll view: content seen through a viewport, moved by dragging. A press
// on the view itself moves the content at once; a press on a control inside
// it (an item's button) is taken over once the pointer has moved the event
// system's drag threshold, and that control then gets no click, so a scroll
// never taps what it scrolls. Scrolling is clamped: along an axis on which the
// content is larger than the viewport it never uncovers part of the
// viewport, along one on which it is not it does not move.
//
// The viewport clips the content when it carries a RectMask; a renderer
// takes that area from ViewportScreenRect (or from each graphic's
// ScreenClipRect).
class ScrollRect : public Component, public PointerHandler {
    PLATFORM_COMPONENT(ScrollRect, Component)
public:
    // None when not set or gone.
    RectTransform* Content() const { return MyContent.Get(); }
    void SetContent(RectTransform* content) { MyContent = content; }
    // The set viewport, else the view's own rectangle.
    RectTransform& Viewport() const;
    void SetViewport(RectTransform* viewport) { MyViewport = viewport; }
    bool Horizontal() const { return MyHorizontal; }
    void SetHorizontal(bool scrolls) { MyHorizontal = scrolls; }
    bool Vertical() const { return MyVertical; }
    void SetVertical(bool scrolls) { MyVertical = scrolls; }

    // Between a press (or a drag taken over) and its release.
    bool IsDragging() const { return MyDragging; }
    // The area the content is seen through, in screen pixels.
    Rect ViewportScreenRect() const;

    bool TakesDrags() const override { return true; }
    void OnPointerDown(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

private:
    void Begin(const PointerEventData& data);
    void End();

    Ref<RectTransform> MyContent;
    Ref<RectTransform> MyViewport;
    bool MyHorizontal = true;
    bool MyVertical = true;

    bool MyDragging = false;
    Vector2 MyContentStart; // the content's anchored position at the press
    Vector2 MyPointerStart; // the press point in the space of the content's parent
};

} // namespace Platform
