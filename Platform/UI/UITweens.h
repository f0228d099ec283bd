#pragma once

#include "Platform/Tween/Tweens.h"

namespace Platform {
class Graphic;
class Slider;
} // namespace Platform

// Tween shortcuts on UI controls. The control is the tween's target, so the
// tween ends, without callbacks, when the control's object is removed.
namespace Platform::Tweens {

// The colour's alpha alone; red, green and blue as they are while it runs.
Tween Fade(Graphic& graphic, float endAlpha, float duration);
Tween ColorTo(Graphic& graphic, Color end, float duration);
// The slider's value, set as code sets it: no change notification.
Tween Value(Slider& slider, float end, float duration);

} // namespace Platform::Tweens
