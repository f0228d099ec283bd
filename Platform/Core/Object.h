#pragma once

namespace Platform {

// Polymorphic root of everything that can send an event.
class Object {
public:
    Object() = default;
    Object(const Object&) = default;
    Object& operator=(const Object&) = default;
    virtual ~Object() = default;
};

} // namespace Platform
