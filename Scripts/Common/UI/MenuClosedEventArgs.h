/*
 * Carries the closed screen's key to event handlers; it is set at construction, without a setter.
 */
#pragma once

#include "Scripts/Common/UI/MenuTypes.h"

namespace Quorvane {

class MenuClosedEventArgs {
public:
    explicit MenuClosedEventArgs(MenuTypes closedMenu) : MyClosedMenu(closedMenu) {}
    MenuTypes ClosedMenu() const { return MyClosedMenu; }

private:
    MenuTypes MyClosedMenu;
};

} // namespace Quorvane
