#pragma once

#include <memory>
#include <string>

#include "Platform/Scene/HookHandle.h"
#include "Platform/Sdl/SdlWindow.h"
#include "Platform/UI/PictureDecoder.h"

namespace Platform {
struct EngineConfig;
}

namespace Platform::Sdl {

class FrameRenderer;
class SdlEventPump;
class SdlSubsystem;
class TtfTextMeasurer;

// The desktop program's backend: a window that shows the game's screen
// scaled to fit, takes the mouse and touches, plays sound and opens web
// addresses in the browser.
class Desktop {
public:
    // Opens the window. IOError with the reason when the system has no
    // display or cannot draw in a window.
    explicit Desktop(const WindowOptions& options = {});
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // The desktop's side of the engine's config: sound through the audio
    // device, and the screen: the window's fixed picture, all of it safe
    // area, on no phone.
    void Configure(EngineConfig& config) const;
    // After Engine::Init with that config: every frame takes the window's
    // events first and draws the screen last; accepted web addresses open in
    // the browser. Error when the engine's text measurer is not SDL_ttf's,
    // which the window draws text with.
    void Attach();

    // Escape was pressed or the window closed.
    bool QuitRequested() const;
    // Whether presenting a frame waits for the display.
    bool DisplayPaced() const { return MyWindow->VSync(); }
    SdlWindow& Window() { return *MyWindow; }
    // The last frame drawn, as a PNG file. IOError naming the file.
    void SaveScreenshot(const std::string& file);

private:
    void DrawFrame();

    std::unique_ptr<SdlSubsystem> MyVideo;
    std::unique_ptr<SdlWindow> MyWindow;
    std::unique_ptr<SdlEventPump> MyPump;
    std::shared_ptr<TtfTextMeasurer> MyFonts;
    std::unique_ptr<FrameRenderer> MyFrame;
    HookHandle MyPollHook;
    HookHandle MyDrawHook;
};

} // namespace Platform::Sdl
