#pragma once

#include <cstddef>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "Platform/Core/Errors.h"
#include "Platform/Scene/Handle.h"

namespace Platform {

// MissingReferenceError naming the type: "has not been set" or "has been destroyed".
[[noreturn]] void ThrowMissingReference(const std::type_info& type, bool wasSet);
// InvalidCastError naming both types: a reference read as a kind its target is not.
[[noreturn]] void ThrowWrongKind(const std::type_info& wanted, const std::type_info& found);

// A safe reference to a scene object or component. It reads as none once the
// target's removal has taken effect at the end of a frame; until then it still
// sees the target. Reading through a none reference throws MissingReferenceError.
// A reference made from the handle of a target that is no T (FromHandle) is
// never read as a T: any read throws InvalidCastError.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : MyHandle(target ? static_cast<const Entity*>(target)->GetHandle() : Handle{}) {}
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : MyHandle(other.GetHandle()) {}

    // The target, or nullptr when none.
    T* Get() const {
        Object* o = HandleTable::Resolve(MyHandle);
        if (!o) return nullptr;
        if (typeid(*o) == typeid(T)) return static_cast<T*>(o); // the usual case, without a search
        if (T* target = dynamic_cast<T*>(o)) return target;
        ThrowWrongKind(typeid(T), typeid(*o));
    }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    T& Checked() const {
        T* p = Get();
        if (!p) ThrowMissingReference(typeid(T), !MyHandle.IsNone());
        return *p;
    }
    // Alive: set and not removed.
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    // Was ever given a target (even one that is gone now).
    bool WasSet() const { return !MyHandle.IsNone(); }
    void Reset() { MyHandle = {}; }
    Handle GetHandle() const { return MyHandle; }
    static Ref FromHandle(Handle h) {
        Ref r;
        r.MyHandle = h;
        return r;
    }

    // Like engine references compared with null: two references to removed
    // targets, or a removed one and none, are equal.
    template <class U>
    friend bool operator==(const Ref& a, const Ref<U>& b) {
        const bool aa = a.IsAlive(), ba = b.IsAlive();
        if (!aa || !ba) return aa == ba;
        return a.GetHandle() == b.GetHandle();
    }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a.IsAlive(); }
    friend bool operator==(const Ref& a, const T* p) { return a.Get() == p && (p != nullptr || !a.IsAlive()); }

private:
    Handle MyHandle;
};

} // namespace Platform
