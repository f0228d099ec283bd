/*
 * Turns linear progress into eased progress, clamping t to 0 and 1 first; OutQuad at 0.5 gives 0.5
 * * 1.5 = 0.75.
 */
#include "Platform/Tween/Ease.h"

#include <cmath>

#include "Platform/Core/Math.h"

namespace Platform {

float Evaluate(Ease ease, float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * Pi * 0.5f);
    case Ease::OutSine: return std::sin(t * Pi * 0.5f);
    case Ease::OutQuad: return t * (2.0f - t);
    }
    return t;
}

} // namespace Platform
