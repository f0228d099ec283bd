#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Scene/ComponentType.h"
#include "Platform/Scene/Handle.h"

namespace Platform {

class SceneObject;
class Transform;
template <class C>
class TypeBuilder;

// Base of every scene component. The engine calls the five steps:
// OnCreate when the object is created (scene load, Instantiate, AddComponent),
// OnFirstFrame once before the first OnFrame (execution order, then creation
// order), OnFrame every frame and OnPhysicsStep every physics step while the
// object is active in the hierarchy and the component enabled, and OnRemove
// when the object's removal takes effect.
class Component : public Entity {
public:
    Component();
    Component(const Component& other); // copies fields; the copy belongs to no object yet
    Component& operator=(const Component&) = delete;
    ~Component() override;

    static const ComponentType& StaticType();
    virtual const ComponentType& Type() const;
    virtual std::unique_ptr<Component> CloneComponent() const;

    virtual void OnCreate() {}
    virtual void OnFirstFrame() {}
    virtual void OnFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnRemove() {}

    SceneObject& GetSceneObject() const; // throws MissingReferenceError when detached
    bool HasSceneObject() const { return MyObject != nullptr; }
    Transform& GetTransform() const;
    bool Enabled() const { return MyEnabled; }
    void SetEnabled(bool enabled) { MyEnabled = enabled; }
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Delayed call of a method by its published name, in scaled seconds. A
    // delay of 0 runs in the next delayed-call pass, never inside the caller.
    // An unknown name is an ArgumentError naming the class and the method.
    void Invoke(const std::string& method, float delaySeconds);
    void CancelInvoke(const std::string& method);
    void CancelInvoke();
    bool IsInvoking(const std::string& method) const;
    // Calls a published method at once (buttons and other scene bindings).
    void CallMethod(const std::string& method);

    // "Object/Child/Grandchild (TypeName)", for reports.
    std::string DebugPath() const;

private:
    friend class SceneTree; // puts components on objects; see SceneTree.h
    SceneObject* MyObject = nullptr;
    bool MyEnabled = true;
};

} // namespace Platform

// Inside the class body of a concrete component, first thing:
//     PLATFORM_COMPONENT(Stickman, CharacterBase)
// In its .cpp, the one table of editor fields and callable methods (the
// body of the class's static DescribeType, so it may name private members):
//     PLATFORM_REGISTER_COMPONENT(Stickman) {
//         type.Field("Speed", &Stickman::MySpeed);
//         type.Method("MoveFinished", &Stickman::MoveFinished);
//     }
// and in its layer's registration function (EngineComponents, GameModule):
//     registry.Add<Stickman>();
// Abstract bases use PLATFORM_ABSTRACT_COMPONENT (not creatable from data).
#define PLATFORM_COMPONENT(Class, Base)                                             \
public:                                                                             \
    using BaseComponent = Base;                                                     \
    static const ::Platform::ComponentType& StaticType();                           \
    static void DescribeType(::Platform::TypeBuilder<Class>& type);                 \
    const ::Platform::ComponentType& Type() const override { return StaticType(); } \
    std::unique_ptr<::Platform::Component> CloneComponent() const override { return std::make_unique<Class>(*this); }

#define PLATFORM_ABSTRACT_COMPONENT(Class, Base)                    \
public:                                                             \
    using BaseComponent = Base;                                     \
    static const ::Platform::ComponentType& StaticType();           \
    static void DescribeType(::Platform::TypeBuilder<Class>& type); \
    const ::Platform::ComponentType& Type() const override { return StaticType(); }

#include "Platform/Scene/ComponentRegistration.h"
