/*
 * Registers the outline's fields; Width() clamps a negative value stored through them.
 */
#include "Platform/Render/Outline.h"

#include "Platform/Scene/ComponentRegistration.h"

namespace Platform {

PLATFORM_REGISTER_COMPONENT(Outline) {
    type.Field("Color", &Outline::MyColor);
    type.Field("Width", &Outline::MyWidth);
}

} // namespace Platform
