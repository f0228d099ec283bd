#pragma once

namespace Platform {

// Shape of a tween's progress over its duration.
enum class Ease { Linear, InSine, OutSine, OutQuad };

// The ease of every tween and sequence that is given none.
inline constexpr Ease DefaultEase = Ease::OutQuad;

// Eased progress for t in [0, 1]; 0 and 1 map exactly onto themselves.
float Evaluate(Ease ease, float t);

} // namespace Platform
