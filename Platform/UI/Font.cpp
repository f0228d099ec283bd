#include "Platform/UI/Font.h"

#include <algorithm>
#include <cmath>

#include "Platform/UI/TextMeasurer.h"

namespace Platform {

int Font::PixelSize(float fontSize) {
    if (!(fontSize > 0.0f) || std::isinf(fontSize)) return 0;
    int size = static_cast<int>(std::lround(fontSize));
    return size < 1 ? 1 : size;
}

float Font::LineHeight(float fontSize) {
    const int size = PixelSize(fontSize);
    return size == 0 ? 0.0f : TextMeasurer::Current().LineHeight(size);
}

Vector2 Font::Measure(std::string_view utf8, float fontSize) {
    const int size = PixelSize(fontSize);
    if (size == 0) return Vector2{};
    TextMeasurer& measurer = TextMeasurer::Current();
    float widest = 0.0f;
    int lines = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = utf8.find('\n', start);
        const std::string_view line = utf8.substr(start, end == std::string_view::npos ? end : end - start);
        ++lines;
        if (!line.empty()) widest = std::max(widest, measurer.LineWidth(line, size));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return Vector2{widest, measurer.LineHeight(size) * static_cast<float>(lines)};
}

} // namespace Platform
