#pragma once

#include <memory>
#include <string_view>

namespace Platform {

// What measures text for the UI in its one typeface; Font is what the UI
// calls. Sizes are whole pixels, 1 or more. The window's drawing backend
// renders with the same measurer, so that text fits where it was laid out.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;

    // From one line's top to the next line's.
    virtual float LineHeight(int pixelSize) = 0;
    // Width of one line of UTF-8 text, without line breaks.
    virtual float LineWidth(std::string_view utf8Line, int pixelSize) = 0;

    // The measurer in use. Error when no backend has installed one.
    static TextMeasurer& Current();
    static void Install(std::shared_ptr<TextMeasurer> measurer);
};

} // namespace Platform
