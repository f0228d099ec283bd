#include "Platform/UI/Texture2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include "Platform/Core/Errors.h"

namespace Platform {

namespace {

std::size_t& Live() {
    static std::size_t live = 0;
    return live;
}

} // namespace

Texture2D::Texture2D(int width, int height) : MyWidth(width), MyHeight(height) {
    if (width < 1 || height < 1)
        throw ArgumentError("A texture needs a size of at least 1 x 1, not " + std::to_string(width) + " x " +
                            std::to_string(height));
    MyPixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Color32(0, 0, 0, 0));
    MyApplied = MyPixels;
    ++Live();
}

Texture2D::~Texture2D() {
    if (!MyDestroyed) --Live();
}

std::shared_ptr<Texture2D> Texture2D::Create(int width, int height) {
    return std::make_shared<Texture2D>(width, height);
}

std::shared_ptr<Texture2D> Texture2D::Load(const std::string& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) throw IOError("Cannot read the picture " + file + ": " + IMG_GetError());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) throw IOError("Cannot convert the picture " + file + ": " + SDL_GetError());
    std::shared_ptr<Texture2D> texture;
    try {
        texture = Create(rgba->w, rgba->h);
    } catch (...) {
        SDL_FreeSurface(rgba);
        throw;
    }
    // ABGR8888 is R, G, B, A in memory order; surfaces run top row first.
    const auto* bytes = static_cast<const std::uint8_t*>(rgba->pixels);
    const auto w = static_cast<std::size_t>(rgba->w);
    for (int y = 0; y < rgba->h; ++y) {
        const std::uint8_t* row = bytes + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        std::size_t target = static_cast<std::size_t>(rgba->h - 1 - y) * w;
        for (std::size_t x = 0; x < w; ++x) {
            const std::uint8_t* p = row + 4 * x;
            texture->MyPixels[target + x] = Color32(p[0], p[1], p[2], p[3]);
        }
    }
    SDL_FreeSurface(rgba);
    texture->MyApplied = texture->MyPixels;
    std::size_t slash = file.find_last_of('/');
    std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    std::size_t dot = name.find_last_of('.');
    texture->MyName = dot == std::string::npos ? name : name.substr(0, dot);
    return texture;
}

void Texture2D::Check(int x, int y) const {
    if (MyDestroyed) throw MissingReferenceError("The texture " + MyName + " has been destroyed");
    if (x < 0 || y < 0 || x >= MyWidth || y >= MyHeight)
        throw OutOfRangeError("Pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                              ") is outside the texture of " + std::to_string(MyWidth) + " x " +
                              std::to_string(MyHeight));
}

Color Texture2D::GetPixel(int x, int y) const {
    Check(x, y);
    return MyPixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(MyWidth) + static_cast<std::size_t>(x)]
        .ToColor();
}

void Texture2D::SetPixel(int x, int y, Color color) {
    Check(x, y);
    MyPixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(MyWidth) + static_cast<std::size_t>(x)] =
        Color32::From(color);
}

void Texture2D::Apply() {
    if (MyDestroyed) throw MissingReferenceError("The texture " + MyName + " has been destroyed");
    MyApplied = MyPixels;
    ++MyVersion;
}

void Texture2D::Destroy() {
    if (MyDestroyed) return;
    MyDestroyed = true;
    MyWidth = MyHeight = 0;
    std::vector<Color32>().swap(MyPixels);
    std::vector<Color32>().swap(MyApplied);
    ++MyVersion;
    --Live();
}

std::size_t Texture2D::LiveCount() { return Live(); }

} // namespace Platform
