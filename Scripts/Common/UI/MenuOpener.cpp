/*
 * Opens and closes the screen named by Menu; the tap sound goes straight to AudioManager, because
 * a plain component does not inherit MenuManagerBase's PlayButtonTapSound.
 */
#include "Scripts/Common/UI/MenuOpener.h"

#include "Scripts/Common/AudioManager.h"
#include "Scripts/Common/UI/UIManager.h"

PLATFORM_REGISTER_COMPONENT(MenuOpener) {
    type.Field("Menu", &MenuOpener::Menu);
    type.Method("OpenMenu", &MenuOpener::OpenMenu);
    type.Method("CloseMenu", &MenuOpener::CloseMenu);
}

void MenuOpener::OpenMenu() {
    AudioManager::PlayEffect("ButtonTap");
    Quorvane::UIManager::ShowMenu(Menu);
}

void MenuOpener::CloseMenu() {
    AudioManager::PlayEffect("ButtonTap");
    Quorvane::UIManager::HideMenu(Menu);
}
