#pragma once

// Field kinds: FieldTraits<T> for every member type a scene file can set, and
// TypeBuilder<C>::Field built on them.

#include "Platform/Scene/Fields.h"
