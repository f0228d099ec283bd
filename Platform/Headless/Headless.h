#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Platform::Headless {

struct Options {
    std::string assets = std::string(STICKMAN_SOURCE_DIR) + "/Assets";
    int screenWidth = 1080;
    int screenHeight = 1920;
    float dpi = 420.0f;
    std::uint32_t seed = 12345;
    bool memoryPreferences = true;   // else the preferences file below
    std::string preferencesFile;
    float frameSeconds = 1.0f / 60.0f;
    // The UI's font file; empty: the system's DejaVu Sans, found by fontconfig.
    std::string fontFile;
};

// Boots the engine without a window: resets every process-wide engine state,
// then applies the options. Text is measured and pictures are read as the
// window does, with the same font. IOError naming the font file when it
// cannot be read. Tests call it first.
void Boot(const Options& options = {});
// The options of the last Boot: services of the headless backend read the
// screen size, dpi and preferences mode here.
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
