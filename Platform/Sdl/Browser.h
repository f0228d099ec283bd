#pragma once

#include <string>

// The desktop's web browser.
namespace Platform::Sdl::Browser {

// Hands an address to the system's browser (on Linux "xdg-open", given the
// address as its one argument, no shell). Reports on standard error and
// returns false when it cannot be started. The address is not checked here:
// Application::OpenURL lets only web addresses through.
bool Open(const std::string& url);

} // namespace Platform::Sdl::Browser
