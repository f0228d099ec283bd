/*
 * Registers the picture's sprite and rectangle size as the fields scene data can set.
 */
#include "Platform/Render/WorldPicture.h"

#include "Platform/Scene/ComponentRegistration.h"

namespace Platform {

PLATFORM_REGISTER_COMPONENT(WorldPicture) {
    type.Field("Sprite", &WorldPicture::MySprite);
    type.Field("Size", &WorldPicture::MySize);
}

} // namespace Platform
