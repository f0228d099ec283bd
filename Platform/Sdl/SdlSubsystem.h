#pragma once

#include <cstdint>

namespace Platform::Sdl {

// Parts of SDL (video, audio, events) started for as long as the object
// lives; SDL itself stops with the last of them. Before anything starts, SDL
// is told to leave the program's signals alone (Ctrl+C ends the run through
// the program's own clean quit), and not to make mouse events from touches or
// touches from the mouse, so that one finger never counts twice.
class SdlSubsystem {
public:
    // `flags` are SDL_INIT_* flags. IOError with SDL's reason when they do not start.
    explicit SdlSubsystem(std::uint32_t flags);
    ~SdlSubsystem();
    SdlSubsystem(const SdlSubsystem&) = delete;
    SdlSubsystem& operator=(const SdlSubsystem&) = delete;

private:
    std::uint32_t MyFlags;
};

} // namespace Platform::Sdl
