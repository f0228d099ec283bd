#pragma once

#include <string>

#include "Platform/Scene/FieldKinds.h"

namespace Platform {

// One state of an Animator, a row of its "States" field.
struct AnimatorState {
    std::string Name;
    float Length = 1.0f; // seconds at speed 1
    bool Loop = true;
    // Where a state that does not loop goes by itself at its end; "" holds its last pose.
    std::string Next;
};

PLATFORM_ROW_FIELDS(AnimatorState) {
    row.Field("Name", &AnimatorState::Name);
    row.Field("Length", &AnimatorState::Length);
    row.Field("Loop", &AnimatorState::Loop);
    row.Field("Next", &AnimatorState::Next);
}

} // namespace Platform
