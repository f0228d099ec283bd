/*
 * Answers whether a non-loopback network interface is up and raises Changed when the frame hook
 * sees the answer differ. InternetActive, Start and the hook share one cached flag, which Refresh
 * renews from AnyInterfaceUp. Once a test sets the flag, Refresh leaves it alone until
 * UseSystemInterfaces.
 */
#include "Platform/Services/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <memory>

#include "Platform/Core/Time.h"
#include "Platform/Scene/Engine.h"

namespace Platform {

namespace {

bool gFromTests = false;
bool gActive = false;
bool gProbed = false;
double gLastProbe = 0.0;
bool gRunning = false;
// Alive while the engine holds our frame hook.
HookHandle gFrameHook;

constexpr double ProbeInterval = 1.0;

void Refresh() {
    if (gFromTests) return;
    double now = Time::RealtimeSinceStartup();
    // After a probe at 10.0, a call at 10.4 keeps the cached flag and one at 11.0 looks again;
    // gProbed lets the first call through whatever the clock says.
    if (gProbed && now - gLastProbe < ProbeInterval) return;
    gProbed = true;
    gLastProbe = now;
    gActive = Reachability::AnyInterfaceUp();
}

void RaiseChanged() { Reachability::Changed.Raise(nullptr, ReachabilityChangedEventArgs(gActive)); }

void OnFrameStart() {
    if (!gRunning || gFromTests) return;
    bool before = gActive;
    Refresh();
    if (gActive != before) RaiseChanged();
}

void EnsureFrameHook() {
    if (gFrameHook.IsSet()) return;
    gFrameHook = Engine::AddPhaseHook(Engine::Phase::Input, Engine::HookOrder::Services,
                                      [] { Engine::Guard("Reachability change notifier", OnFrameStart); });
}

} // namespace

bool Reachability::AnyInterfaceUp() {
    ifaddrs* list = nullptr;
    // A failed query counts as no interface up, and there is then no list to free.
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* it = list; it; it = it->ifa_next) {
        if ((it->ifa_flags & IFF_UP) && !(it->ifa_flags & IFF_LOOPBACK)) {
            up = true;
            break;
        }
    }
    freeifaddrs(list);
    return up;
}

bool Reachability::InternetActive() {
    Refresh();
    return gActive;
}

void Reachability::Start() {
    // The flag as it stands now is the base that changes are measured from.
    Refresh();
    gRunning = true;
    EnsureFrameHook();
}

// The hook stays registered and returns early while gRunning is false, so Start can resume without
// adding another.
void Reachability::Stop() { gRunning = false; }

bool Reachability::IsRunning() { return gRunning; }

void Reachability::SetInternetActiveForTests(bool active) {
    gFromTests = true;
    bool changed = active != gActive;
    gActive = active;
    if (changed && gRunning) RaiseChanged();
}

void Reachability::UseSystemInterfaces() {
    gFromTests = false;
    // Lifts the one-second limit, so the next Refresh looks at the interfaces at once; until then
    // the flag keeps its test value.
    gProbed = false;
}

void Reachability::ResetForTests() {
    gFrameHook.Reset();
    Changed.Clear();
    gRunning = false;
    gFromTests = true;
    gActive = true;
    gProbed = false;
    gLastProbe = 0.0;
}

} // namespace Platform
