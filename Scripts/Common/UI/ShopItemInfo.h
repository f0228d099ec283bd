#pragma once

#include <cstdint>
#include <string>

#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Text.h"
#include "Scripts/Common/UI/ShopItemTypes.h"

// On the root of every shop item: what the shop filled the item with.
class ShopItemInfo : public Platform::Component {
    PLATFORM_COMPONENT(ShopItemInfo, Platform::Component)
public:
    const std::string& Id() const { return PId; }
    void SetId(std::string id) { PId = std::move(id); }
    ShopItemTypes ItemType() const { return PItemType; }
    void SetItemType(ShopItemTypes type) { PItemType = type; }
    std::int32_t Price() const { return PPrice; }
    void SetPrice(std::int32_t price) { PPrice = price; }

    // Editor fields that nothing reads.
    Platform::Ref<Platform::SceneObject> LevelUpObject;
    Platform::Ref<Platform::Text> LevelNoText;

private:
    std::string PId;
    ShopItemTypes PItemType = ShopItemTypes::BuyAndSelect;
    std::int32_t PPrice = 0;
};
