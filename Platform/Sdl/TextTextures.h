#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

struct SDL_Renderer;
struct SDL_Texture;

namespace Platform::Sdl {

class TtfTextMeasurer;

// Lines of text drawn white in the UI's face, one texture per line and pixel
// size, for the drawing to tint. A line that has not been drawn for a while
// is let go, so that a counting label does not pile up textures.
class TextTextures {
public:
    struct Line {
        SDL_Texture* texture = nullptr; // none for an empty line
        int width = 0;
        int height = 0;
    };

    static constexpr std::uint64_t KeptFrames = 120;

    TextTextures(SDL_Renderer* renderer, TtfTextMeasurer& fonts);
    ~TextTextures();
    TextTextures(const TextTextures&) = delete;
    TextTextures& operator=(const TextTextures&) = delete;

    // One line of UTF-8 text without breaks. IOError when the face cannot be
    // opened; a line the font cannot draw comes back empty.
    Line Get(const std::string& utf8Line, int pixelSize);
    // Drops the lines not asked for in the last KeptFrames frames.
    void EndFrame();
    std::size_t Size() const { return MyLines.size(); }

private:
    struct Entry {
        Line line;
        std::uint64_t lastUsed = 0;
    };
    SDL_Renderer* MyRenderer;
    TtfTextMeasurer& MyFonts;
    std::map<std::pair<int, std::string>, Entry> MyLines;
    std::uint64_t MyFrame = 0;
};

} // namespace Platform::Sdl
