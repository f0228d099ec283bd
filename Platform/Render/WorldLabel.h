#pragma once

#include <string>

#include "Platform/Render/WorldGraphic.h"

namespace Platform {

// A text in the world (a hole's count), in the UI's face, centred on its
// object. FontSize is the height of one line in world units.
class WorldLabel : public WorldGraphic {
    PLATFORM_COMPONENT(WorldLabel, WorldGraphic)
public:
    const std::string& GetText() const { return MyText; }
    void SetText(std::string text) { MyText = std::move(text); }
    float FontSize() const { return MyFontSize; }
    void SetFontSize(float size) { MyFontSize = size; }

    // The text's width and height in world units ("\n" breaks a line); zero for an empty text.
    Vector2 Size() const override;

    // The UI font size a renderer measures and draws the text at before
    // scaling it to FontSize; Size is measured at it too.
    static constexpr float MeasureFontSize = 64.0f;

private:
    std::string MyText;
    float MyFontSize = 0.5f;
};

} // namespace Platform
