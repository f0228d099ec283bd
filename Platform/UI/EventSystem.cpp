/*
 * Turns each frame's touches into pointer callbacks on UI controls. Start hooks Process into the
 * input phase, where it lays the canvases out and then follows every finger through a Press
 * record, made when the touch begins and erased when it ends, is cancelled or vanishes. Controls
 * are held through Refs, as a callback may remove them between two events. A second hook lays the
 * canvases out again before drawing, and Stop undoes both hooks and clears the records.
 */
#include "Platform/UI/EventSystem.h"

#include <map>
#include <string>

#include "Platform/Core/Errors.h"
#include "Platform/Input/Input.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Graphic.h"

namespace Platform {

namespace {

constexpr float DefaultDragThreshold = 10.0f;
float gDragThreshold = DefaultDragThreshold;

struct Press {
    Ref<Component> handler; // the control pressed
    Ref<Component> dragHandler; // the handler above it that may take the press over
    PointerEventData data;
};

// Keyed by finger id. A map keeps references to one entry valid while others come and go, which
// Process relies on when it holds a Press across callbacks.
std::map<int, Press>& Presses() {
    static std::map<int, Press> presses;
    return presses;
}

// The control that takes a press on `hit`: the first pointer handler on it or above it.
Component* HandlerFor(SceneObject* hit) {
    // A handler that is switched off is passed over, so the press goes to the next one above. A
    // null hit skips the loop and gives null.
    for (SceneObject* o = hit; o; o = o->Parent())
        for (const auto& c : o->Components())
            if (dynamic_cast<PointerHandler*>(c.get()) && c->IsActiveAndEnabled()) return c.get();
    return nullptr;
}

// The first handler from `hit` up that takes drags, when it is not `pressed`
// itself: a control that takes drags keeps its own.
Component* DragHandlerFor(SceneObject* hit, const Component* pressed) {
    for (SceneObject* o = hit; o; o = o->Parent())
        for (const auto& c : o->Components()) {
            auto* handler = dynamic_cast<PointerHandler*>(c.get());
            if (!handler || !handler->TakesDrags() || !c->IsActiveAndEnabled()) continue;
            // The search ends at the nearest handler that takes drags, even when that is the
            // pressed control; one further up then gets nothing.
            return c.get() == pressed ? nullptr : c.get();
        }
    return nullptr;
}

template <class F>
void Deliver(const Ref<Component>& handler, const char* what, F call) {
    // The component is looked up once to name the call and again inside the guard, so the call is
    // skipped if it has gone by then. The cast holds because only components found to be pointer
    // handlers are stored.
    Component* c = handler.Get();
    if (!c) return;
    Engine::Guard(c->DebugPath() + " " + what, [&] {
        if (Component* live = handler.Get()) call(*dynamic_cast<PointerHandler*>(live));
    });
}

} // namespace

SceneObject* EventSystem::RaycastUI(Vector2 screenPoint) {
    std::vector<Graphic*> graphics = Canvas::GraphicsInDrawOrder();
    // Goes through the draw order backwards, so the topmost graphic wins. One that is no raycast
    // target lets the point through to what lies beneath.
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it)
        if ((*it)->RaycastTarget() && (*it)->Contains(screenPoint)) return &(*it)->GetSceneObject();
    return nullptr;
}

// A negative id stands for the mouse. A finger that is not among the current touches is over
// nothing.
bool EventSystem::IsPointerOverUI(int fingerId) {
    if (fingerId < 0) {
        Vector3 m = Input::MousePosition();
        return RaycastUI(Vector2{m.x, m.y}) != nullptr;
    }
    for (const Touch& t : Input::Touches())
        if (t.fingerId == fingerId) return RaycastUI(t.position) != nullptr;
    return false;
}

bool EventSystem::IsPressed(const Component& control) {
    // Only the pressed control is compared, not the drag handler. The record outlives the start of
    // a drag, so the control still counts as pressed while another handler is being dragged.
    for (const auto& [finger, press] : Presses())
        if (press.handler.Get() == &control) return true;
    return false;
}

