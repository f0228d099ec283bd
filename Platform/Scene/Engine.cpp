/*
 * Brings the engine's services up and down as a stack and drives one frame at a time. Init copies
 * the config, starts each piece and records its stop; Shutdown and a failed Init unwind that stack
 * from the top. Frame runs the passes of the shared Runtime and, around them, the hooks that
 * services have added, whose exceptions are reported rather than passed on. The engine's state and
 * the Runtime are shared by the whole process and no lock is taken here, so callers must keep to
 * one thread.
 */
#include "Platform/Scene/Engine.h"

#include <filesystem>
#include <vector>

#include "Platform/Audio/AudioBackend.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Core/ErrorReport.h"
#include "Platform/Core/Errors.h"
#include "Platform/Core/Random.h"
#include "Platform/Core/Time.h"
#include "Platform/Input/Input.h"
#include "Platform/Render/Material.h"
#include "Platform/Scene/ComponentType.h"
#include "Platform/Scene/EngineComponents.h"
#include "Platform/Scene/Runtime.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Services/Application.h"
#include "Platform/Services/DeviceLanguage.h"
#include "Platform/Services/Haptics.h"
#include "Platform/Services/LocalNotifications.h"
#include "Platform/Services/Preferences.h"
#include "Platform/Services/PublisherSdk.h"
#include "Platform/Services/Reachability.h"
#include "Platform/Services/Screen.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/PictureDecoder.h"
#include "Platform/UI/Sprite.h"
#include "Platform/UI/TextMeasurer.h"

