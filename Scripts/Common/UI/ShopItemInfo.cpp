/*
 * Registers the two editor fields; the shop sets the rest.
 */
#include "Scripts/Common/UI/ShopItemInfo.h"

PLATFORM_REGISTER_COMPONENT(ShopItemInfo) {
    type.Field("LevelUpObject", &ShopItemInfo::LevelUpObject);
    type.Field("LevelNoText", &ShopItemInfo::LevelNoText);
}
