#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

class Component;
struct FieldInfo; // an editor field: name, kind, how data sets it (Fields.h)
struct MethodInfo; // a published method: name and how to call it (Fields.h)

// What the engine knows of a component class: its code name, its base, how
// to make one, its execution order, its editor fields and published methods.
// Lookups of fields and methods walk up to the base classes.
struct ComponentType {
    std::string name;
    const ComponentType* base = nullptr;
    std::unique_ptr<Component> (*create)() = nullptr; // none for abstract bases
    int executionOrder = 0;
    bool executionOrderSet = false;
    std::vector<std::shared_ptr<FieldInfo>> fields;
    std::vector<std::shared_ptr<MethodInfo>> methods;

    const FieldInfo* FindField(const std::string& field) const;
    const MethodInfo* FindMethod(const std::string& method) const;
    int ExecutionOrder() const; // own, else the base's, else 0
    bool IsA(const ComponentType& other) const;
};

// Types by code name, for scene files. The engine registers its own classes
// at start-up and each module of its config registers the module's; a class
// that no registration names cannot be made from data.
class ComponentRegistry {
public:
    static ComponentRegistry& Instance();

    // DuplicateKeyError when another class is registered under the name; the
    // same class again is harmless.
    void Add(const ComponentType& type);
    template <class T>
    void Add() {
        Add(T::StaticType());
    }
    const ComponentType* FindType(const std::string& name) const;
    std::vector<const ComponentType*> All() const; // by name
    void Clear();

    static const ComponentType* Find(const std::string& name) { return Instance().FindType(name); }

private:
    ComponentRegistry() = default;
    std::vector<const ComponentType*> MyTypes; // sorted by name
};

} // namespace Platform
