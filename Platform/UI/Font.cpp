#include "Platform/UI/Font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "Platform/Core/Errors.h"

namespace Platform {

namespace {

// Faces stay open for the process; closed at exit in reverse of opening.
struct Faces {
    std::map<int, TTF_Font*> bySize;
    bool initialised = false;
    ~Faces() {
        for (auto& [size, face] : bySize) TTF_CloseFont(face);
        bySize.clear();
        if (initialised) TTF_Quit();
    }
};

Faces& AllFaces() {
    static Faces faces;
    return faces;
}

int PixelSize(float fontSize) {
    if (!(fontSize > 0.0f) || std::isinf(fontSize)) return 0;
    int size = static_cast<int>(std::lround(fontSize));
    return size < 1 ? 1 : size;
}

} // namespace

const std::string& Font::Path() {
    static const std::string path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    return path;
}

_TTF_Font* Font::Face(float fontSize) {
    Faces& faces = AllFaces();
    int size = PixelSize(fontSize);
    if (size == 0) throw ArgumentError("A font size must be above 0");
    auto it = faces.bySize.find(size);
    if (it != faces.bySize.end()) return it->second;
    if (!faces.initialised) {
        if (TTF_Init() != 0) throw IOError(std::string("The font library did not start: ") + TTF_GetError());
        faces.initialised = true;
    }
    TTF_Font* face = TTF_OpenFont(Path().c_str(), size);
    if (!face) throw IOError("Cannot open the font " + Path() + ": " + TTF_GetError());
    faces.bySize.emplace(size, face);
    return face;
}

float Font::LineHeight(float fontSize) {
    if (PixelSize(fontSize) == 0) return 0.0f;
    return static_cast<float>(TTF_FontLineSkip(Face(fontSize)));
}

Vector2 Font::Measure(std::string_view utf8, float fontSize) {
    if (PixelSize(fontSize) == 0) return Vector2{};
    TTF_Font* face = Face(fontSize);
    float lineHeight = static_cast<float>(TTF_FontLineSkip(face));
    float widest = 0.0f;
    int lines = 0;
    std::size_t start = 0;
    while (true) {
        std::size_t end = utf8.find('\n', start);
        std::string line(utf8.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        ++lines;
        if (!line.empty()) {
            int w = 0, h = 0;
            if (TTF_SizeUTF8(face, line.c_str(), &w, &h) != 0)
                throw FormatError(std::string("Cannot measure a text: ") + TTF_GetError());
            widest = std::max(widest, static_cast<float>(w));
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return Vector2{widest, lineHeight * static_cast<float>(lines)};
}

} // namespace Platform
