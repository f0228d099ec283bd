#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Core/Event.h"
#include "Platform/Core/OrderedMap.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Scene/Template.h"
#include "Platform/Services/XmlDocument.h"
#include "Platform/UI/Text.h"
#include "Scripts/Common/MinMax.h"
#include "Scripts/Common/UI/MenuManagerBase.h"
#include "Scripts/Common/UI/ShopItemInfo.h"
#include "Scripts/Common/UI/ShopItemProcessedEventArgs.h"
#include "Scripts/Common/UI/TabManager.h"

class MessageBoxButtonClickedEventArgs;
namespace Quorvane {
class OfferWallAdCreditedEventArgs;
class RewardedVideoRewardedEventArgs;
} // namespace Quorvane

// The shop screen: items sold for coins, one tab per category of the XML
// catalogue "Shop/Shop". Buy-and-select items are bought once after a
// confirmation and then selected by a tap (one selection per category);
// multi-buy items are bought at every tap and counted. What is bought and
// selected is kept in the settings store:
//   "Shop_" + category + "_Purchases"  the bought ids, each followed by the
//                                      separator, the last character cut
//   "Shop_" + category + "_Selection"  the selected id
//   the multi-buy item's id            how many were bought
// The coin balance is the integer setting CoinSetting. Registered under
// MenuTypes::Shop; only a control the scene binds shows it.
//
// The whole catalogue is checked before anything is built; a fault is a
// FormatError naming the catalogue, the category and the item.
class ShopMenuManager : public MenuManagerBase {
    PLATFORM_COMPONENT(ShopMenuManager, MenuManagerBase)
public:
    using ShopItemProcessedEventHandler = Platform::Event<ShopItemProcessedEventArgs>::Callback;
    using CategoryMap = Platform::OrderedMap<std::string, std::vector<std::string>>;

    ShopMenuManager() = default;
    // The scene data only: a copy has its own events and no remembered item.
    ShopMenuManager(const ShopMenuManager& other);

    // Scene data.
    Platform::Ref<Platform::Text> ShopTitle; // nothing reads it
    Platform::Template ShopItem; // instantiated once per catalogue item
    std::string CoinSetting = "Score";
    MinMax FreeCoinRange{500.0f, 1000.0f};
    std::string CoinName = "Coin";
    bool ShowFadeLayer = true;
    bool ShowCloseButton = true;
    bool SynchCategoryPurchases = true;
    bool SynchItemPurchaseCoins = true;
    bool AnimateEntryExit = false; // nothing reads it
    std::string PurchaseSeparatorChar = "*";
    Platform::Ref<Platform::Text> ShopText;
    Platform::Ref<Platform::Text> FreeText;

    Platform::Event<ShopItemProcessedEventArgs> ShopItemPurchased;
    Platform::Event<ShopItemProcessedEventArgs> ShopItemSelected;
    Platform::Event<Platform::EventArgs> ShopReady;

    // Process-wide: the bought ids by category id, filled from the store at
    // the first population of the process that keeps purchases in the store,
    // then kept up to date in memory by every purchase.
    static CategoryMap& CategoryPurchases() { return PCategoryPurchases; }
    // Process-wide: the catalogue, parsed at the first population and reused
    // by every later shop.
    static inline std::shared_ptr<Platform::XmlDocument> ShopData;

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnRemove() override;
    void ShowMenu() override;
    void TranslateText() override;

    // Bound in the scene.
    void CloseTapped();
    void OfferWallTapped();

    void MessageBox_ButtonClicked(Platform::Object* sender, const MessageBoxButtonClickedEventArgs& e);
    void Instance_RewardedVideoRewarded(Platform::Object* sender, const Quorvane::RewardedVideoRewardedEventArgs& e);
    void Instance_OfferWallAdCredited(Platform::Object* sender, const Quorvane::OfferWallAdCreditedEventArgs& e);

    static void ResetForTests();

private:
    struct Catalogue;

    void PopulateShopTabs();
    // The catalogue, every fault found before anything is built.
    Catalogue CheckedCatalogue(const Platform::XmlDocument& document) const;
    // The shop's own keys and the fixed keys the game keeps in the store: no
    // multi-buy item may count under one of them.
    std::vector<std::string> ReservedSettingKeys(const std::vector<std::string>& categoryIds) const;
    void ShopItemTapped(ShopItemInfo& item);
    void ProcessShopItem(ShopItemInfo& item, bool didConfirm = false);
    void PurchaseTail(ShopItemInfo& item);
    bool CheckPlayerHasEnoughCoin(std::int32_t price);
    // The marked item of a tab: the first whose "Image_Check" is active.
    ShopItemInfo* GetSelectedItemInfo(const ::TabItem& tab) const;
    void SelectItem(ShopItemInfo& item, const ::TabItem& tab);
    // The tab whose page holds the item.
    const ::TabItem& TabOf(const ShopItemInfo& item) const;
    std::string BoughtIdsText(const std::vector<std::string>& ids) const;
    std::string LowerCoinName() const;
    void UpdateOfferWallButton();

    Platform::Ref<TabManager> MyTabManager;
    Platform::Ref<ShopItemInfo> MyTappedItemInfo;
    bool MySubscribed = false;

    static inline CategoryMap PCategoryPurchases;
    // Whether a population that keeps purchases in the store has read them.
    static inline bool MyPurchasesLoaded = false;
};
