/*
 * Keeps the list of shown screens and the current key in step with the calls that show and hide
 * them. Showing a screen appends its key, hiding one erases it, and both hide paths then take the
 * current key from the end of the list. All of this state is static, so every caller in the
 * process works on the same list.
 */
#include "Scripts/Common/UI/UIManager.h"

#include <algorithm>

#include "Platform/Scene/Engine.h"
#include "Scripts/Common/UI/MenuManagerBase.h"

namespace Quorvane {

namespace {

// With HUD and then Unlocked shown, hiding Unlocked leaves HUD at the back, and HUD becomes
// current again.
void CurrentFromVisible(const std::vector<MenuTypes>& visible, MenuTypes& current) {
    current = visible.empty() ? MenuTypes::None : visible.back();
}

} // namespace

void UIManager::ShowMenu(MenuTypes key) {
    bool visible = std::find(PVisibleMenus.begin(), PVisibleMenus.end(), key) != PVisibleMenus.end();
    if (!visible) {
        if (const Platform::Ref<MenuManagerBase>* screen = PMenus.Find(key)) {
            (*screen)->ShowMenu();
            PVisibleMenus.push_back(key);
        }
    }
    PCurrentMenu = key;
}

void UIManager::HideMenu(MenuTypes key) {
    // At throws for an unregistered key, before the list or the current key has changed.
    MenuManagerBase& screen = *PMenus.At(key);
    screen.HideMenu();
    auto it = std::find(PVisibleMenus.begin(), PVisibleMenus.end(), key);
    if (it != PVisibleMenus.end()) PVisibleMenus.erase(it);
    CurrentFromVisible(PVisibleMenus, PCurrentMenu);
    // Raised last, so a handler that reads VisibleMenus or CurrentMenu sees the state after the
    // close.
    if (MenuClosed.HasHandlers()) MenuClosed.Raise(&screen, MenuClosedEventArgs(key));
}

void UIManager::HideAllMenus(bool excludeHUD) {
    // A copy: a screen's HideMenu may touch the registry.
    std::vector<MenuMap::Entry> entries(PMenus.begin(), PMenus.end());
    for (const auto& [key, screen] : entries) {
        if (excludeHUD && key == MenuTypes::HUD) continue;
        screen->HideMenu();
    }
    PVisibleMenus.clear();
    if (excludeHUD && PMenus.Contains(MenuTypes::HUD)) PVisibleMenus.push_back(MenuTypes::HUD);
    CurrentFromVisible(PVisibleMenus, PCurrentMenu);
}

void UIManager::ResetForTests() {
    PMenus.Clear();
    PVisibleMenus.clear();
    PCurrentMenu = MenuTypes::None;
    MenuClosed.Clear();
}

} // namespace Quorvane
