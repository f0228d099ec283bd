/*
 * Reads a renderer's pixels into a picture and writes pictures to PNG files. SDL's rows run from
 * the top and a picture's from the bottom. Both functions therefore reverse the row order, so a
 * frame read and then saved comes out upright.
 */
#include "Platform/Sdl/Snapshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>

#include "Platform/Core/Errors.h"

namespace Platform::Sdl::Snapshot {

static_assert(sizeof(Color32) == 4, "pixels are copied as RGBA32 bytes");

namespace {
struct SurfaceFreer {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFreer>;
} // namespace

PictureDecoder::Picture Read(SDL_Renderer* renderer, Vector2Int size) {
    PictureDecoder::Picture picture;
    if (size.x < 1 || size.y < 1) throw ArgumentError("A snapshot needs a size of at least 1 x 1.");
    picture.width = size.x;
    picture.height = size.y;
    const auto w = static_cast<std::size_t>(size.x);
    // A tightly packed buffer in SDL's row order, w * 4 bytes a row; the sizes are widened before
    // multiplying so that the product does not overflow int.
    std::vector<Color32> rows(w * static_cast<std::size_t>(size.y));
    const SDL_Rect area{0, 0, size.x, size.y};
    // RGBA32 is R, G, B, A in memory, as Color32 is; SDL gives the top row first.
    if (SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_RGBA32, rows.data(), size.x * 4) != 0)
        throw IOError(std::string("Cannot read the drawn picture: ") + SDL_GetError());
    picture.pixels.resize(rows.size());
    // Row y goes to size.y - 1 - y: in a picture 1920 high, the top row 0 becomes 1919.
    for (int y = 0; y < size.y; ++y)
        std::memcpy(&picture.pixels[static_cast<std::size_t>(size.y - 1 - y) * w],
                    &rows[static_cast<std::size_t>(y) * w], w * sizeof(Color32));
    return picture;
}

void SavePng(const PictureDecoder::Picture& picture, const std::string& file) {
    // The row copies below rely on the pixel count; with too few pixels they would read past the
    // end of the vector.
    if (picture.width < 1 || picture.height < 1 ||
        picture.pixels.size() != static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height))
        throw ArgumentError("The picture for " + file + " has no size or not its size's pixels.");
    const SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) throw IOError("Cannot write the picture " + file + ": " + SDL_GetError());
    const auto w = static_cast<std::size_t>(picture.width);
    // Copied row by row because the surface's pitch can be wider than the pixels.
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch,
                    &picture.pixels[static_cast<std::size_t>(picture.height - 1 - y) * w], w * sizeof(Color32));
    if (IMG_SavePNG(surface.get(), file.c_str()) != 0)
        throw IOError("Cannot write the picture " + file + ": " + IMG_GetError());
}

} // namespace Platform::Sdl::Snapshot
