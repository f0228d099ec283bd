/*
 * Gives each Entity a slot in one process-wide table and turns its handle back into a pointer.
 * Constructors register and the destructor releases; freed slots go on a list that later
 * registrations draw from before the table grows. The table holds plain pointers and owns no
 * entity. Two helpers word the errors for references that are unset, destroyed or of the wrong
 * type.
 */
#include "Platform/Scene/Handle.h"

#include <limits>
#include <vector>

#include "Platform/Scene/Ref.h"
#include "Platform/Scene/Runtime.h"

namespace Platform {

namespace {

struct Slot {
    Object* entity = nullptr;
    // Starts at 1, so a handle with generation 0 matches no slot.
    std::uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots = std::vector<Slot>(1); // slot 0 stands for "none"
    std::vector<std::uint32_t> free;
    std::size_t live = 0;
};

// Never destroyed: entities may outlive static destruction order.
Table& Slots() {
    static Table* table = new Table;
    return *table;
}

} // namespace

Handle HandleTable::Register(Object* entity) {
    Table& t = Slots();
    std::uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    t.slots[index].entity = entity;
    ++t.live;
    return Handle{index, t.slots[index].generation};
}

void HandleTable::Release(Handle handle) {
    Table& t = Slots();
    if (handle.IsNone() || handle.index >= t.slots.size()) return;
    Slot& s = t.slots[handle.index];
    // The null test matters for a retired slot, whose generation still matches: without it a
    // second release would lower the live count twice.
    if (s.generation != handle.generation || s.entity == nullptr) return;
    s.entity = nullptr;
    --t.live;
    // A slot whose generation would wrap is retired for good.
    if (s.generation == std::numeric_limits<std::uint32_t>::max()) return;
    // Raised at release, not at reuse: once {5, 1} is freed it is stale, and the slot's next
    // entity gets {5, 2}.
    ++s.generation;
    t.free.push_back(handle.index);
}

Object* HandleTable::Resolve(Handle handle) {
    const Table& t = Slots();
    if (handle.IsNone() || handle.index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[handle.index];
    return s.generation == handle.generation ? s.entity : nullptr;
}

std::size_t HandleTable::LiveCount() { return Slots().live; }

void ThrowMissingReference(const std::type_info& type, bool wasSet) {
    const std::string name = Runtime::Demangle(type.name());
    throw MissingReferenceError(wasSet ? "The " + name + " has been destroyed but you are still trying to access it."
                                       : "The reference to a " + name + " has not been set.");
}

void ThrowWrongKind(const std::type_info& wanted, const std::type_info& found) {
    throw InvalidCastError("A reference to a " + Runtime::Demangle(wanted.name()) + " points at a " +
                           Runtime::Demangle(found.name()) + ".");
}

Entity::Entity() : MyHandle(HandleTable::Register(this)) {}

Entity::Entity(const Entity& other) : Object(other), MyHandle(HandleTable::Register(this)) {}

Entity& Entity::operator=(const Entity& other) {
    Object::operator=(other);
    return *this;
}

// Runs after derived destructors; a handle released earlier is ignored, even if its slot was
// reused.
Entity::~Entity() { HandleTable::Release(MyHandle); }

} // namespace Platform
