#include "Scripts/Common/Extensions.h"

#include <cmath>
#include <vector>

#include "Platform/Core/Errors.h"
#include "Platform/Core/NumberText.h"

std::string Extensions::ConvertVector3toCommandString(Platform::Vector3 v) {
    using Platform::NumberText::FormatFloat;
    return FormatFloat(v.x) + "#" + FormatFloat(v.y) + "#" + FormatFloat(v.z);
}

Platform::Vector3 Extensions::ConvertCommandStringtoVector3(std::string_view s) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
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

Platform::Vector2 Extensions::Rotate(Platform::Vector2 v, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
