#pragma once

#include <memory>
#include <string>

#include "Platform/Core/Math.h"
#include "Platform/UI/PictureDecoder.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace Platform::Sdl {

class FrameRenderer;
class TtfTextMeasurer;

// The game's screen drawn by SDL's software renderer into memory, with no
// window: for benchmarks and drawing tests. Its size is the engine's screen
// when it is made.
class OffscreenScreen {
public:
    // IOError when SDL cannot make the surface or the renderer.
    explicit OffscreenScreen(TtfTextMeasurer& fonts);
    ~OffscreenScreen();
    OffscreenScreen(const OffscreenScreen&) = delete;
    OffscreenScreen& operator=(const OffscreenScreen&) = delete;

    Vector2Int Size() const { return MySize; }
    // One frame of the current scenes.
    void Draw();
    // What the last Draw left, bottom row first.
    PictureDecoder::Picture Read() const;
    const FrameRenderer& Frame() const { return *MyFrame; }

private:
    Vector2Int MySize;
    SDL_Surface* MySurface = nullptr;
    SDL_Renderer* MyRenderer = nullptr;
    std::unique_ptr<FrameRenderer> MyFrame;
};

} // namespace Platform::Sdl
