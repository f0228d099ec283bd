/*
 * Pauses a running level behind a message box while the device is offline and lets it go on once
 * the box closes. Follow subscribes to menu and reachability events, whose handlers call the
 * owner's "CheckInternetState" by name; the owner is expected to pass that on to Check.
 * MyPausedForInternet links Check, which sets the pause, to the menu handler, which ends it.
 */
#include "Scripts/Base/InternetCheck.h"

#include "Scripts/Common/Game.h"
#include "Scripts/Common/Mobile/MessageBox.h"
#include "Scripts/Common/Settings.h"
#include "Scripts/Common/UI/UIManager.h"

using Platform::Reachability;
using Quorvane::MenuTypes;
using Quorvane::UIManager;

void InternetCheck::Follow(Platform::Component& owner, bool needsInternet) {
    // Dropping earlier subscriptions first keeps a second Follow from adding the handlers twice.
    Unfollow();
    MyOwner = &owner;
    MyNeedsInternet = needsInternet;
    UIManager::MenuClosed.Add(this, &InternetCheck::UIManager_MenuClosed);
    MyFollowing = true;
    if (needsInternet) {
        // The handler is added before Start, so a change reported while starting is not missed.
        Reachability::Changed.Add(this, &InternetCheck::Reachability_Changed);
        Reachability::Start();
        MyWatchingReachability = true;
    }
}

void InternetCheck::Unfollow() {
    if (MyFollowing) {
        UIManager::MenuClosed.Remove(this, &InternetCheck::UIManager_MenuClosed);
        MyFollowing = false;
    }
    if (MyWatchingReachability) {
        Reachability::Stop();
        Reachability::Changed.Remove(this, &InternetCheck::Reachability_Changed);
        MyWatchingReachability = false;
    }
}

void InternetCheck::Check(const std::function<BoxTexts()>& texts, const std::shared_ptr<Platform::Sprite>& picture) {
    if (Quorvane::Settings::ReadBoolSetting("RemoveAds", false)) return;
    const bool online = Reachability::InternetActive();
    const bool boxUp = UIManager::CurrentMenu() == MenuTypes::MessageBox;
    if (!online && !boxUp) {
        // Only play is held up; a level end or a paused screen stays as it is.
        if (Game::GameState() != GameStates::InGame) return;
        const BoxTexts box = texts();
        // Play is held only behind a box that can let it go again.
        if (!MessageBox::Instance()) return;
        Game::SetGameState(GameStates::Paused);
        MyPausedForInternet = true;
        MessageBox::ShowMessageBox(box.Title, box.Description, NoInternetMessageId, picture, {box.Ok});
    } else if (online && boxUp && MessageBox::MessageId == NoInternetMessageId) {
        // Hiding the box raises MenuClosed, and that handler resumes play.
        UIManager::HideMenu(MenuTypes::MessageBox);
    }
}

void InternetCheck::UIManager_MenuClosed(Platform::Object*, const Quorvane::MenuClosedEventArgs& e) {
    if (e.ClosedMenu() == MenuTypes::LevelStart) {
        if (MyNeedsInternet) MyOwner->CallMethod("CheckInternetState");
    } else if (e.ClosedMenu() == MenuTypes::MessageBox && MessageBox::MessageId == NoInternetMessageId) {
        // The player answered the box, or the connection came back and hid it.
        if (MyPausedForInternet && Game::GameState() == GameStates::Paused) Game::SetGameState(GameStates::InGame);
        MyPausedForInternet = false;
        MyOwner->Invoke("CheckInternetState", 0.5f);
    }
}

void InternetCheck::Reachability_Changed(Platform::Object*, const Platform::ReachabilityChangedEventArgs&) {
    if (Game::GameState() == GameStates::InGame) MyOwner->CallMethod("CheckInternetState");
}
