/*
 * Rasterises lines of text on demand and keeps the textures in a map keyed by pixel size and text.
 * Get stamps the entry it returns with the current frame number; EndFrame frees entries with old
 * stamps, then advances the number, so it belongs after each frame's drawing.
 */
#include "Platform/Sdl/TextTextures.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "Platform/Sdl/TtfTextMeasurer.h"

namespace Platform::Sdl {

TextTextures::TextTextures(SDL_Renderer* renderer, TtfTextMeasurer& fonts) : MyRenderer(renderer), MyFonts(fonts) {}

TextTextures::~TextTextures() {
    for (auto& [key, entry] : MyLines)
        if (entry.line.texture) SDL_DestroyTexture(entry.line.texture);
}

TextTextures::Line TextTextures::Get(const std::string& utf8Line, int pixelSize) {
    if (utf8Line.empty()) return {};
    auto key = std::make_pair(pixelSize, utf8Line);
    if (auto it = MyLines.find(key); it != MyLines.end()) {
        it->second.lastUsed = MyFrame;
        return it->second.line;
    }
    Line line;
    TTF_Font* face = MyFonts.Face(pixelSize);
    if (SDL_Surface* surface = TTF_RenderUTF8_Blended(face, utf8Line.c_str(), SDL_Color{255, 255, 255, 255})) {
        line.texture = SDL_CreateTextureFromSurface(MyRenderer, surface);
        line.width = surface->w;
        line.height = surface->h;
        SDL_FreeSurface(surface);
    }
    if (line.texture) SDL_SetTextureScaleMode(line.texture, SDL_ScaleModeLinear);
    // A line that failed is stored too, with no texture, so it is not rasterised again every
    // frame.
    MyLines.emplace(std::move(key), Entry{line, MyFrame});
    return line;
}

void TextTextures::EndFrame() {
    for (auto it = MyLines.begin(); it != MyLines.end();) {
        // A line last asked for in frame 10 survives frame 129 and is freed at the end of frame
        // 130.
        if (MyFrame - it->second.lastUsed < KeptFrames) {
            ++it;
            continue;
        }
        if (it->second.line.texture) SDL_DestroyTexture(it->second.line.texture);
        it = MyLines.erase(it);
    }
    ++MyFrame;
}

} // namespace Platform::Sdl
