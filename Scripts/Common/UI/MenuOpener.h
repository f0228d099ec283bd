#pragma once

#include "Platform/Scene/Component.h"
#include "Scripts/Common/UI/MenuTypes.h"

// Shows or hides a screen from a control the scene binds: a binding calls a
// method without an argument of its own choosing, so the screen's key is a
// field. A side screen without a close control of its own (the pointer
// overlay) is closed through it, so that the registry knows it is gone.
class MenuOpener : public Platform::Component {
    PLATFORM_COMPONENT(MenuOpener, Platform::Component)
public:
    Quorvane::MenuTypes Menu = Quorvane::MenuTypes::None;

    // The tap sound, then UIManager::ShowMenu with Menu.
    void OpenMenu();
    // The tap sound, then UIManager::HideMenu with Menu (a key with no
    // screen registered is an error, as the registry's hide makes it).
    void CloseMenu();
};
