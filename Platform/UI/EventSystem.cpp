#include "Platform/UI/EventSystem.h"

#include <map>
#include <string>

#include "Platform/Input/Input.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Graphic.h"

namespace Platform {

namespace {

struct Press {
    Ref<Component> handler;
    PointerEventData data;
};

std::map<int, Press>& Presses() {
    static std::map<int, Press> presses;
    return presses;
}

// The control that takes a press on `hit`: the first pointer handler on it or above it.
Component* HandlerFor(SceneObject* hit) {
    for (SceneObject* o = hit; o; o = o->Parent())
        for (const auto& c : o->Components())
            if (dynamic_cast<PointerHandler*>(c.get()) && c->IsActiveAndEnabled()) return c.get();
    return nullptr;
}

template <class F>
void Deliver(const Ref<Component>& handler, const char* what, F call) {
    Component* c = handler.Get();
    if (!c) return;
    Engine::Guard(c->DebugPath() + " " + what, [&] {
        if (Component* live = handler.Get()) call(*dynamic_cast<PointerHandler*>(live));
    });
}

} // namespace

SceneObject* EventSystem::RaycastUI(Vector2 screenPoint) {
    std::vector<Graphic*> graphics = Canvas::GraphicsInDrawOrder();
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it)
        if ((*it)->RaycastTarget() && (*it)->Contains(screenPoint)) return &(*it)->GetSceneObject();
    return nullptr;
}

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
    for (const auto& [finger, press] : Presses())
        if (press.handler.Get() == &control) return true;
    return false;
}

void EventSystem::Process() {
    Canvas::UpdateAllLayouts();
    auto& presses = Presses();
    // Fingers that vanished without an end (a reset of the input) let go.
    for (auto it = presses.begin(); it != presses.end();) {
        bool present = false;
        for (const Touch& t : Input::Touches()) present = present || t.fingerId == it->first;
        it = present ? std::next(it) : presses.erase(it);
    }
    for (const Touch& touch : Input::Touches()) {
        switch (touch.phase) {
        case TouchPhase::Began: {
            SceneObject* hit = RaycastUI(touch.position);
            Press press;
            press.handler = Ref<Component>(HandlerFor(hit));
            press.data.pointerId = touch.fingerId;
            press.data.position = press.data.pressPosition = touch.position;
            press.data.hitObject = Ref<SceneObject>(hit);
            if (Component* h = press.handler.Get()) press.data.pressedObject = Ref<SceneObject>(&h->GetSceneObject());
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
            PointerEventData data = press.data;
            Deliver(press.handler, "drag", [&](PointerHandler& p) { p.OnDrag(data); });
            break;
        }
        case TouchPhase::Stationary:
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled: {
            auto it = presses.find(touch.fingerId);
            if (it == presses.end()) break;
            Press press = it->second;
            presses.erase(it);
            press.data.delta = touch.deltaPosition;
            press.data.position = touch.position;
            SceneObject* hit = RaycastUI(touch.position);
            press.data.hitObject = Ref<SceneObject>(hit);
            Deliver(press.handler, "pointer up", [&](PointerHandler& p) { p.OnPointerUp(press.data); });
            if (touch.phase == TouchPhase::Ended && press.handler && HandlerFor(hit) == press.handler.Get()) {
                press.data.clickedObject = press.data.pressedObject;
                Deliver(press.handler, "click", [&](PointerHandler& p) { p.OnPointerClick(press.data); });
            }
            break;
        }
        }
    }
}

void EventSystem::ResetForTests() { Presses().clear(); }

namespace {
HookHandle& ProcessHook() {
    static HookHandle hook;
    return hook;
}
} // namespace

void EventSystem::Start() {
    Presses().clear();
    ProcessHook() = Engine::AddPhaseHook(Engine::Phase::Input, Engine::HookOrder::Pointer, [] { Process(); });
}

void EventSystem::Stop() {
    ProcessHook().Reset();
    Presses().clear();
    Canvas::ForgetAll();
}

} // namespace Platform
