#pragma once

// A component that writes its steps to a shared log, with optional actions
// the tests plug into each step.

#include <functional>
#include <string>
#include <vector>

#include "Platform/Scene/SceneObject.h"

namespace ProbeLog {
std::vector<std::string>& Lines();
inline void Add(std::string line) { Lines().push_back(std::move(line)); }
} // namespace ProbeLog

class Probe : public Platform::Component {
    PLATFORM_COMPONENT(Probe, Platform::Component)
public:
    std::string Label = "p";
    bool logPhysics = false; // physics steps fall unevenly on frames
    std::function<void(Probe&)> onCreate, onFirstFrame, onFrame, onPhysics, onRemove, onPing;

    void OnCreate() override { Step("create", onCreate); }
    void OnFirstFrame() override { Step("first", onFirstFrame); }
    void OnFrame() override { Step("frame", onFrame); }
    void OnPhysicsStep() override {
        if (logPhysics) Step("physics", onPhysics);
    }
    void OnRemove() override { Step("remove", onRemove); }

    // Published for delayed calls and bindings.
    void Ping() {
        ProbeLog::Add(Label + ".ping");
        if (onPing) onPing(*this);
    }
    void Pong() { ProbeLog::Add(Label + ".pong"); }
    void Fail() { throw Platform::OutOfRangeError("ping failed"); }
    void KillSelf() { Platform::Destroy(GetSceneObject()); }

private:
    void Step(const char* step, const std::function<void(Probe&)>& action) {
        ProbeLog::Add(Label + "." + step);
        if (action) action(*this);
    }
};

// Same steps, other execution orders: Early runs before Probe, Late after,
// LateChild inherits Late's order.
class EarlyProbe : public Probe {
    PLATFORM_COMPONENT(EarlyProbe, Probe)
};
class LateProbe : public Probe {
    PLATFORM_COMPONENT(LateProbe, Probe)
};
class LateChildProbe : public LateProbe {
    PLATFORM_COMPONENT(LateChildProbe, LateProbe)
};

// Makes an object with one probe of type P labelled `label`.
template <class P = Probe>
P& MakeProbe(const std::string& label, Platform::SceneObject* parent = nullptr) {
    Platform::SceneObject& object = Platform::SceneObject::Create(label, parent);
    auto probe = std::make_unique<P>();
    probe->Label = label;
    return static_cast<P&>(object.AddComponent(std::move(probe)));
}
