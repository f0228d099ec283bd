/*
 * Registers the label's fields and measures its text in world units.
 */
#include "Platform/Render/WorldLabel.h"

#include "Platform/Scene/ComponentRegistration.h"
#include "Platform/UI/Font.h"

namespace Platform {

PLATFORM_REGISTER_COMPONENT(WorldLabel) {
    type.Field("Text", &WorldLabel::MyText);
    type.Field("FontSize", &WorldLabel::MyFontSize);
}

Vector2 WorldLabel::Size() const {
    if (MyText.empty() || !(MyFontSize > 0.0f)) return {};
    const float lineHeight = Font::LineHeight(MeasureFontSize);
    if (!(lineHeight > 0.0f)) return {};
    // Makes one line MyFontSize high: if a line measures 80 at the measuring size, a FontSize of
    // 0.5 scales by 0.00625.
    return Font::Measure(MyText, MeasureFontSize) * (MyFontSize / lineHeight);
}

} // namespace Platform
