/*
 * Starts the requested SDL parts on construction and shuts them down on destruction.
 */
#include "Platform/Sdl/SdlSubsystem.h"

#include <SDL.h>

#include <string>

#include "Platform/Core/Errors.h"

namespace Platform::Sdl {

SdlSubsystem::SdlSubsystem(std::uint32_t flags) : MyFlags(flags) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Throwing here means the destructor never runs, so a failed start is not quit again.
    if (SDL_InitSubSystem(flags) != 0) throw IOError(std::string("SDL did not start: ") + SDL_GetError());
}

SdlSubsystem::~SdlSubsystem() {
    SDL_QuitSubSystem(MyFlags);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

} // namespace Platform::Sdl
