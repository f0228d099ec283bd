/*
 * Passes an address to SDL_OpenURL, whose 0 for success becomes true here.
 */
#include "Platform/Sdl/Browser.h"

#include <SDL.h>

#include <iostream>

namespace Platform::Sdl::Browser {

bool Open(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    std::cerr << "OpenURL: the browser did not start: " << SDL_GetError() << "\n";
    return false;
}

} // namespace Platform::Sdl::Browser
