#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/UI/Sprite.h"
#include "Scripts/Common/UI/MenuClosedEventArgs.h"

// The no-internet box of a level object (the level base and the bonus base):
// while the device is offline, play is held behind a message box with the
// id -9999 until the player answers it and the connection is back.
class InternetCheck {
public:
    struct BoxTexts {
        std::string Title;
        std::string Description;
        std::string Ok;
    };

    // The message id of the no-internet box.
    static constexpr int NoInternetMessageId = -9999;

    // With "RemoveAds" nothing happens. Offline with no box up, a level in
    // play (InGame) is paused behind the no-internet box, when there is a box
    // to show it; `texts` is asked only then. Back online, the no-internet box
    // is hidden; another question stays for its answer.
    void Check(const std::function<BoxTexts()>& texts, const std::shared_ptr<Platform::Sprite>& picture);
    // For UIManager.MenuClosed: true when the closed screen is the no-internet
    // box, and the owner checks again 0.5 s later. Play comes back only when
    // this box had paused it.
    bool BoxClosed(const Quorvane::MenuClosedEventArgs& e);

private:
    bool MyPausedForInternet = false;
};