namespace Platform {

namespace {

// One started piece of the engine and how to stop it.
struct Started {
    std::string name;
    std::function<void()> stop;
};

struct EngineState {
    bool running = false;
    bool startupRan = false;
    // Starts at 1 because a HookHandle holding 0 has no hook. Init leaves it alone, so an id from
    // an earlier run does not name a newer hook.
    std::uint64_t nextHookId = 1;
    EngineConfig config;
    std::vector<Started> started; // in start order
};

// Never destroyed: hooks and handles may be dropped during static destruction.
EngineState& State() {
    static EngineState* state = new EngineState;
    return *state;
}

// A frame in progress; cleared however the frame ends.
class FrameScope {
public:
    explicit FrameScope(Runtime& runtime) : MyRuntime(runtime) { MyRuntime.inFrame = true; }
    ~FrameScope() { MyRuntime.inFrame = false; }
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;

private:
    Runtime& MyRuntime;
};

// Errors that code below the engine reports go with the frame loop's.
void ReportFromCore(const std::string& where, const Error& error) { Engine::ReportError(where, error); }

auto Guarded(const char* where) {
    return [where](const auto& call) {
        try {
            call();
        } catch (...) {
            Runtime::Get().Report(where, std::current_exception());
        }
    };
}

void StopAll() {
    EngineState& s = State();
    while (!s.started.empty()) {
        Started last = std::move(s.started.back());
        // Taken off the list before its stop runs, so a stop that throws is reported and not tried
        // again, and the loop goes on to the pieces below it.
        s.started.pop_back();
        try {
            if (last.stop) last.stop();
        } catch (...) {
            Runtime::Get().Report("stopping " + last.name, std::current_exception());
        }
    }
}

void CheckConfig(const EngineConfig& config) {
    std::error_code ec;
    if (config.assetsRoot.empty()) throw ArgumentError("The engine needs the Assets folder; none was given.");
    // With the error code, a path that cannot be queried counts as no folder instead of throwing a
    // filesystem error.
    if (!std::filesystem::is_directory(config.assetsRoot, ec))
        throw ArgumentError("The Assets folder \"" + config.assetsRoot.string() + "\" is not a folder.");
}

} // namespace

void Engine::Init(const EngineConfig& config) {
    EngineState& s = State();
    if (s.running) throw Error("Engine::Init: the engine is running already; call Shutdown first.");
    // Checked before anything is changed, so a refused config leaves the stored one and the
    // running flag as they were.
    CheckConfig(config);
    s.config = config;
    // Set before the services start, so that their start code can already read Engine::Config.
    s.running = true;
    s.startupRan = false;
    Runtime::Get().Reset();

    // Records the stop only after begin has returned. If audio throws, for example, tweens, the
    // event system, input and the error report are stopped in that order, but audio's own stop is
    // not called: a begin that fails must clear up after itself.
    auto start = [&s](std::string name, const std::function<void()>& begin, std::function<void()> stop) {
        begin();
        s.started.push_back({std::move(name), std::move(stop)});
    };
    try {
        const EngineConfig& c = s.config;
        // First in, so last out: reports from Core are still forwarded while the other pieces
        // stop.
        start(
            "error report", [] { ErrorReport::Install(&ReportFromCore); }, [] { ErrorReport::Install(nullptr); });
        start(
            "time", [] { Time::ResetForTests(); }, nullptr);
        start(
            "random", [&c] { Random::ResetForTests(c.seed); }, nullptr);
        start(
            "input", [] { Input::Start(); }, [] { Input::Stop(); });
        start(
            "event system", [] { EventSystem::Start(); }, [] { EventSystem::Stop(); });
        start(
            "tweens", [] { Tweens::Start(); }, [] { Tweens::Stop(); });
        start(
            "audio", [&c] { AudioBackend::Start(c.audio ? c.audio() : nullptr); }, [] { AudioBackend::Stop(); });
        start(
            "resources",
            [&c] {
                SceneManager::SetAssetsRoot(c.assetsRoot.string());
                AudioClip::RegisterResourceKind();
                Sprite::RegisterResourceKinds();
                Material::RegisterResourceKind();
            },
            [] { SceneManager::Stop(); });
        start(
            "text and pictures",
            [&c] {
                TextMeasurer::Install(c.textMeasurer);
                PictureDecoder::Install(c.pictureDecoder);
            },
            [] {
                TextMeasurer::Install(nullptr);
                PictureDecoder::Install(nullptr);
            });
        start(
            "preferences", [&c] { Preferences::Start(c.preferencesFile); }, [] { Preferences::ResetForTests(); });
        start(
            "screen", [&c] { Screen::SetMetrics(c.screen); }, [] { Screen::ResetForTests(); });
        // This piece and the five after it have nothing to start; their entries only fix when
        // their state is reset.
        start(
            "application", [] {}, [] { Application::ResetForTests(); });
        start(
            "device language", [] {}, [] { DeviceLanguage::ResetForTests(); });
        start(
            "haptics", [] {}, [] { Haptics::ResetForTests(); });
        start(
            "notifications", [] {}, [] { LocalNotifications::ResetForTests(); });
        start(
            "publisher SDK", [] {}, [] { PublisherSdk::ResetForTests(); });
        start(
            "reachability", [] {}, [] { Reachability::ResetForTests(); });
        // Its stop empties the whole registry, the modules' classes included. Modules stand above
        // it in the list, so their stops run while the classes are still registered.
        start(
            "engine components", [] { EngineComponents::Register(ComponentRegistry::Instance()); },
            [] { ComponentRegistry::Instance().Clear(); });
        for (const EngineModule& module : c.modules) {
            start(
                module.name,
                [&module] {
                    if (module.registerComponents) module.registerComponents(ComponentRegistry::Instance());
                    if (module.start) module.start();
                },
                module.stop);
        }
    } catch (...) {
        StopAll();
        Runtime::Get().Reset();
        s.running = false;
        throw;
    }
}

void Engine::Shutdown() {
    EngineState& s = State();
    if (!s.running) return;
    Runtime& r = Runtime::Get();
    // The passes of a frame hold what a shut-down frees.
    if (r.inFrame) throw Error("The engine cannot be shut down from inside a frame.");
    // The scenes go first, while every service they may still reach is up;
    // the loop forgets them at once.
    SceneManager::DropAll();
    r.Reset();
    r.resetHooks.Run(Guarded("reset"));
    // The running flag is still up here, so a stop may read Engine::Config.
    StopAll();
    s.startupRan = false;
    s.running = false;
}

bool Engine::IsRunning() { return State().running; }

const EngineConfig& Engine::Config() {
    if (!State().running) throw Error("The engine is not running.");
    return State().config;
}

void Engine::ResetForTests() {
    // A copy read straight from the state, which still holds the last config after a Shutdown.
    // Before any Init it is the default one, whose empty assets root makes Init throw
    // ArgumentError.
    const EngineConfig config = State().config;
    Shutdown();
    Init(config);
}

void Engine::Frame(float realSeconds) { Frame(realSeconds, realSeconds * Time::TimeScale()); }

void Engine::Frame(float realSeconds, float scaledSeconds) {
    Runtime& r = Runtime::Get();
    if (!State().running) throw Error("Engine::Frame was called before Engine::Init.");
    if (r.inFrame) throw Error("Engine::Frame was called from inside a frame.");
    // Raised only after the nested-call check; otherwise the refused inner call would, on its way
    // out, clear the flag of the frame still in progress.
    FrameScope frame(r);
    Time::BeginFrame(realSeconds, scaledSeconds);
    r.inputHooks.Run(Guarded("input"));
    r.FirstFramePass();
    r.PhysicsPass();
    r.FramePass();
    r.DelayedCallPass();
    r.tweenHooks.Run(Guarded("tweens"));
    // Removals come before the pending loads, and both before the draw hooks, which therefore run
    // after a scene swap.
    r.ProcessRemovals();
    SceneManager::ApplyPendingLoads();
    r.drawHooks.Run(Guarded("draw"));
}

bool Engine::InFrame() { return Runtime::Get().inFrame; }

HookHandle Engine::AddPhaseHook(Phase phase, int order, std::function<void()> hook) {
    Runtime& r = Runtime::Get();
    // One counter serves all five hook lists, which lets RemoveHook find a hook by its id alone.
    const std::uint64_t id = State().nextHookId++;
    switch (phase) {
    case Phase::Input: r.inputHooks.Add(id, order, std::move(hook)); break;
    case Phase::Tweens: r.tweenHooks.Add(id, order, std::move(hook)); break;
    case Phase::Draw: r.drawHooks.Add(id, order, std::move(hook)); break;
    default: throw ArgumentError("Unknown engine phase.");
    }
    return HookHandle(id);
}

HookHandle Engine::AddRemovalHook(int order, std::function<void(Component&)> hook) {
    const std::uint64_t id = State().nextHookId++;
    Runtime::Get().removalHooks.Add(id, order, std::move(hook));
    return HookHandle(id);
}

HookHandle Engine::AddResetHook(int order, std::function<void()> hook) {
    const std::uint64_t id = State().nextHookId++;
    Runtime::Get().resetHooks.Add(id, order, std::move(hook));
    return HookHandle(id);
}

void Engine::RemoveHook(std::uint64_t id) {
    Runtime& r = Runtime::Get();
    // An id sits in one list at most, so the search ends at the first list that reports a removal.
    if (r.inputHooks.Remove(id) || r.tweenHooks.Remove(id) || r.drawHooks.Remove(id) || r.removalHooks.Remove(id))
        return;
    r.resetHooks.Remove(id);
}

void HookHandle::Reset() {
    if (MyId == 0) return;
    // The id is zeroed before the removal, so a second Reset, even one made from within it, does
    // nothing.
    Engine::RemoveHook(std::exchange(MyId, 0));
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
// Refers to the live text: ResetErrorCount empties it for a holder too, so copy it to keep it.
const std::string& Engine::LastError() { return Runtime::Get().lastError; }
void Engine::ResetErrorCount() {
    Runtime::Get().errorCount = 0;
    Runtime::Get().lastError.clear();
}

void Engine::SetStartupHook(std::function<void()> hook) {
    Runtime::Get().startupHook = std::move(hook);
    // A newly set hook gets its run even when an earlier one has had its own.
    State().startupRan = false;
}

void Engine::RunStartupHook() {
    EngineState& s = State();
    Runtime& r = Runtime::Get();
    if (s.startupRan || !r.startupHook) return;
    // Marked before the call, so a hook that leads back here does not run twice, and one that
    // throws is reported and not retried. Without a hook the mark stays down, so one set later can
    // still run.
    s.startupRan = true;
    try {
        r.startupHook();
    } catch (...) {
        r.Report("start-up", std::current_exception());
    }
}

} // namespace Platform
