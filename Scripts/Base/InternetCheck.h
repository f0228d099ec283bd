#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/Core/Object.h"
#include "Platform/Scene/Component.h"
#include "Platform/Services/Reachability.h"
#include "Platform/UI/Sprite.h"
#include "Scripts/Common/UI/MenuClosedEventArgs.h"

// The no-internet box of a level object (the level base and the bonus base):
// while the device is offline, play is held behind a message box with the
// id -9999 until the player answers it and the connection is back.
//
// The owner publishes "CheckInternetState", which calls Check with its texts
// and picture; Follow makes the box's triggers run it.
class InternetCheck : public Platform::Object {
public:
    struct BoxTexts {
        std::string Title;
        std::string Description;
        std::string Ok;
    };

    // The message id of the no-internet box.
    static constexpr int NoInternetMessageId = -9999;

    InternetCheck() = default;
    // A copy follows nothing until its own owner starts it.
    InternetCheck(const InternetCheck&) : Object() {}
    InternetCheck& operator=(const InternetCheck&) = delete;
    ~InternetCheck() override { Unfollow(); }

    // From the owner's first frame. When the level-start screen closes, the
    // owner checks at once if it `needsInternet`; when the no-internet box
    // closes, 0.5 s later (a delayed call of the owner, so it dies with it).
    // With `needsInternet` the reachability notifier runs, and a change during
    // play checks.
    void Follow(Platform::Component& owner, bool needsInternet);
    // From the owner's removal: every subscription goes and the notifier stops.
    void Unfollow();

    // With "RemoveAds" nothing happens. Offline with no box up, a level in
    // play (InGame) is paused behind the no-internet box, when there is a box
    // to show it; `texts` is asked only then. Back online, the no-internet box
    // is hidden; another question stays for its answer.
    void Check(const std::function<BoxTexts()>& texts, const std::shared_ptr<Platform::Sprite>& picture);

private:
    void UIManager_MenuClosed(Platform::Object* sender, const Quorvane::MenuClosedEventArgs& e);
    void Reachability_Changed(Platform::Object* sender, const Platform::ReachabilityChangedEventArgs& e);

    // The level object that holds this check, so it outlives it.
    Platform::Component* MyOwner = nullptr;
    bool MyNeedsInternet = false;
    bool MyFollowing = false;
    bool MyWatchingReachability = false;
    bool MyPausedForInternet = false;
};
