/*
 * Measures a label and breaks it into lines through Font, then places the resulting block in the
 * rectangle by its alignment. Lines keeps its last result and breaks again only when its inputs
 * differ, so setters need not invalidate anything.
 */
#include "Platform/UI/Text.h"

#include <algorithm>
#include <limits>

#include "Platform/UI/Font.h"
#include "Platform/UI/RectTransform.h"

namespace Platform {

PLATFORM_REGISTER_COMPONENT(Text) {
    type.Field("Text", &Text::MyText);
    type.Field("FontSize", &Text::MyFontSize);
    type.Field("Alignment", &Text::MyAlignment);
    type.Field("WordWrap", &Text::MyWordWrap);
}

float Text::PreferredWidth() const { return MyText.empty() ? 0.0f : Font::Measure(MyText, MyFontSize).x; }

float Text::PreferredHeight() const { return MyText.empty() ? 0.0f : Font::Measure(MyText, MyFontSize).y; }

const std::vector<std::string>& Text::Lines() const {
    // Without wrapping the width is infinite, and infinity equals itself, so the cache still
    // matches. Toggling the wrap shows up as a changed width.
    const float width = MyWordWrap ? GetRectTransform().GetRect().width : std::numeric_limits<float>::infinity();
    LineCache& c = MyLines;
    if (!c.valid || c.fontSize != MyFontSize || c.width != width || c.text != MyText) {
        c.lines = Font::Wrap(MyText, MyFontSize, width);
        c.text = MyText;
        c.fontSize = MyFontSize;
        c.width = width;
        c.valid = true;
    }
    // The reference points into the cache, so a later call that breaks the text again changes what
    // it shows.
    return c.lines;
}

Rect Text::TextBounds() const {
    Rect r = GetRectTransform().GetRect();
    Vector2 size;
    if (!MyText.empty()) {
        const std::vector<std::string>& lines = Lines();
        for (const std::string& line : lines) size.x = std::max(size.x, Font::Measure(line, MyFontSize).x);
        size.y = Font::LineHeight(MyFontSize) * static_cast<float>(lines.size());
    }
    // Relies on the enum's row by row order: Right is 5, giving column 2 and row 1.
    int column = static_cast<int>(MyAlignment) % 3; // left, centre, right
    int row = static_cast<int>(MyAlignment) / 3; // top, middle, bottom
    float x = column == 0 ? r.xMin() : (column == 1 ? r.center().x - size.x * 0.5f : r.xMax() - size.x);
    float y = row == 0 ? r.yMax() - size.y : (row == 1 ? r.center().y - size.y * 0.5f : r.yMin());
    return Rect(x, y, size.x, size.y);
}

} // namespace Platform
