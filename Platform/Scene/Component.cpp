/*
 * Gives components their shared behaviour: type lookup, access to the owning object, and calls of
 * published methods by name. Both Invoke and CallMethod find the method through the component's
 * type; CallMethod runs it at once, while delayed calls are handed to Runtime, which knows the
 * component by its handle.
 */
#include "Platform/Scene/Component.h"

#include <typeinfo>

#include "Platform/Core/Errors.h"
#include "Platform/Scene/Runtime.h"
#include "Platform/Scene/SceneObject.h"

namespace Platform {

Component::Component() = default;

// MyObject is left out on purpose and stays null, so the copy does not claim the original's
// object.
Component::Component(const Component& other) : Entity(other), MyEnabled(other.MyEnabled) {}

Component::~Component() = default;

const ComponentType& Component::StaticType() {
    // Filled once, on first use, with a name and nothing else: the base itself publishes no fields
    // or methods.
    static const ComponentType& type = []() -> const ComponentType& {
        static ComponentType t;
        t.name = "Component";
        return t;
    }();
    return type;
}

const ComponentType& Component::Type() const { return StaticType(); }

std::unique_ptr<Component> Component::CloneComponent() const {
    // typeid names the real class; Type() would give the nearest base that declares one.
    throw NotImplementedError("The component class " + Runtime::Demangle(typeid(*this).name()) +
                              " declares no PLATFORM_COMPONENT and cannot be copied.");
}

SceneObject& Component::GetSceneObject() const {
    if (!MyObject) throw MissingReferenceError("The " + Type().name + " component belongs to no scene object.");
    return *MyObject;
}

Transform& Component::GetTransform() const { return GetSceneObject().GetTransform(); }

// A detached component gives false here, where GetSceneObject would throw.
bool Component::IsActiveAndEnabled() const { return MyEnabled && MyObject && MyObject->ActiveInHierarchy(); }

namespace {
const MethodInfo& PublishedMethod(const Component& c, const std::string& method) {
    const MethodInfo* m = c.Type().FindMethod(method);
    if (!m) throw ArgumentError("The class " + c.Type().name + " publishes no method '" + method + "'.");
    return *m;
}
} // namespace

void Component::Invoke(const std::string& method, float delaySeconds) {
    // The name is checked now, so a wrong one fails in the caller and not when the delay ends.
    const MethodInfo& m = PublishedMethod(*this, method);
    if (!m.call)
        throw ArgumentError("The method " + Type().name + "." + method +
                            " takes an argument and cannot be called by name.");
    Runtime::Get().Invoke(*this, m, delaySeconds);
}

void Component::CancelInvoke(const std::string& method) { Runtime::Get().CancelInvoke(GetHandle(), &method); }

// The null method name stands for every pending call of this component.
void Component::CancelInvoke() { Runtime::Get().CancelInvoke(GetHandle(), nullptr); }

bool Component::IsInvoking(const std::string& method) const { return Runtime::Get().IsInvoking(GetHandle(), method); }

void Component::CallMethod(const std::string& method) {
    const MethodInfo& m = PublishedMethod(*this, method);
    // A method that takes an argument is published with an empty call, so it is found by name but
    // refused here.
    if (!m.call)
        throw ArgumentError("The method " + Type().name + "." + method +
                            " takes an argument and cannot be called without one.");
    m.call(*this);
}

// Works for a detached component too, so error reports can use it at any time.
std::string Component::DebugPath() const {
    return (MyObject ? MyObject->Path() : std::string("(no object)")) + " (" + Type().name + ")";
}

} // namespace Platform
