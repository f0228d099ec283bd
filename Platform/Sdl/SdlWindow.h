#pragma once

#include <cstdint>
#include <string>

#include "Platform/Core/Math.h"
#include "Platform/Sdl/ScreenFit.h"
#include "Platform/UI/PictureDecoder.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace Platform::Sdl {

struct WindowOptions {
    std::string title = "Stickman Swipe";
    // The window's size in window coordinates; a display too small for it
    // gets the largest window of the same shape that fits.
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    // The game's screen in pixels: what it lays out and is drawn at, whatever
    // the window's size.
    Vector2Int screen{1080, 1920};
};

// The desktop's window: resizable, high-DPI aware, with a renderer (vsync
// where the display has it) and a picture of the game's screen to draw into.
// Presenting shows that picture scaled to fit the window, with bars.
class SdlWindow {
public:
    // IOError with SDL's reason when there is no display, window or renderer.
    explicit SdlWindow(const WindowOptions& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* Handle() const { return MyWindow; }
    SDL_Renderer* Renderer() const { return MyRenderer; }
    Vector2Int Screen() const { return MyScreen; }
    // In window coordinates, what mouse events use.
    Vector2Int WindowSize() const;
    // In drawing pixels; more than the window size on a high-DPI display.
    Vector2Int OutputSize() const;
    ScreenFit Fit() const { return ScreenFit(MyScreen, OutputSize()); }
    // Whether presenting waits for the display.
    bool VSync() const { return MyVSync; }

    // Points the renderer at the screen picture.
    void BeginScreen();
    // Shows the screen picture in the window.
    void Present();
    // The screen picture as the last frame left it, bottom row first.
    PictureDecoder::Picture ReadScreen();

private:
    Vector2Int MyScreen;
    SDL_Window* MyWindow = nullptr;
    SDL_Renderer* MyRenderer = nullptr;
    SDL_Texture* MyPicture = nullptr;
    bool MyVSync = false;
};

} // namespace Platform::Sdl
