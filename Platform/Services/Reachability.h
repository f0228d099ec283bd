#pragma once

#include "Platform/Core/Event.h"

namespace Platform {

class ReachabilityChangedEventArgs : public EventArgs {
public:
    explicit ReachabilityChangedEventArgs(bool internetActive) : MyInternetActive(internetActive) {}
    bool InternetActive() const { return MyInternetActive; }

private:
    bool MyInternetActive;
};

// Whether the device can reach the internet. On a desktop it can while any
// network interface other than the loopback is up; the interfaces are looked
// at no more than once a second. While the notifier runs, every change of the
// flag is raised through Changed at the start of a frame (sender none).
class Reachability {
public:
    static inline Event<ReachabilityChangedEventArgs> Changed;

    static bool InternetActive();
    static void Start();
    static void Stop();
    static bool IsRunning();

    // Tests decide the flag: from here on the interfaces are not looked at.
    // A change is raised at once while the notifier runs.
    static void SetInternetActiveForTests(bool active);
    // Back to the interfaces (what a fresh process does).
    static void UseSystemInterfaces();

    // Any interface up that is not the loopback, right now.
    static bool AnyInterfaceUp();

    // Tests: the notifier stopped, no handlers, the flag set to true by the test side.
    static void ResetForTests();
};

} // namespace Platform
