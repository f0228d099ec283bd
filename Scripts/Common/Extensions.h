#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "Platform/Core/Math.h"
#include "Platform/Core/Random.h"
#include "Platform/Tween/Tween.h"

namespace Platform {
class Transform;
}

// Vector, text and number helpers and the list shuffle shared by the game's code.
class Extensions {
public:
    // "x#y#z", each number in the invariant general format of at most 7
    // significant digits: 1.5#0#-2.25, 2.5E+07, 1E-05.
    static std::string ConvertVector3toCommandString(Platform::Vector3 v);
    // Reads the first three "#"-separated parts (more are ignored).
    // OutOfRangeError for fewer than three parts, FormatError for a part that
    // is not a number (an empty part included).
    static Platform::Vector3 ConvertCommandStringtoVector3(std::string_view s);

    // Fisher-Yates from the top: count - 1 draws from Platform::Random.
    template <class List>
    static void Shuffle(List& list) {
        std::size_t n = list.size();
        while (n > 1) {
            const std::size_t k = static_cast<std::size_t>(Platform::Random::Range(0, static_cast<int>(n)));
            --n;
            // The element type, not auto: a list of bits hands out proxies into itself.
            typename List::value_type value = std::move(list[k]);
            list[k] = std::move(list[n]);
            list[n] = std::move(value);
        }
    }

    static bool IsZero(Platform::Vector2 v) { return v.x == 0.0f && v.y == 0.0f; }
    // `angle` in radians, counter-clockwise.
    static Platform::Vector2 Rotate(Platform::Vector2 v, float angle);
    static Platform::Vector3 ConvertVector2XYtoVector3XZ(Platform::Vector2 v) { return {v.x, 0.0f, v.y}; }
    static Platform::Vector2 ConvertVector3XZtoVector2XY(Platform::Vector3 v) { return {v.x, v.z}; }

    // Every `what` in `text` replaced by `with`, from the left; what `with`
    // brings in is not searched again.
    static std::string ReplaceAll(std::string text, std::string_view what, std::string_view with);
    // Coin sums, counts and levels stop at the ends of the 32-bit range.
    static std::int32_t Saturated(std::int64_t value);

    // Tweens the offset of `transform` from `target` (world positions) to
    // `targetLocalEndPosition`, following the target as it moves. With
    // `keepSourceY` the offset's height starts at 0 and is added to the
    // transform's own height instead. The tween belongs to `transform`.
    static Platform::Tween MoveToTarget(Platform::Transform& transform, Platform::Transform& target,
                                        Platform::Vector3 targetLocalEndPosition, float duration, bool keepSourceY);
};
