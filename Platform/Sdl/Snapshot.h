#pragma once

#include <string>

#include "Platform/Core/Math.h"
#include "Platform/UI/PictureDecoder.h"

struct SDL_Renderer;

// Pictures of what a renderer drew.
namespace Platform::Sdl::Snapshot {

// The pixels of the renderer's current target, `size` of them from its
// top-left corner, as a picture (bottom row first). IOError with SDL's reason.
PictureDecoder::Picture Read(SDL_Renderer* renderer, Vector2Int size);
// Writes a picture as a PNG file. IOError naming the file.
void SavePng(const PictureDecoder::Picture& picture, const std::string& file);

} // namespace Platform::Sdl::Snapshot
