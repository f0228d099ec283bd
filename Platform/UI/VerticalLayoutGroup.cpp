/*
 * Registers the column layout, which publishes no fields of its own.
 */
#include "Platform/UI/VerticalLayoutGroup.h"

namespace Platform {

PLATFORM_REGISTER_COMPONENT(VerticalLayoutGroup) {}

} // namespace Platform
