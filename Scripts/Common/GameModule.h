#pragma once

#include "Platform/Scene/EngineConfig.h"

namespace Platform {
class ComponentRegistry;
}

// The game as a module of the engine: its component classes, registered at
// start-up, and its process-wide state (game state, settings, screen
// registry, facades), which starts afresh with every engine start.
class GameModule {
public:
    static Platform::EngineModule Module();
    static void RegisterComponents(Platform::ComponentRegistry& registry);
    static void ResetState();
};
