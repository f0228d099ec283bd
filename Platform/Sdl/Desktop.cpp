/*
 * Joins SDL's window, input, sound and text drawing to the engine. Construction starts video, then
 * opens the window, then makes the event pump that works on it. Configure fills in the config
 * before Engine::Init, and Attach, called after it, hooks polling and drawing into the engine's
 * phases. From then on the engine's frames drive both, through hooks that hold a pointer to this
 * object.
 */
#include "Platform/Sdl/Desktop.h"

#include <SDL.h>

#include "Platform/Core/Errors.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Scene/EngineConfig.h"
#include "Platform/Sdl/Browser.h"
#include "Platform/Sdl/FrameRenderer.h"
#include "Platform/Sdl/SdlAudio.h"
#include "Platform/Sdl/SdlEventPump.h"
#include "Platform/Sdl/SdlSubsystem.h"
#include "Platform/Sdl/Snapshot.h"
#include "Platform/Sdl/TtfTextMeasurer.h"
#include "Platform/Services/Application.h"

namespace Platform::Sdl {

namespace {

// SDL that finds no display falls back on drawing into memory; a window no
// one can see is no window, unless that driver was asked for (the tests).
std::unique_ptr<SdlSubsystem> StartVideo() {
    auto video = std::make_unique<SdlSubsystem>(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // SDL gives null when no driver is running, and a std::string cannot be built from null.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // A hint that is set but empty counts as not asked for.
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if ((driver == "offscreen" || driver == "dummy") && !(asked && *asked))
        throw IOError("Cannot open the window: no display was found");
    return video;
}

} // namespace

Desktop::Desktop(const WindowOptions& options)
    : MyVideo(StartVideo()),
      MyWindow(std::make_unique<SdlWindow>(options)),
      MyPump(std::make_unique<SdlEventPump>(*MyWindow)) {}

Desktop::~Desktop() {
    // Both hooks use this object's members, so they go before any of those are destroyed.
    MyPollHook.Reset();
    MyDrawHook.Reset();
    MyFrame.reset(); // its textures go before the window's renderer
}

void Desktop::Configure(EngineConfig& config) const {
    // This is a factory: the audio object is made when it is called, not here.
    config.audio = [] { return std::make_unique<SdlAudio>(); };
    ScreenMetrics& screen = config.screen;
    screen.width = MyWindow->Screen().x;
    screen.height = MyWindow->Screen().y;
    // A square screen counts as portrait.
    screen.orientation = screen.width > screen.height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
    screen.safeArea = Rect(0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height));
    screen.isMobile = false;
}

void Desktop::Attach() {
    // The cast gives null for another kind of measurer or for none at all. Sharing ownership keeps
    // the measurer alive for the frame renderer, which takes it by reference.
    MyFonts = std::dynamic_pointer_cast<TtfTextMeasurer>(Engine::Config().textMeasurer);
    if (!MyFonts) throw Error("The window draws text with SDL_ttf; the engine was started with another text measurer.");
    MyFrame = std::make_unique<FrameRenderer>(MyWindow->Renderer(), *MyFonts);
    MyPollHook = Engine::AddPhaseHook(Engine::Phase::Input, Engine::HookOrder::BackendPoll, [this] { MyPump->Poll(); });
    MyDrawHook = Engine::AddPhaseHook(Engine::Phase::Draw, [this] { DrawFrame(); });
    Application::SetUrlOpening(Application::UrlOpening::Spawn);
    Application::SetUrlOpener(&Browser::Open);
}

void Desktop::DrawFrame() {
    MyWindow->BeginScreen();
    MyFrame->Draw(MyWindow->Screen());
    MyWindow->Present();
}

bool Desktop::QuitRequested() const { return MyPump->QuitRequested(); }

void Desktop::SaveScreenshot(const std::string& file) { Snapshot::SavePng(MyWindow->ReadScreen(), file); }

} // namespace Platform::Sdl
