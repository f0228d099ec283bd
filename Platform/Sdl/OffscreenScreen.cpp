/*
 * Renders frames into a memory surface through SDL's software renderer and reads them back as
 * pictures. The constructor builds the surface, the renderer on it, then the frame drawer. The
 * destructor undoes them in reverse.
 */
#include "Platform/Sdl/OffscreenScreen.h"

#include <SDL.h>

#include "Platform/Core/Errors.h"
#include "Platform/Sdl/FrameRenderer.h"
#include "Platform/Sdl/Snapshot.h"
#include "Platform/Services/Screen.h"

namespace Platform::Sdl {

OffscreenScreen::OffscreenScreen(TtfTextMeasurer& fonts) : MySize(Screen::Width(), Screen::Height()) {
    // The window's picture's format, in which SDL's software blending is fastest.
    MySurface = SDL_CreateRGBSurfaceWithFormat(0, MySize.x, MySize.y, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!MySurface) throw IOError(std::string("Cannot make a picture to draw into: ") + SDL_GetError());
    MyRenderer = SDL_CreateSoftwareRenderer(MySurface);
    if (!MyRenderer) {
        // The destructor does not run when the constructor throws, so the surface must be freed
        // here.
        SDL_FreeSurface(MySurface);
        throw IOError(std::string("Cannot start the software renderer: ") + SDL_GetError());
    }
    MyFrame = std::make_unique<FrameRenderer>(MyRenderer, fonts);
}

OffscreenScreen::~OffscreenScreen() {
    MyFrame.reset(); // its textures go before their renderer
    // The renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(MyRenderer);
    SDL_FreeSurface(MySurface);
}

void OffscreenScreen::Draw() { MyFrame->Draw(MySize); }

PictureDecoder::Picture OffscreenScreen::Read() const { return Snapshot::Read(MyRenderer, MySize); }

} // namespace Platform::Sdl
