/*
 * Owns an SDL window, its renderer and an off-screen texture the size of the game's screen. A
 * frame goes BeginScreen, drawing through the renderer, then Present, which scales the texture
 * into the window by ScreenFit. The fit is worked out afresh from the output size whenever it is
 * asked for, so resizing needs no handling here. The renderer's current target is shared state:
 * BeginScreen sets it to the texture, while Present and ReadScreen leave it on the window.
 */
#include "Platform/Sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>

#include "Platform/Core/Errors.h"
#include "Platform/Sdl/Snapshot.h"

namespace Platform::Sdl {

namespace {

// The requested size, shrunk with its shape kept until it fits the display.
Vector2Int FittingSize(const WindowOptions& options) {
    Vector2Int size{std::max(options.width, 1), std::max(options.height, 1)};
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return size;
    // The 1.0 keeps a window that fits from growing. For 540 x 960 on a usable area of 1920 x 900,
    // the ratio is 900 / 960 = 0.9375, giving 506 x 900.
    const double shrink =
        std::min({1.0, static_cast<double>(usable.w) / size.x, static_cast<double>(usable.h) / size.y});
    return Vector2Int{std::max(1, static_cast<int>(size.x * shrink)), std::max(1, static_cast<int>(size.y * shrink))};
}

} // namespace

SdlWindow::SdlWindow(const WindowOptions& options) : MyScreen(options.screen) {
    if (MyScreen.x < 1 || MyScreen.y < 1) throw ArgumentError("The game's screen needs a size of at least 1 x 1.");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const Vector2Int size = FittingSize(options);
    MyWindow =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    if (!MyWindow) throw IOError(std::string("Cannot open the window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(MyWindow, 90, 160);
    MyRenderer = SDL_CreateRenderer(MyWindow, -1, SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    // Second try without asking for vsync, in case that was what failed.
    if (!MyRenderer) MyRenderer = SDL_CreateRenderer(MyWindow, -1, SDL_RENDERER_TARGETTEXTURE);
    if (!MyRenderer) {
        // The reason is copied before the clean-up, whose SDL calls could replace it.
        const std::string why = SDL_GetError();
        SDL_DestroyWindow(MyWindow);
        throw IOError("Cannot draw in the window: " + why);
    }
    SDL_RendererInfo info;
    // The software renderer claims vsync but presents at once.
    if (SDL_GetRendererInfo(MyRenderer, &info) == 0)
        MyVSync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    MyPicture =
        SDL_CreateTexture(MyRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, MyScreen.x, MyScreen.y);
    if (!MyPicture) {
        const std::string why = SDL_GetError();
        SDL_DestroyRenderer(MyRenderer);
        SDL_DestroyWindow(MyWindow);
        throw IOError("Cannot make the screen picture: " + why);
    }
    SDL_SetTextureScaleMode(MyPicture, SDL_ScaleModeLinear);
}

SdlWindow::~SdlWindow() {
    // Reverse order of creation: the texture belongs to the renderer and the renderer to the
    // window.
    SDL_DestroyTexture(MyPicture);
    SDL_DestroyRenderer(MyRenderer);
    SDL_DestroyWindow(MyWindow);
}

Vector2Int SdlWindow::WindowSize() const {
    Vector2Int size;
    SDL_GetWindowSize(MyWindow, &size.x, &size.y);
    return size;
}

Vector2Int SdlWindow::OutputSize() const {
    Vector2Int size;
    if (SDL_GetRendererOutputSize(MyRenderer, &size.x, &size.y) != 0) return WindowSize();
    return size;
}

void SdlWindow::BeginScreen() { SDL_SetRenderTarget(MyRenderer, MyPicture); }

void SdlWindow::Present() {
    // The target must leave the texture first, or the clear would wipe the frame that is to be
    // shown.
    SDL_SetRenderTarget(MyRenderer, nullptr);
    SDL_SetRenderDrawBlendMode(MyRenderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(MyRenderer, 0, 0, 0, 255);
    SDL_RenderClear(MyRenderer);
    const Rect p = Fit().Picture();
    if (p.width > 0 && p.height > 0) {
        const SDL_Rect target{static_cast<int>(p.x), static_cast<int>(p.y), static_cast<int>(p.width),
                              static_cast<int>(p.height)};
        SDL_RenderCopy(MyRenderer, MyPicture, nullptr, &target);
    }
    SDL_RenderPresent(MyRenderer);
}

PictureDecoder::Picture SdlWindow::ReadScreen() {
    // Snapshot::Read takes the current target, so the texture is selected for it; call BeginScreen
    // again before drawing more of the screen.
    SDL_SetRenderTarget(MyRenderer, MyPicture);
    PictureDecoder::Picture picture = Snapshot::Read(MyRenderer, MyScreen);
    SDL_SetRenderTarget(MyRenderer, nullptr);
    return picture;
}

} // namespace Platform::Sdl
