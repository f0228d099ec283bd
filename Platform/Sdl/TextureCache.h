#pragma once

#include <cstdint>
#include <map>
#include <memory>

struct SDL_Renderer;
struct SDL_Texture;

#include <array>

#include "Platform/Core/Math.h"

namespace Platform {
class Sprite;
class Texture2D;
} // namespace Platform

namespace Platform::Sdl {

// The renderer's copies of the engine's textures: made on first use and
// uploaded again when a texture's applied pixels change (its Version), so
// that a picture made or painted at run time shows its latest state.
class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    struct Copy {
        SDL_Texture* texture = nullptr; // none for a destroyed texture, or one the renderer cannot take
        bool opaque = false; // no pixel lets anything through
    };
    Copy Get(const std::shared_ptr<Texture2D>& texture);
    // Where a sprite's rectangle lies on its texture's copy, for the corners
    // bottom-left, top-left, top-right, bottom-right of what shows it; `part`
    // of its width and height from its bottom-left corner (a filled image).
    static std::array<Vector2, 4> SpriteCoordinates(const Sprite& sprite, Vector2 part = Vector2::one());
    // Lets go of the copies whose texture is gone or destroyed.
    void Sweep();
    std::size_t Size() const { return MyEntries.size(); }

private:
    struct Entry {
        std::weak_ptr<Texture2D> texture;
        std::uint64_t version = 0;
        Copy copy;
    };
    // Returns whether the texture is opaque.
    bool Upload(const Texture2D& texture, SDL_Texture* copy) const;
    // The copy's pixels along each axis for one of the texture's.
    int Repeat(int size) const { return MyDoubleTwoPixelSides && size == 2 ? 2 : 1; }

    SDL_Renderer* MyRenderer;
    bool MyDoubleTwoPixelSides = false;
    std::map<const Texture2D*, Entry> MyEntries;
};

} // namespace Platform::Sdl
