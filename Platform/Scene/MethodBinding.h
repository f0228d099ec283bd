#pragma once

#include <cstddef>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "Platform/Scene/Handle.h"

namespace Platform {

class Component;
struct MethodInfo;

// Methods bound by name, each on its own target component: what a button's
// click or a slider's change calls. Scene files fill them (see FieldKinds.h);
// code may add to them. Invoke calls each bound method in order; a target
// that is gone is skipped, and an exception ends only its own call (it is
// reported and counted by the frame loop).
class BindingBase {
public:
    struct Entry {
        Handle target;
        const MethodInfo* method = nullptr;
    };

    std::size_t Count() const { return MyEntries.size(); }
    void Clear() { MyEntries.clear(); }
    const std::vector<Entry>& Entries() const { return MyEntries; }
    std::vector<Entry>& MutableEntries() { return MyEntries; }

    // Whether a binding passing `argument` (void: none) can call `method`:
    // methods without an argument always can.
    static bool Accepts(const MethodInfo& method, std::type_index argument);

protected:
    // ArgumentError naming the class and the method when it is not published
    // or takes another argument.
    void AddEntry(Component& target, const std::string& method, std::type_index argument);
    void InvokeAll(const void* argument, std::type_index type) const;

private:
    std::vector<Entry> MyEntries;
};

template <class Arg = void>
class MethodBinding : public BindingBase {
public:
    using Argument = Arg;
    void Add(Component& target, const std::string& method) { AddEntry(target, method, typeid(Arg)); }
    void Invoke(const Arg& argument) const { InvokeAll(&argument, typeid(Arg)); }
};

template <>
class MethodBinding<void> : public BindingBase {
public:
    using Argument = void;
    void Add(Component& target, const std::string& method) { AddEntry(target, method, typeid(void)); }
    void Invoke() const { InvokeAll(nullptr, typeid(void)); }
};

using Binding = MethodBinding<>;

} // namespace Platform
