#pragma once

#include <map>
#include <string>
#include <string_view>

#include "Platform/UI/TextMeasurer.h"

struct _TTF_Font;

namespace Platform::Sdl {

// Text measured with SDL_ttf from one font file. The faces it opens, one per
// pixel size, stay open with it, for drawing the same text.
class TtfTextMeasurer : public TextMeasurer {
public:
    static constexpr const char* DefaultFamily = "DejaVu Sans";

    // `fontFile` empty: the system's DefaultFamily, as fontconfig finds it.
    // IOError naming the file when it cannot be read.
    explicit TtfTextMeasurer(const std::string& fontFile = {});
    ~TtfTextMeasurer() override;
    TtfTextMeasurer(const TtfTextMeasurer&) = delete;
    TtfTextMeasurer& operator=(const TtfTextMeasurer&) = delete;

    float LineHeight(int pixelSize) override;
    float LineWidth(std::string_view utf8Line, int pixelSize) override;

    const std::string& File() const { return MyFile; }
    // The face at a pixel size, owned here. IOError naming the file when it
    // cannot be opened as a font.
    _TTF_Font* Face(int pixelSize);

    // The file fontconfig matches for a family. IOError when no installed
    // font is of that family (fontconfig would offer another one).
    static std::string FindSystemFont(const std::string& family);

private:
    std::string MyFile;
    std::map<int, _TTF_Font*> MyFaces;
    bool MyLibraryStarted = false;
};

} // namespace Platform::Sdl
