#pragma once

#include <string>

#include "Platform/UI/PictureDecoder.h"

namespace Platform::Sdl {

// Picture files read with SDL_image: whatever formats it was built with.
class SdlPictureDecoder : public PictureDecoder {
public:
    Picture Decode(const std::string& file) override;
};

} // namespace Platform::Sdl
