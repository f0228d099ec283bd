#pragma once

// Registration macro and the builder it hands the class's table function.
// The field and method forms live in Fields.h.

#include "Platform/Scene/ComponentType.h"
#include "Platform/Scene/Fields.h"

#define PLATFORM_REGISTER_COMPONENT_IMPL(Class, Name, Creatable, Id)                            \
    const ::Platform::ComponentType& Class::StaticType() {                                     \
        static const ::Platform::ComponentType& t =                                            \
            ::Platform::TypeBuilder<Class>::Define<Creatable>(Name, &Class::DescribeType);      \
        return t;                                                                              \
    }                                                                                          \
    void Class::DescribeType([[maybe_unused]] ::Platform::TypeBuilder<Class>& type)

#define PLATFORM_REGISTER_COMPONENT_ID2(Class, Name, Creatable, Id) PLATFORM_REGISTER_COMPONENT_IMPL(Class, Name, Creatable, Id)
#define PLATFORM_REGISTER_COMPONENT_ID(Class, Name, Creatable, Id) PLATFORM_REGISTER_COMPONENT_ID2(Class, Name, Creatable, Id)

// Concrete component; Name is its code name in scene files ("Stickman").
#define PLATFORM_REGISTER_COMPONENT_NAMED(Class, Name) PLATFORM_REGISTER_COMPONENT_ID(Class, Name, true, __COUNTER__)
#define PLATFORM_REGISTER_COMPONENT(Class) PLATFORM_REGISTER_COMPONENT_NAMED(Class, #Class)
#define PLATFORM_REGISTER_ABSTRACT_COMPONENT(Class) PLATFORM_REGISTER_COMPONENT_ID(Class, #Class, false, __COUNTER__)
