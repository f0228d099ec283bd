#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Core/Math.h"

namespace Platform {

// What turns picture files (PNG, JPEG, ...) into pixels for Texture2D.
class PictureDecoder {
public:
    struct Picture {
        int width = 0;
        int height = 0;
        std::vector<Color32> pixels; // width x height, rows from the bottom row up
    };

    virtual ~PictureDecoder() = default;

    // IOError naming the file when it cannot be read or is no picture.
    virtual Picture Decode(const std::string& file) = 0;

    // The decoder in use. Error when no backend has installed one.
    static PictureDecoder& Current();
    static void Install(std::shared_ptr<PictureDecoder> decoder);
};

} // namespace Platform
