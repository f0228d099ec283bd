#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>

namespace Platform {

class Component;

// The frame loop. One frame, in order:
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

    static void Frame(float realSeconds);
    static void Frame(float realSeconds, float scaledSeconds);
    static bool InFrame();

    // Services hook their per-frame work into a phase (order of adding).
    // Hooks outlive ResetForTests; each returns an id for RemoveHook.
    static std::size_t AddPhaseHook(Phase phase, std::function<void()> hook);
    // Called for each component whose removal takes effect, after its
    // OnRemove and before its references read as none.
    static std::size_t AddRemovalHook(std::function<void(Component&)> hook);
    // Called by ResetForTests (and so by Headless::Boot) after the scenes are
    // gone: each service clears its process-wide state here.
    static std::size_t AddResetHook(std::function<void()> hook);
    static void RemoveHook(std::size_t id);

    // Runs fn, reporting and counting an escaping exception; `where` names the call.
    static void Guard(const std::string& where, const std::function<void()>& fn);
    static void ReportError(const std::string& where, const std::exception& error);
    static std::uint64_t ErrorCount();
    static const std::string& LastError();
    static void ResetErrorCount();

    // A start-up hook runs once before the first scene is loaded.
    static void SetStartupHook(std::function<void()> hook);
    static void RunStartupHook();

    static void ResetForTests();
};

} // namespace Platform
