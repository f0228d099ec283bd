/*
 * Registers the row layout, whose placing is all done by LayoutGroup.
 */
#include "Platform/UI/HorizontalLayoutGroup.h"

namespace Platform {

PLATFORM_REGISTER_COMPONENT(HorizontalLayoutGroup) {}

} // namespace Platform
