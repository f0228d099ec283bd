#include "Platform/Sdl/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "Platform/UI/Texture2D.h"

namespace Platform::Sdl {

TextureCache::TextureCache(SDL_Renderer* renderer) : MyRenderer(renderer) {}

TextureCache::~TextureCache() {
    for (auto& [key, entry] : MyEntries) SDL_DestroyTexture(entry.copy);
}

void TextureCache::Upload(const Texture2D& texture, SDL_Texture* copy) {
    // The engine keeps rows from the bottom up; SDL wants the top row first.
    const auto w = static_cast<std::size_t>(texture.Width());
    const auto h = static_cast<std::size_t>(texture.Height());
    const std::vector<Color32>& pixels = texture.Pixels();
    std::vector<Color32> flipped(w * h);
    for (std::size_t y = 0; y < h; ++y)
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>((h - 1 - y) * w), w,
                    flipped.begin() + static_cast<std::ptrdiff_t>(y * w));
    SDL_UpdateTexture(copy, nullptr, flipped.data(), texture.Width() * 4);
}

SDL_Texture* TextureCache::Get(const std::shared_ptr<Texture2D>& texture) {
    if (!texture || texture->IsDestroyed()) return nullptr;
    auto it = MyEntries.find(texture.get());
    if (it != MyEntries.end() && it->second.texture.lock() != texture) {
        // Another texture now lives where a freed one was.
        SDL_DestroyTexture(it->second.copy);
        MyEntries.erase(it);
        it = MyEntries.end();
    }
    if (it == MyEntries.end()) {
        SDL_Texture* copy = SDL_CreateTexture(MyRenderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                              texture->Width(), texture->Height());
        if (!copy) return nullptr;
        SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(copy, SDL_ScaleModeLinear);
        Upload(*texture, copy);
        MyEntries.emplace(texture.get(), Entry{texture, texture->Version(), copy});
        return copy;
    }
    Entry& entry = it->second;
    if (entry.version != texture->Version()) {
        Upload(*texture, entry.copy);
        entry.version = texture->Version();
    }
    return entry.copy;
}

void TextureCache::Sweep() {
    for (auto it = MyEntries.begin(); it != MyEntries.end();) {
        const std::shared_ptr<Texture2D> live = it->second.texture.lock();
        if (live && !live->IsDestroyed()) {
            ++it;
            continue;
        }
        SDL_DestroyTexture(it->second.copy);
        it = MyEntries.erase(it);
    }
}

} // namespace Platform::Sdl
