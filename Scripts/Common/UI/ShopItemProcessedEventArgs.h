#pragma once

#include "Platform/Core/Event.h"
#include "Platform/Scene/Ref.h"
#include "Scripts/Common/UI/ShopItemInfo.h"

// The item a shop has just bought or selected.
class ShopItemProcessedEventArgs : public Platform::EventArgs {
public:
    explicit ShopItemProcessedEventArgs(Platform::Ref<ShopItemInfo> shopItem) : PShopItem(shopItem) {}
    Platform::Ref<ShopItemInfo> ShopItem() const { return PShopItem; }

private:
    Platform::Ref<ShopItemInfo> PShopItem;
};
