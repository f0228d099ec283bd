#include "Platform/Headless/Headless.h"

#include <cmath>
#include <memory>

#include "Platform/Core/Errors.h"
#include "Platform/Core/Random.h"
#include "Platform/Services/Preferences.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Sdl/SdlPictureDecoder.h"
#include "Platform/Sdl/TtfTextMeasurer.h"
#include "Platform/UI/PictureDecoder.h"
#include "Platform/UI/TextMeasurer.h"

namespace Platform::Headless {

namespace {
Options& Current() {
    static Options* options = new Options;
    return *options;
}
} // namespace

void Boot(const Options& options) {
    if (!(options.frameSeconds > 0.0f)) throw ArgumentError("The headless frame must last more than 0 seconds.");
    auto measurer = std::make_unique<Sdl::TtfTextMeasurer>(options.fontFile);  // a bad font changes nothing
    Current() = options;
    TextMeasurer::Install(std::move(measurer));
    PictureDecoder::Install(std::make_unique<Sdl::SdlPictureDecoder>());
    SceneManager::SetAssetsRoot(options.assets);
    Random::ResetForTests(options.seed);
    Engine::ResetForTests();  // the services' reset hooks see the new options
    Preferences::ResetForTests();
    if (!options.memoryPreferences) Preferences::UseFile(options.preferencesFile);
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
    return static_cast<int>(std::ceil(seconds / Current().frameSeconds - 1e-4));
}
} // namespace

void StepSeconds(float seconds) { Step(FramesFor(seconds)); }

bool StepUntil(const std::function<bool()>& pred, float limitSeconds) {
    const int limit = FramesFor(limitSeconds);
    for (int i = 0; i < limit; ++i) {
        if (pred()) return true;
        Step();
    }
    return pred();
}

void StepClocks(float realSeconds, float scaledSeconds) { Engine::Frame(realSeconds, scaledSeconds); }

float FrameSeconds() { return Current().frameSeconds; }

} // namespace Platform::Headless
