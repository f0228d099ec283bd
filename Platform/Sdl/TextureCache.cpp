/*
 * Mirrors engine textures as SDL textures, looked up by the engine texture's address. Get makes or
 * refreshes a copy through Upload, which also turns the rows top first and reports opacity;
 * SpriteCoordinates accounts for the same flip. Entries hold their texture weakly, so the cache
 * keeps none alive, and Sweep frees the copies left behind.
 */
#include "Platform/Sdl/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "Platform/UI/Sprite.h"
#include "Platform/UI/Texture2D.h"

namespace Platform::Sdl {

TextureCache::TextureCache(SDL_Renderer* renderer) : MyRenderer(renderer) {
    // SDL's software renderer samples a side of exactly two pixels wrongly
    // in triangles; such a side is uploaded with each pixel twice, which
    // looks the same.
    SDL_RendererInfo info;
    MyDoubleTwoPixelSides = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

TextureCache::~TextureCache() {
    // Destroying an SDL renderer frees its textures as well, so the cache has to go before its
    // renderer.
    for (auto& [key, entry] : MyEntries) SDL_DestroyTexture(entry.copy.texture);
}

bool TextureCache::Upload(const Texture2D& texture, SDL_Texture* copy) const {
    // The engine keeps rows from the bottom up; SDL wants the top row first.
    const auto w = static_cast<std::size_t>(texture.Width());
    const auto h = static_cast<std::size_t>(texture.Height());
    const auto rx = static_cast<std::size_t>(Repeat(texture.Width()));
    const auto ry = static_cast<std::size_t>(Repeat(texture.Height()));
    const std::vector<Color32>& pixels = texture.Pixels();
    std::vector<Color32> rows(w * rx * h * ry);
    for (std::size_t y = 0; y < h * ry; ++y) {
        // Rows are flipped and, where doubled, repeated: with h = 2 and ry = 2, target rows 0 and
        // 1 read source row 1, and rows 2 and 3 read row 0.
        const Color32* from = &pixels[(h - 1 - y / ry) * w];
        Color32* to = &rows[y * w * rx];
        for (std::size_t x = 0; x < w * rx; ++x) to[x] = from[x / rx];
    }
    SDL_UpdateTexture(copy, nullptr, rows.data(), static_cast<int>(w * rx * sizeof(Color32)));
    return std::all_of(pixels.begin(), pixels.end(), [](Color32 c) { return c.a == 255; });
}

TextureCache::Copy TextureCache::Get(const std::shared_ptr<Texture2D>& texture) {
    if (!texture || texture->IsDestroyed()) return {};
    auto it = MyEntries.find(texture.get());
    if (it != MyEntries.end() && it->second.texture.lock() != texture) {
        // Another texture now lives where a freed one was.
        SDL_DestroyTexture(it->second.copy.texture);
        MyEntries.erase(it);
        it = MyEntries.end();
    }
    if (it == MyEntries.end()) {
        SDL_Texture* copy = SDL_CreateTexture(MyRenderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                              texture->Width() * Repeat(texture->Width()),
                                              texture->Height() * Repeat(texture->Height()));
        // Nothing is stored on failure, so the next Get tries again.
        if (!copy) return {};
        SDL_SetTextureScaleMode(copy, SDL_ScaleModeLinear);
        const Copy made{copy, Upload(*texture, copy)};
        MyEntries.emplace(texture.get(), Entry{texture, texture->Version(), made});
        return made;
    }
    Entry& entry = it->second;
    if (entry.version != texture->Version()) {
        // The pixels go into the existing SDL texture, so a handle returned earlier shows the new
        // ones too.
        entry.copy.opaque = Upload(*texture, entry.copy.texture);
        entry.version = texture->Version();
    }
    return entry.copy;
}

std::array<Vector2, 4> TextureCache::SpriteCoordinates(const Sprite& sprite, Vector2 part) {
    // The copies keep the top row first: a picture's y from the bottom is 1 - v.
    const Rect s = sprite.GetRect();
    const float w = static_cast<float>(sprite.Texture()->Width());
    const float h = static_cast<float>(sprite.Texture()->Height());
    const float u0 = s.x / w;
    const float u1 = (s.x + s.width * part.x) / w;
    // In a texture 64 high, a sprite with y 16 and height 32 spans v from 0.75 at its bottom to
    // 0.25 at its top; with part.y 0.5 the top moves to 0.5.
    const float vBottom = 1.0f - s.y / h;
    const float vTop = 1.0f - (s.y + s.height * part.y) / h;
    return {Vector2{u0, vBottom}, Vector2{u0, vTop}, Vector2{u1, vTop}, Vector2{u1, vBottom}};
}

void TextureCache::Sweep() {
    for (auto it = MyEntries.begin(); it != MyEntries.end();) {
        // Locking holds the texture during the check; a destroyed one may still be referenced, so
        // both conditions are tested.
        const std::shared_ptr<Texture2D> live = it->second.texture.lock();
        if (live && !live->IsDestroyed()) {
            ++it;
            continue;
        }
        SDL_DestroyTexture(it->second.copy.texture);
        it = MyEntries.erase(it);
    }
}

} // namespace Platform::Sdl
