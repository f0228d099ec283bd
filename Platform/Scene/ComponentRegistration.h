#pragma once

// Registration macro and the builder it hands the class's table function.
// The field and method forms live in Fields.h.

#include "Platform/Scene/ComponentType.h"
#include "Platform/Scene/Fields.h"

#define PLATFORM_REGISTER_COMPONENT_IMPL(Class, Name, Creatable)                           \
    const ::Platform::ComponentType& Class::StaticType() {                                 \
        static const ::Platform::ComponentType& t =                                        \
            ::Platform::TypeBuilder<Class>::Define<Creatable>(Name, &Class::DescribeType); \
        return t;                                                                          \
    }                                                                                      \
    void Class::DescribeType([[maybe_unused]] ::Platform::TypeBuilder<Class>& type)

// Concrete component; Name is its code name in scene files ("Stickman").
#define PLATFORM_REGISTER_COMPONENT_NAMED(Class, Name) PLATFORM_REGISTER_COMPONENT_IMPL(Class, Name, true)
#define PLATFORM_REGISTER_COMPONENT(Class) PLATFORM_REGISTER_COMPONENT_NAMED(Class, #Class)
#define PLATFORM_REGISTER_ABSTRACT_COMPONENT(Class) PLATFORM_REGISTER_COMPONENT_IMPL(Class, #Class, false)
