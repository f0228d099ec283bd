#pragma once

#include <string_view>

#include "Platform/Core/Math.h"

namespace Platform {
class SceneObject;
}

// Test helpers that reach UI controls by path, the way a player reaches them:
// by touching the screen where they are drawn.
namespace Platform::Headless {

// "Root/Child/Grandchild" across the loaded scenes, inactive objects too;
// MissingReferenceError naming the path when there is none.
SceneObject& FindByPath(std::string_view path);
// Where the centre of the object's rectangle is on the screen (for a plain
// Transform, its position).
Vector2 ScreenPointOf(const SceneObject& object);
// A tap (see Tap) on the centre of the control at the path. Whether it hits
// the control is up to the UI, as for a player: a control covered by another
// or hidden gets nothing.
void TapControl(std::string_view path);

} // namespace Platform::Headless
