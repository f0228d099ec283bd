/*
 * Turns vectors into "#"-separated text and back, replaces text, clamps and rotates values, and
 * builds a tween that moves one transform relative to another. The helpers keep no state between
 * calls. Only the tween outlives its call, through an offset that its two callbacks share.
 */
#include "Scripts/Common/Extensions.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "Platform/Core/Errors.h"
#include "Platform/Core/NumberText.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Tweens.h"

std::string Extensions::ConvertVector3toCommandString(Platform::Vector3 v) {
    using Platform::NumberText::FormatFloat;
    return FormatFloat(v.x) + "#" + FormatFloat(v.y) + "#" + FormatFloat(v.z);
}

Platform::Vector3 Extensions::ConvertCommandStringtoVector3(std::string_view s) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Stops at the third part: "1#2#3#4" gives "1", "2" and "3", while "1#2" runs out of "#" after
    // two parts and throws below.
    while (parts.size() < 3) {
        const std::size_t hash = s.find('#', start);
        parts.push_back(s.substr(start, hash == std::string_view::npos ? std::string_view::npos : hash - start));
        if (hash == std::string_view::npos) break;
        start = hash + 1;
    }
    if (parts.size() < 3) {
        throw Platform::OutOfRangeError("A vector text needs three parts separated by \"#\": \"" + std::string(s) +
                                        "\"");
    }
    using Platform::NumberText::ParseFloat;
    return {ParseFloat(parts[0]), ParseFloat(parts[1]), ParseFloat(parts[2])};
}

std::string Extensions::ReplaceAll(std::string text, std::string_view what, std::string_view with) {
    // An empty `what` is found at every position, so the loop below would never end.
    if (what.empty()) return text;
    // The search resumes behind the inserted text: with "a" replaced by "ab", "aa" becomes "aba",
    // is searched again from 2 and ends as "abab".
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

std::int32_t Extensions::Saturated(std::int64_t value) {
    // 3000000000 comes back as 2147483647 instead of wrapping to a negative number.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

Platform::Vector2 Extensions::Rotate(Platform::Vector2 v, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Platform::Tween Extensions::MoveToTarget(Platform::Transform& transform, Platform::Transform& target,
                                         Platform::Vector3 targetLocalEndPosition, float duration, bool keepSourceY) {
    // Held by shared_ptr because both callbacks use the same offset after this function has
    // returned.
    auto offset = std::make_shared<Platform::Vector3>(transform.Position() - target.Position());
    if (keepSourceY) offset->y = 0.0f;
    const Platform::Ref<Platform::Transform> self(transform), followed(target);
    return Platform::Tweens::To([offset] { return *offset; },
                                [offset, self, followed, keepSourceY](Platform::Vector3 value) {
                                    *offset = value;
                                    // The target's position is read again at each step, which is
                                    // what makes the transform follow it.
                                    Platform::Vector3 position = followed->Position() + value;
                                    if (keepSourceY) position.y = self->Position().y + value.y;
                                    self->SetPosition(position);
                                },
                                targetLocalEndPosition, duration)
        .SetTarget(transform);
}
