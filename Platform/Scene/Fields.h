#pragma once

// Editor fields and published methods of component classes.
//
// A field is declared once with its name and member; its kind follows from the
// member's type (numbers, booleans, texts, enumerations with EnumNames, vectors,
// colours, lists and arrays of these and of plain rows with RowFields,
// Ref<SceneObject>/Ref<SomeComponent> to objects of the same file by "id",
// templates, sprites and sound clips by resource path, and bindings of
// methods by name). The scene-file loader sets fields through FieldInfo;
// Instantiate uses it to point references inside a copied tree at the copies.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "Platform/Scene/ComponentType.h"
#include "Platform/Scene/Handle.h"

namespace Platform {

class Component;
class DataValue;

// A published method. `call` is set for methods without an argument;
// `callWithArgument` for methods of one argument of type `argumentType`
// (it receives a pointer to that argument).
struct MethodInfo {
    std::string name;
    std::function<void(Component&)> call;
    std::type_index argumentType = typeid(void);
    std::string argumentKind; // for messages
    std::function<void(Component&, const void* argument)> callWithArgument;
};

// Filled in by the field-kind traits (FieldTraits<T>, see FieldKinds.h).
struct FieldInfo {
    std::string name;
    std::string kind; // for messages: "float", "text", "reference to Image", ...
    // Sets the field of `target` from one value of a data file; throws
    // FormatError with a message naming the expected kind.
    std::function<void(Component& target, const DataValue& value)> set;
    // Rewrites every reference held in the field (used by Instantiate).
    std::function<void(Component& target, const std::function<Handle(Handle)>& map)> remapRefs;
};

template <class T>
struct FieldTraits; // specialised per field kind in FieldKinds.h

template <class C>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& type) : MyType(type) {}

    template <class T>
    TypeBuilder& Field(const std::string& name, T C::*member);

    TypeBuilder& Method(const std::string& name, void (C::*method)()) {
        auto m = std::make_shared<MethodInfo>();
        m->name = name;
        m->call = [method](Component& c) { (static_cast<C&>(c).*method)(); };
        MyType.methods.push_back(std::move(m));
        return *this;
    }

    // A method of one argument: scene bindings that pass that argument (a
    // slider's value, a pointer event) can call it.
    template <class B, class A>
    requires std::is_base_of_v<B, C> TypeBuilder& Method(const std::string& name, void (B::*method)(A)) {
        using Arg = std::remove_cvref_t<A>;
        auto m = std::make_shared<MethodInfo>();
        m->name = name;
        m->argumentType = typeid(Arg);
        m->argumentKind = typeid(Arg).name();
        m->callWithArgument = [method](Component& c, const void* argument) {
            (static_cast<C&>(c).*method)(*const_cast<Arg*>(static_cast<const Arg*>(argument)));
        };
        MyType.methods.push_back(std::move(m));
        return *this;
    }

    TypeBuilder& ExecutionOrder(int order) {
        MyType.executionOrder = order;
        MyType.executionOrderSet = true;
        return *this;
    }

    template <bool Creatable>
    static const ComponentType& Define(const char* name, void (*fill)(TypeBuilder<C>&)) {
        static ComponentType type;
        type.name = name;
        type.base = &C::BaseComponent::StaticType();
        if constexpr (Creatable) {
            type.create = []() -> std::unique_ptr<Component> { return std::make_unique<C>(); };
        }
        TypeBuilder<C> builder(type);
        fill(builder);
        return type;
    }

private:
    ComponentType& MyType;
};

} // namespace Platform
#include "Platform/Scene/FieldKinds.h"
