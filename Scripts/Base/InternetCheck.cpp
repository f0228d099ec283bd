#include "Scripts/Base/InternetCheck.h"

#include "Platform/Services/Reachability.h"
#include "Scripts/Common/Game.h"
#include "Scripts/Common/Mobile/MessageBox.h"
#include "Scripts/Common/Settings.h"
#include "Scripts/Common/UI/UIManager.h"

using Quorvane::MenuTypes;
using Quorvane::UIManager;

void InternetCheck::Check(const std::function<BoxTexts()>& texts, const std::shared_ptr<Platform::Sprite>& picture) {
    if (Quorvane::Settings::ReadBoolSetting("RemoveAds", false)) return;
    const bool online = Platform::Reachability::InternetActive();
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
        UIManager::HideMenu(MenuTypes::MessageBox);
    }
}

bool InternetCheck::BoxClosed(const Quorvane::MenuClosedEventArgs& e) {
    if (e.ClosedMenu() != MenuTypes::MessageBox || MessageBox::MessageId != NoInternetMessageId) return false;
    if (MyPausedForInternet && Game::GameState() == GameStates::Paused) Game::SetGameState(GameStates::InGame);
    MyPausedForInternet = false;
    return true;
}
