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
    // Calls visit(line, index) for each line of a text ("\n" breaks one) that
    // shows something, with its index among all the lines.
    template <class Visit>
    void ForEachLine(const std::string& text, int pixelSize, Visit&& visit) {
        std::size_t start = 0;
        for (int index = 0; start <= text.size(); ++index) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            const Line line = Get(text.substr(start, end - start), pixelSize);
            start = end + 1;
            if (line.texture) visit(line, index);
        }
    }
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
