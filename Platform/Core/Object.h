#pragma once

#include <memory>

namespace Platform {

// Polymorphic root of everything that can send an event.
class Object {
public:
    Object() = default;
    // A copy is an object of its own: it does not share the original's life.
    Object(const Object&) noexcept {}
    Object& operator=(const Object&) noexcept { return *this; }
    virtual ~Object() = default;

    // Expires when this object is destroyed, so that an event can tell a
    // handler whose owner is gone instead of calling into freed memory.
    std::weak_ptr<const void> LifeToken() const {
        if (!MyLife) MyLife = std::make_shared<char>();
        return MyLife;
    }

private:
    mutable std::shared_ptr<char> MyLife;
};

} // namespace Platform
