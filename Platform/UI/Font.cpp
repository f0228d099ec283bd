/*
 * Turns font sizes and UTF-8 text into dimensions and lines, with widths and line heights taken
 * from the current TextMeasurer. The other public methods first pass their size through PixelSize,
 * so measuring and wrapping agree on one whole pixel size, and a result of 0 needs no measurer at
 * all. Measure and Wrap split the text at line breaks in the same way; Wrap then hands each
 * paragraph to a greedy breaker that appends to one shared list.
 */
#include "Platform/UI/Font.h"

#include <algorithm>
#include <cmath>

#include "Platform/UI/TextMeasurer.h"

namespace Platform {

int Font::PixelSize(float fontSize) {
    // Written as a negated test so that NaN, which fails the comparison, also gives 0.
    if (!(fontSize > 0.0f) || std::isinf(fontSize)) return 0;
    int size = static_cast<int>(std::lround(fontSize));
    // A small positive size stays visible: 0.3 rounds to 0 and is raised to 1, while 12.5 rounds
    // to 13.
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
        // At most the text's length, which substr still accepts, so a line break at the very end
        // adds one empty line to the count.
        start = end + 1;
    }
    return Vector2{widest, measurer.LineHeight(size) * static_cast<float>(lines)};
}

namespace {

// The next character's end: UTF-8 continuation bytes belong to the character before them.
std::size_t NextCharacter(std::string_view text, std::size_t at) {
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    return at;
}

// Appends the lines of one paragraph (a text without "\n").
void WrapParagraph(std::string_view text, int size, float maxWidth, std::vector<std::string>& lines) {
    TextMeasurer& measurer = TextMeasurer::Current();
    auto fits = [&](std::size_t from, std::size_t to) {
        return to <= from || measurer.LineWidth(text.substr(from, to - from), size) <= maxWidth;
    };
    std::size_t start = 0;
    while (true) {
        // The longest run of whole words from `start` that fits.
        std::size_t fitted = start, next = start;
        bool more = false;
        while (true) {
            std::size_t end = next;
            while (end < text.size() && text[end] == ' ') ++end;
            while (end < text.size() && text[end] != ' ') ++end;
            if (end == next) break; // nothing but the paragraph's end left
            // Measured from the line's start rather than word by word, so the spaces between words
            // count too.
            if (!fits(start, end)) {
                more = true;
                break;
            }
            fitted = next = end;
        }
        // The rest fits, or is empty: an empty paragraph still adds its one empty line.
        if (!more) {
            lines.emplace_back(text.substr(start));
            return;
        }
        if (fitted == start) {
            // Its first word alone is too wide: as many characters as fit, one at least.
            fitted = NextCharacter(text, start);
            while (fitted < text.size() && text[fitted] != ' ' && fits(start, NextCharacter(text, fitted)))
                fitted = NextCharacter(text, fitted);
        }
        lines.emplace_back(text.substr(start, fitted - start));
        start = fitted;
        while (start < text.size() && text[start] == ' ') ++start;
        // Spaces at the end that did not fit are dropped without adding an empty line.
        if (start == text.size()) return;
    }
}

} // namespace

std::vector<std::string> Font::Wrap(std::string_view utf8, float fontSize, float maxWidth) {
    std::vector<std::string> lines;
    const int size = PixelSize(fontSize);
    std::size_t start = 0;
    while (true) {
        const std::size_t end = utf8.find('\n', start);
        const std::string_view paragraph = utf8.substr(start, end == std::string_view::npos ? end : end - start);
        if (size == 0)
            lines.emplace_back(paragraph);
        else
            WrapParagraph(paragraph, size, maxWidth, lines);
        if (end == std::string_view::npos) return lines;
        start = end + 1;
    }
}

} // namespace Platform
