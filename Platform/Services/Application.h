#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Platform/Core/Event.h"

namespace Platform {

class FocusChangedEventArgs : public EventArgs {
public:
    explicit FocusChangedEventArgs(bool focus) : MyFocus(focus) {}
    bool Focus() const { return MyFocus; }

private:
    bool MyFocus;
};

// The running application as the game sees it: focus and quit notifications,
// the device's region, whether it runs on a phone, and opening web addresses.
class Application {
public:
    // Raised by the backend (window focus, program exit) or by tests; the
    // sender is none.
    static inline Event<FocusChangedEventArgs> FocusChanged;
    static inline Event<EventArgs> Quitting;
    static void NotifyFocusChanged(bool focus);
    static void NotifyQuitting();

    // Two-letter region of the user's locale (LC_ALL, else LC_MESSAGES, else
    // LANG; "de_DE.UTF-8" gives "DE"); "" when none names one.
    static std::string RegionCode();
    // The screen metrics hold the flag; false on a desktop.
    static bool IsMobile();

    // How OpenURL starts a browser: Record only notes the address (tests and
    // every process that did not ask for more); Spawn also hands it to the
    // opener.
    enum class UrlOpening { Record, Spawn };
    static void SetUrlOpening(UrlOpening mode);
    // What Spawn hands an accepted address to (a backend's browser launcher);
    // none: "xdg-open", with the address as its one argument. True when the
    // browser was started.
    using UrlOpener = std::function<bool(const std::string&)>;
    static void SetUrlOpener(UrlOpener opener);

    // Only http and https addresses are opened; any other is refused and
    // reported on standard error. True when the address was accepted.
    static bool OpenURL(const std::string& url);
    static bool IsOpenableUrl(const std::string& url);
    // Every accepted address, in order.
    static const std::vector<std::string>& OpenedUrls();

    static void ResetForTests();
};

} // namespace Platform