void EventSystem::Process() {
    // Has to come first, because the hit tests below depend on where the layout puts each graphic.
    Canvas::UpdateAllLayouts();
    auto& presses = Presses();
    // Fingers that vanished without an end (a reset of the input) let go.
    for (auto it = presses.begin(); it != presses.end();) {
        bool present = false;
        for (const Touch& t : Input::Touches()) present = present || t.fingerId == it->first;
        // Erased without any callback, so the control gets neither a pointer up nor a click.
        it = present ? std::next(it) : presses.erase(it);
    }
    for (const Touch& touch : Input::Touches()) {
        switch (touch.phase) {
        case TouchPhase::Began: {
            SceneObject* hit = RaycastUI(touch.position);
            Press press;
            press.handler = Ref<Component>(HandlerFor(hit));
            press.dragHandler = Ref<Component>(DragHandlerFor(hit, press.handler.Get()));
            press.data.pointerId = touch.fingerId;
            press.data.position = press.data.pressPosition = touch.position;
            press.data.hitObject = Ref<SceneObject>(hit);
            if (Component* h = press.handler.Get()) press.data.pressedObject = Ref<SceneObject>(&h->GetSceneObject());
            // Recorded before the callback, so IsPressed is already true inside OnPointerDown. A
            // press that hit nothing is recorded too, with a null handler, and its deliveries do
            // nothing.
            presses[touch.fingerId] = press;
            Deliver(press.handler, "pointer down", [&](PointerHandler& p) { p.OnPointerDown(press.data); });
            break;
        }
        case TouchPhase::Moved: {
            auto it = presses.find(touch.fingerId);
            if (it == presses.end()) break;
            Press& press = it->second;
            press.data.delta = touch.deltaPosition;
            press.data.position = touch.position;
            press.data.hitObject = Ref<SceneObject>(RaycastUI(touch.position));
            // Distance is measured from where the press began, not from the last move. With a
            // threshold of 10, a press at (100, 100) moved to (106, 108) is exactly 10 away and
            // starts the drag.
            if (!press.data.dragging && press.dragHandler &&
                Vector2::Distance(touch.position, press.data.pressPosition) >= gDragThreshold) {
                press.data.dragging = true;
                PointerEventData begin = press.data;
                Deliver(press.dragHandler, "begin drag", [&](PointerHandler& p) { p.OnBeginDrag(begin); });
            }
            PointerEventData data = press.data;
            // Until the drag starts, moves go to the pressed control; from then on to the drag
            // handler alone, which gets its first OnDrag right after OnBeginDrag.
            const Ref<Component>& mover = press.data.dragging ? press.dragHandler : press.handler;
            Deliver(mover, "drag", [&](PointerHandler& p) { p.OnDrag(data); });
            break;
        }
        case TouchPhase::Stationary: break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled: {
            auto it = presses.find(touch.fingerId);
            if (it == presses.end()) break;
            // Copied and erased before any callback runs, so IsPressed no longer counts this
            // finger during pointer up, end drag or click.
            Press press = it->second;
            presses.erase(it);
            press.data.delta = touch.deltaPosition;
            press.data.position = touch.position;
            SceneObject* hit = RaycastUI(touch.position);
            press.data.hitObject = Ref<SceneObject>(hit);
            Deliver(press.handler, "pointer up", [&](PointerHandler& p) { p.OnPointerUp(press.data); });
            // A press that became a drag never clicks, even when it is released over the control
            // it began on.
            if (press.data.dragging) {
                Deliver(press.dragHandler, "end drag", [&](PointerHandler& p) { p.OnEndDrag(press.data); });
                break;
            }
            // Handlers are compared, not graphics: pressing a button's label and releasing on its
            // icon is still a click. A cancelled touch gets its pointer up but no click.
            if (touch.phase == TouchPhase::Ended && press.handler && HandlerFor(hit) == press.handler.Get()) {
                press.data.clickedObject = press.data.pressedObject;
                Deliver(press.handler, "click", [&](PointerHandler& p) { p.OnPointerClick(press.data); });
            }
            break;
        }
        }
    }
}

float EventSystem::DragThreshold() { return gDragThreshold; }

void EventSystem::SetDragThreshold(float pixels) {
    // Negated so that NaN is refused along with negative values; 0 is allowed and starts a drag at
    // the first move.
    if (!(pixels >= 0.0f)) throw ArgumentError("The drag threshold must be 0 pixels or more");
    gDragThreshold = pixels;
}

// Leaves the phase hooks in place, unlike Stop.
void EventSystem::ResetForTests() {
    Presses().clear();
    gDragThreshold = DefaultDragThreshold;
}

namespace {
// The handles are kept so that Stop can release the hooks which Start adds.
HookHandle& ProcessHook() {
    static HookHandle hook;
    return hook;
}
HookHandle& LayoutHook() {
    static HookHandle hook;
    return hook;
}
} // namespace

void EventSystem::Start() {
    // Nothing carries over from an earlier run: neither held presses nor a changed threshold.
    Presses().clear();
    gDragThreshold = DefaultDragThreshold;
    ProcessHook() = Engine::AddPhaseHook(Engine::Phase::Input, Engine::HookOrder::Pointer, [] { Process(); });
    // What the frame's steps changed is laid out before it is drawn.
    LayoutHook() =
        Engine::AddPhaseHook(Engine::Phase::Draw, Engine::HookOrder::Layout, [] { Canvas::UpdateAllLayouts(); });
}

void EventSystem::Stop() {
    ProcessHook().Reset();
    LayoutHook().Reset();
    Presses().clear();
    Canvas::ForgetAll();
}

} // namespace Platform
