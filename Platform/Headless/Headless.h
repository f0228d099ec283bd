#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Platform/Scene/EngineConfig.h"

namespace Platform::Headless {

struct Options {
    std::string assets; // none: the process default (SetProcessDefaults)
    int screenWidth = 1080;
    int screenHeight = 1920;
    float dpi = 420.0f;
    std::uint32_t seed = 12345;
    bool memoryPreferences = true; // else the preferences file below
    std::string preferencesFile;
    float frameSeconds = 1.0f / 60.0f;
    // Started after the process default modules (a test's own components).
    std::vector<EngineModule> modules;
    // The UI's font file; empty: the system's DejaVu Sans, found by fontconfig.
    std::string fontFile;
};

// What every Boot of this process starts with: the Assets folder used when
// the options name none, and the modules started before the options' own
// (the game's). The program's and each test program's main set it.
struct ProcessDefaults {
    std::string assets;
    std::vector<EngineModule> modules;
};
void SetProcessDefaults(ProcessDefaults defaults);

// The engine's config for these options: the headless backends (a phone of
// the options' screen, recorded sound) and the process defaults.
EngineConfig ConfigFor(const Options& options);

// Boots the engine without a window: shuts down a running engine, then
// starts it with ConfigFor(options). Text is measured and pictures are read
// as the window does, with the same font; IOError naming the font file when
// it cannot be read, and the running engine is left as it was. Tests call it
// first.
void Boot(const Options& options = {});
// The options of the last Boot.
const Options& CurrentOptions();
void RunStartupHook(const std::function<void()>& hook);
void LoadFirstScene(const std::string& name);

// One frame of the fixed delta.
void Step();
void Step(int frames);
void StepSeconds(float seconds);
// Steps until pred() holds (checked before each frame and after the last);
// false when the limit in seconds passes first.
bool StepUntil(const std::function<bool()>& pred, float limitSeconds);
// The clocks apart: a frame whose scaled and real durations differ.
void StepClocks(float realSeconds, float scaledSeconds);

float FrameSeconds();

} // namespace Platform::Headless
