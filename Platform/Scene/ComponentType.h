#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

class Component;
struct FieldInfo;   // an editor field: name, kind, how data sets it (Fields.h)
struct MethodInfo;  // a published method: name and how to call it (Fields.h)

// What the engine knows of a component class: its code name, its base, how
// to make one, its execution order, its editor fields and published methods.
// Lookups of fields and methods walk up to the base classes.
struct ComponentType {
    std::string name;
    const ComponentType* base = nullptr;
    std::unique_ptr<Component> (*create)() = nullptr;   // none for abstract bases
    int executionOrder = 0;
    bool executionOrderSet = false;
    std::vector<std::shared_ptr<FieldInfo>> fields;
    std::vector<std::shared_ptr<MethodInfo>> methods;

    const FieldInfo* FindField(const std::string& field) const;
    const MethodInfo* FindMethod(const std::string& method) const;
    int ExecutionOrder() const;  // own, else the base's, else 0
    bool IsA(const ComponentType& other) const;
};

// Types by code name, for scene files.
class ComponentRegistry {
public:
    static void Add(const ComponentType& type);
    static const ComponentType* Find(const std::string& name);
};

} // namespace Platform
