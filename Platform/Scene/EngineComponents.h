#pragma once

namespace Platform {

class ComponentRegistry;

// The engine's own component classes, registered at start-up.
class EngineComponents {
public:
    static void Register(ComponentRegistry& registry);
};

} // namespace Platform
