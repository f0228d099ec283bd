/*
 * Loads a picture file through SDL_image, converts it to 8-bit RGBA and copies it out with the
 * rows reversed, throwing IOError when loading or converting fails.
 */
#include "Platform/Sdl/SdlPictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

#include "Platform/Core/Errors.h"

namespace Platform::Sdl {

namespace {
// Lets unique_ptr free the surfaces, on the throwing paths too.
struct SurfaceFreer {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFreer>;
} // namespace

PictureDecoder::Picture SdlPictureDecoder::Decode(const std::string& file) {
    const SurfacePtr loaded(IMG_Load(file.c_str()));
    if (!loaded) throw IOError("Cannot read the picture " + file + ": " + IMG_GetError());
    const SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ABGR8888, 0));
    if (!rgba) throw IOError("Cannot convert the picture " + file + ": " + SDL_GetError());
    Picture picture;
    picture.width = rgba->w;
    picture.height = rgba->h;
    const auto w = static_cast<std::size_t>(rgba->w);
    picture.pixels.resize(w * static_cast<std::size_t>(rgba->h));
    // ABGR8888 is R, G, B, A in memory order; surfaces run top row first.
    const auto* bytes = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch, which can exceed 4 * w when SDL pads them.
        const std::uint8_t* row = bytes + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        // The picture is stored bottom row first: with h = 3, surface row 0 lands in row 2.
        const std::size_t target = static_cast<std::size_t>(rgba->h - 1 - y) * w;
        for (std::size_t x = 0; x < w; ++x) {
            const std::uint8_t* p = row + 4 * x;
            picture.pixels[target + x] = Color32(p[0], p[1], p[2], p[3]);
        }
    }
    return picture;
}

} // namespace Platform::Sdl
