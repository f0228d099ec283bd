#pragma once

#include "Platform/Scene/Component.h"
#include "Scripts/Common/UI/MenuTypes.h"

// Shows a screen from a control the scene binds: a binding calls a method
// without an argument of its own choosing, so the screen's key is a field.
class MenuOpener : public Platform::Component {
    PLATFORM_COMPONENT(MenuOpener, Platform::Component)
public:
    Quorvane::MenuTypes Menu = Quorvane::MenuTypes::None;

    // The tap sound, then UIManager::ShowMenu with Menu.
    void OpenMenu();
};
