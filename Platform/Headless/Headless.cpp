/*
 * Runs the engine without a window, frame by frame under the caller's control. Boot turns Options
 * and the process defaults into an EngineConfig and restarts the engine with it; the Step
 * functions then advance it by the frame length stored at Boot. The options and the defaults are
 * shared by the whole process, so Boot has to come before stepping.
 */
#include "Platform/Headless/Headless.h"

#include <cmath>
#include <memory>

#include "Platform/Core/Errors.h"
#include "Platform/Headless/HeadlessAudio.h"
#include "Platform/Headless/HeadlessInput.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Sdl/SdlPictureDecoder.h"
#include "Platform/Sdl/TtfTextMeasurer.h"

namespace Platform::Headless {

namespace {
Options& Current() {
    // Never deleted, so it stays usable while other statics are destroyed at exit.
    static Options* options = new Options;
    return *options;
}

ProcessDefaults& Defaults() {
    static ProcessDefaults* defaults = new ProcessDefaults;
    return *defaults;
}
} // namespace

void SetProcessDefaults(ProcessDefaults defaults) { Defaults() = std::move(defaults); }

// Reads the process defaults at the time of the call, so SetProcessDefaults affects only
// configurations made after it.
EngineConfig ConfigFor(const Options& o) {
    EngineConfig config;
    config.assetsRoot = o.assets.empty() ? Defaults().assets : o.assets;
    config.seed = o.seed;
    ScreenMetrics& m = config.screen;
    m.width = o.screenWidth;
    m.height = o.screenHeight;
    m.dpi = o.dpi;
    m.orientation = o.screenWidth > o.screenHeight ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
    m.safeArea = Rect(0, 0, static_cast<float>(o.screenWidth), static_cast<float>(o.screenHeight));
    m.isMobile = true;
    if (!o.memoryPreferences) config.preferencesFile = o.preferencesFile;
    // A factory, unlike the measurer and the decoder, which are created right here.
    config.audio = [] { return std::make_unique<HeadlessAudio>(); };
    // Text measures as the window will draw it.
    config.textMeasurer = std::make_shared<Sdl::TtfTextMeasurer>(o.fontFile);
    config.pictureDecoder = std::make_shared<Sdl::SdlPictureDecoder>();
    config.modules = Defaults().modules;
    // The default modules come first, then those of the options.
    config.modules.insert(config.modules.end(), o.modules.begin(), o.modules.end());
    return config;
}

void Boot(const Options& options) {
    // Written as a negation so that NaN is refused too; FramesFor divides by this value.
    if (!(options.frameSeconds > 0.0f)) throw ArgumentError("The headless frame must last more than 0 seconds.");
    EngineConfig config = ConfigFor(options); // a bad font fails here and changes nothing
    Engine::Shutdown();
    ForgetFingers();
    Current() = options;
    Engine::Init(config);
}

const Options& CurrentOptions() { return Current(); }

void RunStartupHook(const std::function<void()>& hook) {
    Engine::SetStartupHook(hook);
    Engine::RunStartupHook();
}

void LoadFirstScene(const std::string& name) { SceneManager::LoadScene(name, LoadSceneMode::Single); }

void Step() { Engine::Frame(Current().frameSeconds); }

void Step(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

namespace {
// Frames needed to cover `seconds`; a hair under a whole frame counts as one.
int FramesFor(float seconds) {
    if (!(seconds > 0.0f)) return 0;
    // A quotient of 3.00005 gives 3 frames and not 4, while 3.2 gives 4.
    return static_cast<int>(std::ceil(seconds / Current().frameSeconds - 1e-4));
}
} // namespace

void StepSeconds(float seconds) { Step(FramesFor(seconds)); }

// Tests before each step and once more after the last, so a limit of n frames allows n + 1 tests.
// A limit of zero or less tests once without stepping.
bool StepUntil(const std::function<bool()>& pred, float limitSeconds) {
    const int limit = FramesFor(limitSeconds);
    for (int i = 0; i < limit; ++i) {
        if (pred()) return true;
        Step();
    }
    return pred();
}

// Passes both lengths on as given; the stored frame length plays no part.
void StepClocks(float realSeconds, float scaledSeconds) { Engine::Frame(realSeconds, scaledSeconds); }

float FrameSeconds() { return Current().frameSeconds; }

} // namespace Platform::Headless
