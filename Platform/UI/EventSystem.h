#pragma once

#include <vector>

#include "Platform/Core/Math.h"
#include "Platform/Scene/Ref.h"

namespace Platform {

class SceneObject;
class Component;

// One pointer's press as the UI sees it.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;
    Vector2 pressPosition;
    Vector2 delta;
    Ref<SceneObject> hitObject; // the top graphic under the pointer now
    Ref<SceneObject> pressedObject; // the control that took the press
    Ref<SceneObject> clickedObject; // set for a click: the control clicked
    bool dragging = false; // a drag handler above the control took the press over
};

// A control's side of the pointer: the first component that is one, on the
// hit graphic's object or above it, takes the press.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}

    // A handler that takes drags (a scroll view) takes over a press that
    // began on a control below it once the pointer has moved the drag
    // threshold: it gets OnBeginDrag, then OnDrag for every move and
    // OnEndDrag at the release, and the pressed control gets no click.
    virtual bool TakesDrags() const { return false; }
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
};

// Routes touches to the UI once per frame, after the input poll. A touch that
// begins over a control presses it; moving drags it; ending over the same
// control clicks it, unless a drag handler above the control took the press
// over (see PointerHandler). Controls are hit-tested back to front through
// the drawn graphics that are raycast targets, each within its clip.
class EventSystem {
public:
    // How far, in screen pixels, a pointer moves from where it was pressed
    // before a drag handler takes the press over.
    static float DragThreshold();
    static void SetDragThreshold(float pixels);

    // The top raycast-target graphic's object under a screen point, or none.
    static SceneObject* RaycastUI(Vector2 screenPoint);
    // Whether the touch with that finger id (-1: the mouse) is over a UI graphic.
    static bool IsPointerOverUI(int fingerId = -1);
    // Whether a touch that began on the control holds it now.
    static bool IsPressed(const Component& control);

    // The UI phase of a frame: canvases fitted to the screen, then touches routed.
    static void Process();
    // Engine start-up: Process runs in every frame's input phase, after the
    // input poll, and the canvases are laid out again in the draw phase,
    // before anything draws. Shut-down also forgets every canvas.
    static void Start();
    static void Stop();
    static void ResetForTests();
};

} // namespace Platform
