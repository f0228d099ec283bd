#pragma once

#include <string>
#include <vector>

#include "Platform/UI/Graphic.h"

namespace Platform {

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// A text label drawn in the object's rectangle with the UI's one face (see
// Font). Its measures (preferred size, rendered bounds) follow the current
// text at once; ForceMeshUpdate is kept for the code that asks for it.
class Text : public Graphic {
    PLATFORM_COMPONENT(Text, Graphic)
public:
    const std::string& GetText() const { return MyText; }
    void SetText(std::string text) { MyText = std::move(text); }
    float FontSize() const { return MyFontSize; }
    void SetFontSize(float size) { MyFontSize = size; }
    TextAlignment Alignment() const { return MyAlignment; }
    void SetAlignment(TextAlignment alignment) { MyAlignment = alignment; }

    // Whether the text wraps at spaces to fit the width of its rectangle
    // (see Font::Wrap); otherwise only "\n" breaks a line.
    bool WordWrap() const { return MyWordWrap; }
    void SetWordWrap(bool wrap) { MyWordWrap = wrap; }

    // Width and height of the whole text unwrapped, in canvas units.
    float PreferredWidth() const;
    float PreferredHeight() const;
    // The lines as they are drawn, top to bottom, wrapped when WordWrap is on.
    const std::vector<std::string>& Lines() const;
    // Where the rendered text (its lines as drawn) stands in the local space
    // of the rectangle, placed by the alignment; zero size for an empty text.
    Rect TextBounds() const;

    void ForceMeshUpdate() {}

private:
    std::string MyText;
    float MyFontSize = 36.0f;
    TextAlignment MyAlignment = TextAlignment::Center;
    bool MyWordWrap = false;
    // The lines for the text, size and width they were broken for.
    struct LineCache {
        std::string text;
        float fontSize = 0.0f;
        float width = 0.0f;
        bool valid = false;
        std::vector<std::string> lines;
    };
    mutable LineCache MyLines;
};

PLATFORM_ENUM_NAMES(TextAlignment,
                    {{"TopLeft", TextAlignment::TopLeft},
                     {"Top", TextAlignment::Top},
                     {"TopRight", TextAlignment::TopRight},
                     {"Left", TextAlignment::Left},
                     {"Center", TextAlignment::Center},
                     {"Right", TextAlignment::Right},
                     {"BottomLeft", TextAlignment::BottomLeft},
                     {"Bottom", TextAlignment::Bottom},
                     {"BottomRight", TextAlignment::BottomRight}})

} // namespace Platform
