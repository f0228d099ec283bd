/*
 * Answers questions about a component class by walking its chain of base types, and keeps the
 * process-wide table that turns a code name into such a type. The table is a vector held in name
 * order, so adding and finding share one binary search. It stores bare addresses, so a type must
 * outlive its entry.
 */
#include "Platform/Scene/ComponentType.h"

#include <algorithm>

#include "Platform/Core/Errors.h"

#include "Platform/Scene/Fields.h"

namespace Platform {

// The class itself is searched before its bases, so a field declared again under the same name
// hides the inherited one.
const FieldInfo* ComponentType::FindField(const std::string& field) const {
    for (const ComponentType* t = this; t; t = t->base)
        for (const auto& f : t->fields)
            if (f->name == field) return f.get();
    return nullptr;
}

const MethodInfo* ComponentType::FindMethod(const std::string& method) const {
    for (const ComponentType* t = this; t; t = t->base)
        for (const auto& m : t->methods)
            if (m->name == method) return m.get();
    return nullptr;
}

int ComponentType::ExecutionOrder() const {
    // The flag decides, not the number: an explicit 0 on a class wins over a base's 100.
    for (const ComponentType* t = this; t; t = t->base)
        if (t->executionOrderSet) return t->executionOrder;
    return 0;
}

bool ComponentType::IsA(const ComponentType& other) const {
    for (const ComponentType* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry* registry = new ComponentRegistry;
    return *registry;
}

namespace {
bool NameBefore(const ComponentType* type, const std::string& name) { return type->name < name; }
} // namespace

void ComponentRegistry::Add(const ComponentType& type) {
    auto at = std::lower_bound(MyTypes.begin(), MyTypes.end(), type.name, NameBefore);
    // The search gives the first name not before the new one, so a duplicate can only sit here.
    if (at != MyTypes.end() && (*at)->name == type.name) {
        if (*at == &type) return;
        // Two classes under one name would make scene files ambiguous.
        throw DuplicateKeyError("Two component classes are registered as '" + type.name + "'.");
    }
    MyTypes.insert(at, &type);
}

const ComponentType* ComponentRegistry::FindType(const std::string& name) const {
    auto at = std::lower_bound(MyTypes.begin(), MyTypes.end(), name, NameBefore);
    return at != MyTypes.end() && (*at)->name == name ? *at : nullptr;
}

std::vector<const ComponentType*> ComponentRegistry::All() const { return MyTypes; }

void ComponentRegistry::Clear() { MyTypes.clear(); }

} // namespace Platform
