#pragma once

#include <cstdint>
#include <functional>

#include "Platform/Core/Object.h"

namespace Platform {

// Identity of a live scene object or component: a slot and the slot's
// generation. A slot is reused only with a new generation, so a stale handle
// never resolves to the object that took its place.
struct Handle {
    std::uint32_t index = 0; // 0 is "none"
    std::uint32_t generation = 0;
    constexpr bool IsNone() const { return index == 0; }
    friend constexpr bool operator==(Handle a, Handle b) { return a.index == b.index && a.generation == b.generation; }
};

// The table behind every handle. Scene objects and components register when
// they are made and are released when their removal takes effect.
class HandleTable {
public:
    static Handle Register(Object* entity);
    static void Release(Handle handle);
    // nullptr when the handle is none or stale.
    static Object* Resolve(Handle handle);
    static std::size_t LiveCount();
};

// Base of the things a Ref can point at.
class Entity : public Object {
public:
    Entity();
    Entity(const Entity& other); // a copy is a new entity with its own handle
    Entity& operator=(const Entity& other); // keeps this entity's handle
    ~Entity() override;
    Handle GetHandle() const { return MyHandle; }

private:
    Handle MyHandle;
};

} // namespace Platform

template <>
struct std::hash<Platform::Handle> {
    std::size_t operator()(Platform::Handle h) const noexcept {
        return (static_cast<std::size_t>(h.generation) << 32) ^ h.index;
    }
};
