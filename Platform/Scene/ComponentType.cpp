#include "Platform/Scene/ComponentType.h"

#include <cstdio>
#include <cstdlib>
#include <map>

#include "Platform/Scene/Fields.h"

namespace Platform {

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
    for (const ComponentType* t = this; t; t = t->base)
        if (t->executionOrderSet) return t->executionOrder;
    return 0;
}

bool ComponentType::IsA(const ComponentType& other) const {
    for (const ComponentType* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

namespace {
std::map<std::string, const ComponentType*>& Types() {
    static auto* types = new std::map<std::string, const ComponentType*>;
    return *types;
}
} // namespace

void ComponentRegistry::Add(const ComponentType& type) {
    auto [it, added] = Types().emplace(type.name, &type);
    if (!added && it->second != &type) {
        // Two classes under one name would make scene files ambiguous; this runs
        // during static initialisation, where nothing could catch an exception.
        std::fprintf(stderr, "Two component classes are registered as '%s'.\n", type.name.c_str());
        std::abort();
    }
}

const ComponentType* ComponentRegistry::Find(const std::string& name) {
    auto it = Types().find(name);
    return it == Types().end() ? nullptr : it->second;
}

} // namespace Platform
