#pragma once

#include "Platform/Scene/FieldKinds.h"

// What a tap on a shop item does; the catalogue names the kinds exactly.
enum class ShopItemTypes {
    BuyAndSelect = 0, // bought once after a confirmation, then selected by a tap
    SingleBuy = 1, // a tap does nothing
    MultiBuy = 2, // every tap buys one more, counted under the item's id
    IAP = 3, // a tap does nothing
    MultiBuyIAP = 4, // a tap does nothing
};

PLATFORM_ENUM_NAMES(ShopItemTypes,
                    {{"BuyAndSelect", ShopItemTypes::BuyAndSelect},
                     {"SingleBuy", ShopItemTypes::SingleBuy},
                     {"MultiBuy", ShopItemTypes::MultiBuy},
                     {"IAP", ShopItemTypes::IAP},
                     {"MultiBuyIAP", ShopItemTypes::MultiBuyIAP}})
