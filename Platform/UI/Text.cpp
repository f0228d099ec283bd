#include "Platform/UI/Text.h"

#include "Platform/UI/Font.h"
#include "Platform/UI/RectTransform.h"

namespace Platform {

PLATFORM_REGISTER_COMPONENT(Text) {
    type.Field("Text", &Text::MyText);
    type.Field("FontSize", &Text::MyFontSize);
    type.Field("Alignment", &Text::MyAlignment);
}

float Text::PreferredWidth() const { return MyText.empty() ? 0.0f : Font::Measure(MyText, MyFontSize).x; }

float Text::PreferredHeight() const { return MyText.empty() ? 0.0f : Font::Measure(MyText, MyFontSize).y; }

Rect Text::TextBounds() const {
    Rect r = GetRectTransform().GetRect();
    Vector2 size = MyText.empty() ? Vector2{} : Font::Measure(MyText, MyFontSize);
    int column = static_cast<int>(MyAlignment) % 3;  // left, centre, right
    int row = static_cast<int>(MyAlignment) / 3;     // top, middle, bottom
    float x = column == 0 ? r.xMin() : (column == 1 ? r.center().x - size.x * 0.5f : r.xMax() - size.x);
    float y = row == 0 ? r.yMax() - size.y : (row == 1 ? r.center().y - size.y * 0.5f : r.yMin());
    return Rect(x, y, size.x, size.y);
}

} // namespace Platform
