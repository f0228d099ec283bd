#pragma once

#include <vector>

#include "Platform/Core/Event.h"
#include "Platform/Core/OrderedMap.h"
#include "Platform/Scene/Ref.h"
#include "Scripts/Common/UI/MenuClosedEventArgs.h"
#include "Scripts/Common/UI/MenuTypes.h"

class MenuManagerBase;

namespace Quorvane {

// The process-wide registry of screens by key. Screens are shown and hidden
// only through it; it keeps the keys shown, in showing order, and the current
// (top) screen.
class UIManager {
public:
    using MenuMap = Platform::OrderedMap<MenuTypes, Platform::Ref<MenuManagerBase>>;
    using MenuClosedEventHandler = Platform::Event<MenuClosedEventArgs>::Callback;

    // Iterates in registration order. A lookup of a missing key is a KeyNotFoundError.
    static MenuMap& Menus() { return PMenus; }
    static const std::vector<MenuTypes>& VisibleMenus() { return PVisibleMenus; }
    static MenuTypes CurrentMenu() { return PCurrentMenu; }

    // Raised by HideMenu with the hidden screen as sender.
    static inline Platform::Event<MenuClosedEventArgs> MenuClosed;

    static void ShowMenu(MenuTypes key);
    static void HideMenu(MenuTypes key);
    static void HideAllMenus(bool excludeHUD = true);

    static void ResetForTests();

private:
    static inline MenuMap PMenus;
    static inline std::vector<MenuTypes> PVisibleMenus;
    static inline MenuTypes PCurrentMenu = MenuTypes::None;
};

} // namespace Quorvane
