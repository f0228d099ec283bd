#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Services/Screen.h"

namespace Platform {

class AudioBackend;
class ComponentRegistry;
class PictureDecoder;
class TextMeasurer;

// A layer above the engine (the game, a test's own components): its
// component classes and its process-wide state, started after the engine's
// services and stopped before them.
struct EngineModule {
    std::string name;
    std::function<void(ComponentRegistry&)> registerComponents;
    std::function<void()> start;
    std::function<void()> stop;
};

// Everything the engine is started with. Only the program and the tests know
// where the data lies and which backends to use.
struct EngineConfig {
    // The Assets folder: Scenes/, Templates/, Resources/.
    std::filesystem::path assetsRoot;
    std::uint32_t seed = 12345;
    ScreenMetrics screen;
    // The preferences file; none keeps the preferences in memory.
    std::optional<std::filesystem::path> preferencesFile;
    // Makes the sound backend; none plays nothing.
    std::function<std::unique_ptr<AudioBackend>()> audio;
    // What measures the UI's text and reads picture files; without them
    // text and pictures are an error to use.
    std::shared_ptr<TextMeasurer> textMeasurer;
    std::shared_ptr<PictureDecoder> pictureDecoder;
    // Started in this order after the engine's own components are registered.
    std::vector<EngineModule> modules;
};

} // namespace Platform
