#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>

#include "Platform/Scene/EngineConfig.h"
#include "Platform/Scene/HookHandle.h"

namespace Platform {

class Component;

// The engine's life and its frame loop.
//
// Init starts, in this order: the error report (Core's reports are counted
// with the frame loop's), time, random, input, the UI event system, tweens,
// audio, resources (with the assets root, the text measurer and the picture
// decoder), preferences, screen metrics, the
// application services (application, device language, haptics, notifications,
// publisher SDK, reachability); then it registers the engine's component
// classes and starts each module of the config (its components, then its own
// start). Shutdown drops every scene and stops all of it in reverse.
//
// One frame, in order:
//  1. input poll        2. OnFirstFrame of components that have not had it
//  3. physics steps     4. OnFrame          5. due delayed calls (scaled time)
//  6. tween update      7. end of frame: removals take effect, a pending
//  single-mode scene load replaces the scenes         8. draw
// An exception escaping one call (a step, a delayed call, a handler, a
// callback) ends that call only: it is reported on standard error with its
// kind, message and object path, counted, and the frame goes on.
class Engine {
public:
    enum class Phase { Input, Tweens, Draw };

    // Orders of the engine's own hooks; a phase runs its hooks by order.
    struct HookOrder {
        static constexpr int BackendPoll = 0; // window events into the input queue
        static constexpr int InputPoll = 100; // touch phases of this frame
        static constexpr int Pointer = 200; // the UI routes the frame's touches
        static constexpr int Services = 300; // service callbacks (SDK ready, reachability)
        static constexpr int Layout = 500; // the UI's layouts, before anything draws
        static constexpr int Default = 1000;
    };

    // ArgumentError for a config that cannot run (no assets folder), Error when
    // the engine runs already. A service that fails to start stops those
    // started before it, and the error goes on to the caller.
    static void Init(const EngineConfig& config);
    static void Shutdown();
    static bool IsRunning();
    static const EngineConfig& Config();
    // Shutdown, then Init with the same config: a fresh process, for tests.
    static void ResetForTests();

    static void Frame(float realSeconds);
    static void Frame(float realSeconds, float scaledSeconds);
    static bool InFrame();

    // Services hook their per-frame work into a phase, by order (then order of
    // adding). The hook stays until its handle is dropped.
    static HookHandle AddPhaseHook(Phase phase, int order, std::function<void()> hook);
    static HookHandle AddPhaseHook(Phase phase, std::function<void()> hook) {
        return AddPhaseHook(phase, HookOrder::Default, std::move(hook));
    }
    // Called for each component whose removal takes effect, after its
    // OnRemove and before its references read as none.
    static HookHandle AddRemovalHook(int order, std::function<void(Component&)> hook);
    static HookHandle AddRemovalHook(std::function<void(Component&)> hook) {
        return AddRemovalHook(HookOrder::Default, std::move(hook));
    }
    // Called by Shutdown once the scenes are gone, before the services stop.
    static HookHandle AddResetHook(int order, std::function<void()> hook);
    static HookHandle AddResetHook(std::function<void()> hook) {
        return AddResetHook(HookOrder::Default, std::move(hook));
    }
    static void RemoveHook(std::uint64_t id);

    // Runs fn, reporting and counting an escaping exception; `where` names the call.
    static void Guard(const std::string& where, const std::function<void()>& fn);
    static void ReportError(const std::string& where, const std::exception& error);
    static std::uint64_t ErrorCount();
    static const std::string& LastError();
    static void ResetErrorCount();

    // A start-up hook runs once before the first scene is loaded.
    static void SetStartupHook(std::function<void()> hook);
    static void RunStartupHook();
};

} // namespace Platform
