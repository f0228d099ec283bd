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
    Ref<SceneObject> hitObject;      // the top graphic under the pointer now
    Ref<SceneObject> pressedObject;  // the control that took the press
    Ref<SceneObject> clickedObject;  // set for a click: the control clicked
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
};

// Routes touches to the UI once per frame, after the input poll. A touch that
// begins over a control presses it; moving drags it; ending over the same
// control clicks it. Controls are hit-tested back to front through the
// drawn graphics that are raycast targets.
class EventSystem {
public:
    // The top raycast-target graphic's object under a screen point, or none.
    static SceneObject* RaycastUI(Vector2 screenPoint);
    // Whether the touch with that finger id (-1: the mouse) is over a UI graphic.
    static bool IsPointerOverUI(int fingerId = -1);
    // Whether a touch that began on the control holds it now.
    static bool IsPressed(const Component& control);

    // The UI phase of a frame: canvases fitted to the screen, then touches routed.
    static void Process();
    // Engine start-up: Process runs in every frame's input phase, after the
    // input poll. Shut-down also forgets every canvas.
    static void Start();
    static void Stop();
    static void ResetForTests();
};

} // namespace Platform
