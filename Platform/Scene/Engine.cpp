#include "Platform/Scene/Engine.h"

#include "Platform/Core/ErrorReport.h"
#include "Platform/Core/Errors.h"
#include "Platform/Core/Time.h"
#include "Platform/Scene/Runtime.h"
#include "Platform/Scene/SceneManager.h"

namespace Platform {

namespace {

struct Hooks {
    bool startupRan = false;
    std::size_t nextId = 1;
    std::vector<std::size_t> inputIds, tweenIds, drawIds, removalIds, resetIds;
};

Hooks& HookState() {
    static Hooks* hooks = new Hooks;
    return *hooks;
}

// Errors that code below the engine reports go with the frame loop's.
void ReportFromCore(const std::string& where, const Error& error) { Engine::ReportError(where, error); }

void RunHooks(const std::vector<std::function<void()>>& hooks, const char* where) {
    for (std::size_t i = 0; i < hooks.size(); ++i) {
        try {
            hooks[i]();
        } catch (...) {
            Runtime::Get().Report(where, std::current_exception());
        }
    }
}

} // namespace

void Engine::Frame(float realSeconds) { Frame(realSeconds, realSeconds * Time::TimeScale()); }

void Engine::Frame(float realSeconds, float scaledSeconds) {
    Runtime& r = Runtime::Get();
    if (r.inFrame) throw Error("Engine::Frame was called from inside a frame.");
    Time::BeginFrame(realSeconds, scaledSeconds);
    r.inFrame = true;
    RunHooks(r.inputHooks, "input");
    r.FirstFramePass();
    r.PhysicsPass();
    r.FramePass();
    r.DelayedCallPass();
    RunHooks(r.tweenHooks, "tweens");
    r.ProcessRemovals();
    SceneManager::ApplyPendingLoads();
    RunHooks(r.drawHooks, "draw");
    r.inFrame = false;
}

bool Engine::InFrame() { return Runtime::Get().inFrame; }

namespace {

template <class F>
std::size_t AddHook(std::vector<F>& hooks, std::vector<std::size_t>& ids, F hook) {
    const std::size_t id = HookState().nextId++;
    hooks.push_back(std::move(hook));
    ids.push_back(id);
    return id;
}

template <class F>
bool RemoveHookFrom(std::vector<F>& hooks, std::vector<std::size_t>& ids, std::size_t id) {
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] != id) continue;
        hooks.erase(hooks.begin() + static_cast<std::ptrdiff_t>(i));
        ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
    }
    return false;
}

} // namespace

std::size_t Engine::AddPhaseHook(Phase phase, std::function<void()> hook) {
    Runtime& r = Runtime::Get();
    Hooks& h = HookState();
    switch (phase) {
    case Phase::Input: return AddHook(r.inputHooks, h.inputIds, std::move(hook));
    case Phase::Tweens: return AddHook(r.tweenHooks, h.tweenIds, std::move(hook));
    case Phase::Draw: return AddHook(r.drawHooks, h.drawIds, std::move(hook));
    }
    throw ArgumentError("Unknown engine phase.");
}

std::size_t Engine::AddRemovalHook(std::function<void(Component&)> hook) {
    return AddHook(Runtime::Get().removalHooks, HookState().removalIds, std::move(hook));
}

std::size_t Engine::AddResetHook(std::function<void()> hook) {
    return AddHook(Runtime::Get().resetHooks, HookState().resetIds, std::move(hook));
}

void Engine::RemoveHook(std::size_t id) {
    Runtime& r = Runtime::Get();
    Hooks& h = HookState();
    if (RemoveHookFrom(r.inputHooks, h.inputIds, id)) return;
    if (RemoveHookFrom(r.tweenHooks, h.tweenIds, id)) return;
    if (RemoveHookFrom(r.drawHooks, h.drawIds, id)) return;
    if (RemoveHookFrom(r.removalHooks, h.removalIds, id)) return;
    RemoveHookFrom(r.resetHooks, h.resetIds, id);
}

void Engine::Guard(const std::string& where, const std::function<void()>& fn) {
    // Like a bound handler: a scene swap it asks for between frames waits, so
    // that the caller's own object outlives the call.
    Runtime::CodeRunning running(Runtime::Get());
    try {
        fn();
    } catch (...) {
        Runtime::Get().Report(where, std::current_exception());
    }
}

void Engine::ReportError(const std::string& where, const std::exception& error) {
    const auto* known = dynamic_cast<const Error*>(&error);
    Runtime::Get().Report(where, known ? std::string(known->Kind()) : Runtime::KindOf(error), error.what());
}

std::uint64_t Engine::ErrorCount() { return Runtime::Get().errorCount; }
const std::string& Engine::LastError() { return Runtime::Get().lastError; }
void Engine::ResetErrorCount() {
    Runtime::Get().errorCount = 0;
    Runtime::Get().lastError.clear();
}

void Engine::SetStartupHook(std::function<void()> hook) {
    Runtime::Get().startupHook = std::move(hook);
    HookState().startupRan = false;
}

void Engine::RunStartupHook() {
    Hooks& h = HookState();
    Runtime& r = Runtime::Get();
    if (h.startupRan || !r.startupHook) return;
    h.startupRan = true;
    try {
        r.startupHook();
    } catch (...) {
        r.Report("start-up", std::current_exception());
    }
}

void Engine::ResetForTests() {
    ErrorReport::Install(&ReportFromCore);
    Runtime& r = Runtime::Get();
    r.Reset();
    SceneManager::ResetForTests();
    Time::ResetForTests();
    HookState().startupRan = false;
    RunHooks(r.resetHooks, "reset");
}

} // namespace Platform
