#include "Scripts/Common/UI/MenuOpener.h"

#include "Scripts/Common/AudioManager.h"
#include "Scripts/Common/UI/UIManager.h"

PLATFORM_REGISTER_COMPONENT(MenuOpener) {
    type.Field("Menu", &MenuOpener::Menu);
    type.Method("OpenMenu", &MenuOpener::OpenMenu);
}

void MenuOpener::OpenMenu() {
    AudioManager::PlayEffect("ButtonTap");
    Quorvane::UIManager::ShowMenu(Menu);
}
