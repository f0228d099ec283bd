/*
 * Builds the shop from an XML catalogue and carries out purchases, selections and coin rewards.
 * OnFirstFrame subscribes to the ad and message box events, then PopulateShopTabs checks the
 * catalogue, makes a tab per category and an object per item, and raises ShopReady. A tap goes
 * through ShopItemTapped to ProcessShopItem, which may stop at a confirmation box; the Yes button
 * brings the same item back with didConfirm set. Bought ids live in the map PCategoryPurchases,
 * and the two Synch flags decide whether purchases and coins are also written to the settings
 * store.
 */
#include "Scripts/Common/UI/ShopMenuManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Platform/Core/Errors.h"
#include "Platform/Core/NumberText.h"
#include "Platform/Core/Random.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Services/Resources.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Sprite.h"
#include "Platform/UI/Texture2D.h"
#include "Scripts/Common/AudioManager.h"
#include "Scripts/Common/Extensions.h"
#include "Scripts/Common/LanguageManager.h"
#include "Scripts/Common/Mobile/AdManager.h"
#include "Scripts/Common/Mobile/MessageBox.h"
#include "Scripts/Common/Settings.h"
#include "Scripts/Common/UI/UIManager.h"

using Platform::Ref;
using Platform::SceneObject;
using Quorvane::AdManager;
using Quorvane::MenuTypes;
using Quorvane::Settings;
using Quorvane::UIManager;

PLATFORM_REGISTER_COMPONENT(ShopMenuManager) {
    type.Field("ShopTitle", &ShopMenuManager::ShopTitle);
    type.Field("ShopItem", &ShopMenuManager::ShopItem);
    type.Field("CoinSetting", &ShopMenuManager::CoinSetting);
    type.Field("FreeCoinRange", &ShopMenuManager::FreeCoinRange);
    type.Field("CoinName", &ShopMenuManager::CoinName);
    type.Field("ShowFadeLayer", &ShopMenuManager::ShowFadeLayer);
    type.Field("ShowCloseButton", &ShopMenuManager::ShowCloseButton);
    type.Field("SynchCategoryPurchases", &ShopMenuManager::SynchCategoryPurchases);
    type.Field("SynchItemPurchaseCoins", &ShopMenuManager::SynchItemPurchaseCoins);
    type.Field("AnimateEntryExit", &ShopMenuManager::AnimateEntryExit);
    type.Field("PurchaseSeparatorChar", &ShopMenuManager::PurchaseSeparatorChar);
    type.Field("ShopText", &ShopMenuManager::ShopText);
    type.Field("FreeText", &ShopMenuManager::FreeText);
    type.Method("CloseTapped", &ShopMenuManager::CloseTapped);
    type.Method("OfferWallTapped", &ShopMenuManager::OfferWallTapped);
}

// What the catalogue holds, checked whole.
struct ShopMenuManager::Catalogue {
    // The picture is loaded while the catalogue is checked, so a missing one is found before any
    // tab is built. The type stays BuyAndSelect when the catalogue gives none.
    struct Item {
        std::string id;
        std::int32_t price = 0;
        ShopItemTypes type = ShopItemTypes::BuyAndSelect;
        std::shared_ptr<Platform::Texture2D> picture;
        std::string caption;
    };
    struct Category {
        std::string id;
        std::string caption;
        std::vector<Item> items;
    };
    std::vector<Category> categories;
};

namespace {

// Serves both as the resource to load and as the source name that faults quote.
const char* const CatalogueResource = "Shop/Shop";

// Keys of the settings store that other parts of the game own.
const char* const GameSettingKeys[] = {
    "Version",      "Sensitivity",     "SoundVolume", "MusicVolume", "Vibration",         "RemoveAds",
    "Level",        "LastPlayedLevel", "Score",       "PlayCount",   "AdManager_Counter", "PowerUp_Time",
    "PowerUp_Jump", "BonusLevel",      "LevelType",   "CurrentGame", "PowerUpLevel",      "MergeGamePlayed"};

// Holds the bought ids of one category, joined by the purchase separator: category "Flags" uses
// "Shop_Flags_Purchases".
std::string PurchasesKey(const std::string& category) { return "Shop_" + category + "_Purchases"; }
// Holds a single id, that of the item last selected in the category.
std::string SelectionKey(const std::string& category) { return "Shop_" + category + "_Selection"; }

// Toward zero, within the integers (NaN reads as 0).
int Truncated(float value) {
    // This test has to come first, because a NaN passes through the clamp and casting it to int is
    // undefined.
    if (std::isnan(value)) return 0;
    // A double holds every 32-bit integer exactly, so the limits are not rounded out of range:
    // 99.9 gives 99, -2.7 gives -2 and 1e12 gives 2147483647.
    const double t = std::trunc(static_cast<double>(value));
    return static_cast<int>(std::clamp(t, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

// Empty parts are kept and there is at least one part: "a,,b" split at "," gives "a", "" and "b",
// and an empty text gives one empty part. The separator must not be empty, since find would then
// match at the same place for ever; PopulateShopTabs refuses such a separator before it calls
// this.
std::vector<std::string> Split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string::npos) break;
        parts.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    parts.push_back(text.substr(start));
    return parts;
}

bool Contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Where a catalogue fault lies, for its message.
class CatalogueFault {
public:
    explicit CatalogueFault(std::string source) : MySource(std::move(source)) {}
    void At(const Platform::XmlNode& node) { MyLine = node.Line(); }
    void AtLine(int line) { MyLine = line; }
    // What the fault names: a category, or an item of it; none while the id is unread.
    void Naming(bool item, std::optional<std::string> id) {
        // An item's id is set beside the category's, so the message can name both.
        if (item) {
            MyItem = std::move(id);
            return;
        }
        // A new category also drops the item, or a fault in the category would name the last item
        // of the one before.
        MyCategory = std::move(id);
        MyItem.reset();
    }
    [[noreturn]] void Refuse(const std::string& what) const {
        std::string where = "The shop catalogue \"" + MySource + "\", line " + std::to_string(MyLine);
        if (MyCategory) where += ", category \"" + *MyCategory + "\"";
        if (MyItem) where += ", item \"" + *MyItem + "\"";
        throw Platform::FormatError(where + ": " + what);
    }

private:
    std::string MySource;
    // Stands for the start of the document until a node has been visited.
    int MyLine = 1;
    std::optional<std::string> MyCategory;
    std::optional<std::string> MyItem;
};

// Asks only that the attribute is there. An empty value passes, which is how an item may have an
// empty id.
std::string Required(const Platform::XmlNode& element, const char* name, const CatalogueFault& fault) {
    std::optional<std::string> value = element.Attribute(name);
    if (!value) fault.Refuse("the " + element.Describe() + " has no attribute \"" + name + "\"");
    return *value;
}

} // namespace

// Copies the editor fields and leaves the running state at its defaults. MySubscribed above all
// must not be copied: the copy has added no handlers, and OnRemove relies on the flag to know
// that.
ShopMenuManager::ShopMenuManager(const ShopMenuManager& other)
    : MenuManagerBase(other),
      ShopTitle(other.ShopTitle),
      ShopItem(other.ShopItem),
      CoinSetting(other.CoinSetting),
      FreeCoinRange(other.FreeCoinRange),
      CoinName(other.CoinName),
      ShowFadeLayer(other.ShowFadeLayer),
      ShowCloseButton(other.ShowCloseButton),
      SynchCategoryPurchases(other.SynchCategoryPurchases),
      SynchItemPurchaseCoins(other.SynchItemPurchaseCoins),
      AnimateEntryExit(other.AnimateEntryExit),
      PurchaseSeparatorChar(other.PurchaseSeparatorChar),
      ShopText(other.ShopText),
      FreeText(other.FreeText) {}

void ShopMenuManager::OnCreate() {
    RegisterMenu(MenuTypes::Shop);
    MenuManagerBase::OnCreate();
}

void ShopMenuManager::TranslateText() {
    const auto& sentences = Quorvane::LanguageManager::Instance().Sentences();
    ShopText->SetText(sentences.At("Shop"));
    FreeText->SetText(sentences.At("Free"));
}

void ShopMenuManager::OnFirstFrame() {
    AdManager& ads = AdManager::Instance();
    ads.OfferWallAdCredited.Add(this, &ShopMenuManager::Instance_OfferWallAdCredited);
    ads.RewardedVideoRewarded.Add(this, &ShopMenuManager::Instance_RewardedVideoRewarded);
    MessageBox::ButtonClicked.Add(this, &ShopMenuManager::MessageBox_ButtonClicked);
    // Set before the steps below, which can throw, so OnRemove still takes the handlers off if the
    // tab strip is missing or the catalogue is refused.
    MySubscribed = true;
    // PopulateShopTabs adds its tabs to this strip, so it has to be found first.
    MyTabManager = &ChildComponentAt<TabManager>("Popup/Tab");
    PopulateShopTabs();
}

void ShopMenuManager::OnRemove() {
    // A shop removed before its first frame has added no handlers, so there is nothing to take
    // off.
    if (!MySubscribed) return;
    AdManager& ads = AdManager::Instance();
    ads.OfferWallAdCredited.Remove(this, &ShopMenuManager::Instance_OfferWallAdCredited);
    ads.RewardedVideoRewarded.Remove(this, &ShopMenuManager::Instance_RewardedVideoRewarded);
    MessageBox::ButtonClicked.Remove(this, &ShopMenuManager::MessageBox_ButtonClicked);
    MySubscribed = false;
}

void ShopMenuManager::ShowMenu() {
    MenuManagerBase::ShowMenu();
    // These switches follow the base call so that they have the last word on the three children,
    // whatever it showed.
    UpdateOfferWallButton();
    ChildAt("Fade").SetActive(ShowFadeLayer);
    ChildAt("Popup/Btn_Close").SetActive(ShowCloseButton);
}

// One button serves both kinds of offer, so it shows while either is at hand. It is worked out on
// each showing and again after a rewarded video.
void ShopMenuManager::UpdateOfferWallButton() {
    const AdManager& ads = AdManager::Instance();
    ChildAt("Popup/Btn_OfferWall").SetActive(ads.HasRewardedVideo() || ads.HasOfferwall());
}

void ShopMenuManager::CloseTapped() {
    PlayButtonTapSound();
    UIManager::HideMenu(MenuTypes::Shop);
}

void ShopMenuManager::OfferWallTapped() {
    PlayButtonTapSound();
    AdManager& ads = AdManager::Instance();
    // The rewarded video goes before the offer wall when both are at hand. The text "FreeCoin" is
    // what Instance_RewardedVideoRewarded later compares with the event's location, so the two
    // must stay the same.
    if (ads.HasRewardedVideo())
        ads.ShowRewardedVideo("FreeCoin");
    else
        ads.ShowOfferwall();
}

// Lists the keys that the id of a multi-buy item must not equal, because its count is written
// under the bare id. Besides the fixed names these are this shop's coin key and two keys per
// category: "Flags" adds "Shop_Flags_Purchases" and "Shop_Flags_Selection".
std::vector<std::string> ShopMenuManager::ReservedSettingKeys(const std::vector<std::string>& categoryIds) const {
    std::vector<std::string> keys(std::begin(GameSettingKeys), std::end(GameSettingKeys));
    keys.push_back(CoinSetting);
    for (const std::string& id : categoryIds) {
        keys.push_back(PurchasesKey(id));
        keys.push_back(SelectionKey(id));
    }
    return keys;
}

// Turns the document into plain data and throws at the first fault, so PopulateShopTabs never
// builds from half a catalogue. The fault object follows the walk and knows the line, category and
// item for the message. Multi-buy ids are compared with the settings keys only after the walk,
// because those keys depend on the ids of all categories.
ShopMenuManager::Catalogue ShopMenuManager::CheckedCatalogue(const Platform::XmlDocument& document) const {
    CatalogueFault fault(document.SourceName());
    // The root must come first; a declaration or a comment before it says nothing.
    for (const Platform::XmlNode& node : document.Nodes()) {
        if (node.IsElement()) break;
        fault.At(node);
        if (node.Kind() != Platform::XmlNodeKind::Declaration && node.Kind() != Platform::XmlNodeKind::Comment)
            fault.Refuse("a " + node.Describe() + " stands before the root element");
    }
    // An element of either level, and its id, which every later fault names.
    // Ids become parts of settings keys and texts: neither separator may be in them.
    auto enter = [&](const Platform::XmlNode& node, bool item) {
        const char* level = item ? "item" : "category";
        fault.At(node);
        // Clears the id of the previous node, so a fault found before this node's id is read does
        // not name the wrong one.
        fault.Naming(item, std::nullopt);
        if (!node.IsElement())
            fault.Refuse("a " + node.Describe() + " stands among the " + (item ? "items" : "categories"));
        std::string id = Required(node, "Id", fault);
        fault.Naming(item, id);
        // With "," as separator, a bought id "a,b" would be read back from the store as two ids,
        // "a" and "b".
        if (id.find(PurchaseSeparatorChar) != std::string::npos)
            fault.Refuse("the " + std::string(level) + " id holds the purchase separator \"" + PurchaseSeparatorChar +
                         "\"");
        if (id.find('#') != std::string::npos) fault.Refuse("the " + std::string(level) + " id holds \"#\"");
        return id;
    };

    Catalogue catalogue;
    std::vector<std::string> categoryIds;
    // Multi-buy items are gathered across categories, since their counts share one space of keys:
    // two items with the same id in different categories would add to one count. The line is kept
    // for the message.
    struct MultiBuy {
        std::string id, category;
        int line;
    };
    std::vector<MultiBuy> multiBuys;
    for (const Platform::XmlNode& categoryNode : document.Root().Children()) {
        Catalogue::Category category;
        category.id = enter(categoryNode, false);
        if (Contains(categoryIds, category.id)) fault.Refuse("another category has the same id");
        category.caption = Required(categoryNode, "Caption", fault);
        const std::string folder = Required(categoryNode, "ImageFolder", fault);
        // Added only after the duplicate check, or the category would clash with itself.
        categoryIds.push_back(category.id);

        for (const Platform::XmlNode& itemNode : categoryNode.Children()) {
            Catalogue::Item item;
            item.id = enter(itemNode, true);
            // Ids need to be unique within their category only, because bought lists and
            // selections are kept per category. The current item joins the list at the end of the
            // loop, so it is not compared with itself.
            for (const Catalogue::Item& other : category.items)
                if (other.id == item.id) fault.Refuse("another item of the category has the same id");
            const std::string price = Required(itemNode, "Price", fault);
            // The price is read as text first so that the message can quote it as written; "1.5"
            // is refused here, and so is 3000000000, which is above 2147483647.
            if (!Platform::NumberText::TryParseInt32(price, item.price))
                fault.Refuse("the Price \"" + price + "\" is not a whole number of 32 bits");
            if (item.price < 0) fault.Refuse("the Price " + price + " is negative");
            // Without a Type the item stays BuyAndSelect. A given one must match a name exactly,
            // so "multibuy" is refused, and the names collected on the way tell the reader which
            // ones would do.
            if (std::optional<std::string> type = itemNode.Attribute("Type")) {
                bool known = false;
                std::string names;
                for (const auto& [name, value] : PlatformEnumNames(static_cast<ShopItemTypes*>(nullptr)).names) {
                    if (name == *type) {
                        item.type = value;
                        known = true;
                    }
                    names += (names.empty() ? "" : ", ") + std::string(name);
                }
                if (!known) fault.Refuse("the Type \"" + *type + "\" is none of " + names);
            }
            if (item.type == ShopItemTypes::MultiBuy) {
                // Its count is kept under its bare id.
                if (item.id.empty()) fault.Refuse("a multi-buy item needs an id to count its purchases under");
                for (const MultiBuy& other : multiBuys)
                    if (other.id == item.id)
                        fault.Refuse("the multi-buy item of category \"" + other.category + "\" on line " +
                                     std::to_string(other.line) + " counts under the same id");
                multiBuys.push_back({item.id, category.id, itemNode.Line()});
            }
            const std::string picture = "Shop/" + folder + "/" + Required(itemNode, "Image", fault);
            // A loading error is caught only to be raised again as a catalogue fault, which adds
            // the line and the ids to its text. A picture that is simply absent gives null and is
            // refused just below.
            try {
                item.picture = Platform::Resources::Load<Platform::Texture2D>(picture);
            } catch (const Platform::Error& e) {
                fault.Refuse("the picture \"" + picture + "\" cannot be read: " + e.what());
            }
            if (!item.picture) fault.Refuse("there is no picture \"" + picture + "\" in the resources");
            item.caption = Required(itemNode, "Caption", fault);
            category.items.push_back(std::move(item));
        }
        catalogue.categories.push_back(std::move(category));
    }
    // A count under another owner's key would change (or break) what that key holds.
    const std::vector<std::string> reserved = ReservedSettingKeys(categoryIds);
    for (const MultiBuy& item : multiBuys) {
        if (!Contains(reserved, item.id)) continue;
        // The walk is over, so the fault still points at its last node and is set back to this
        // item. The category goes first, because naming a category clears the item.
        fault.AtLine(item.line);
        fault.Naming(false, item.category);
        fault.Naming(true, item.id);
        fault.Refuse("the multi-buy id is a settings key the game already uses");
    }
    return catalogue;
}

// Works in stages: the separator, the document, the check, the bought lists, the item objects, and
// only then the shared map. A throw at any stage before the last leaves PCategoryPurchases as it
// was.
void ShopMenuManager::PopulateShopTabs() {
    if (PurchaseSeparatorChar.empty() || PurchaseSeparatorChar.find('#') != std::string::npos)
        throw Platform::ArgumentError(DebugPath() + ": the PurchaseSeparatorChar \"" + PurchaseSeparatorChar +
                                      "\" cannot separate stored ids (it is empty or holds \"#\")");
    // The stored purchases are read on the first load only. After that the map is the newer
    // source, since purchases are added to it directly.
    const bool load = SynchCategoryPurchases && !MyPurchasesLoaded;
    // A document already in ShopData is used in place of the resource. It is still checked each
    // time, because the check depends on this shop's separator and coin key.
    std::shared_ptr<Platform::XmlDocument> document = ShopData;
    if (!document) {
        std::optional<std::string> text = Platform::Resources::LoadText(CatalogueResource);
        if (!text)
            throw Platform::IOError(std::string("The shop catalogue \"") + CatalogueResource +
                                    "\" is not in the resources");
        document = Platform::XmlDocument::Parse(*text, CatalogueResource);
    }
    const Catalogue catalogue = CheckedCatalogue(*document);
    // A newly parsed document is kept only after it has passed the check, so a refused one is not
    // reused.
    ShopData = document;

    // The lists change the process-wide ones only once every item is built.
    CategoryMap lists;
    // Each category gets its list from one of three sources: the stored text on the first load,
    // the shared map if it knows the category, or else an empty list.
    for (const Catalogue::Category& category : catalogue.categories) {
        if (load)
            lists.Add(category.id,
                      Split(Settings::ReadStringSetting(PurchasesKey(category.id), ""), PurchaseSeparatorChar));
        else if (const std::vector<std::string>* known = PCategoryPurchases.Find(category.id))
            lists.Add(category.id, *known);
        else
            lists.Add(category.id, {});
    }

    TabManager& strip = *MyTabManager;
    for (const Catalogue::Category& category : catalogue.categories) {
        std::shared_ptr<::TabItem> tab = strip.AddTab(category.id, category.caption);
        const std::vector<std::string>& bought = lists.At(category.id);
        const std::string selection = Settings::ReadStringSetting(SelectionKey(category.id), "");
        for (const Catalogue::Item& item : category.items) {
            // The page of the tab becomes the item's parent, and TabOf later finds the item's
            // category by that link alone.
            SceneObject& object = Platform::Instantiate(ShopItem, &*tab->ItemParent());
            ShopItemInfo* info = object.GetComponent<ShopItemInfo>();
            Platform::Button* button = object.GetComponent<Platform::Button>();
            SceneObject* picture = object.FindChild("Image_Main");
            SceneObject* price = object.FindChild("Text_Price");
            SceneObject* caption = object.FindChild("Text_Caption");
            SceneObject* check = object.FindChild("Image_Check");
            SceneObject* coin = object.FindChild("Image_Coin");
            if (!info || !button || !picture || !picture->GetComponent<Platform::Image>() || !price ||
                !price->GetComponent<Platform::Text>() || !caption || !caption->GetComponent<Platform::Text>() ||
                !check || !coin) {
                // The new object already stands on the page, so it is taken away before the throw.
                Platform::Destroy(object);
                throw Platform::MissingReferenceError(
                    "The shop item template \"" + ShopItem.Name() +
                    "\" needs a ShopItemInfo and a button on its root and the children \"Image_Main\" (an image), "
                    "\"Text_Price\" and \"Text_Caption\" (text labels), \"Image_Check\" and \"Image_Coin\"");
            }
            // From here on the item carries its own data; ProcessShopItem reads id, price and type
            // from it and does not go back to the catalogue.
            info->SetId(item.id);
            info->SetPrice(item.price);
            info->SetItemType(item.type);

            // The whole picture, its pivot at the corner, at the template's width.
            const std::shared_ptr<Platform::Texture2D>& texture = item.picture;
            const float width = static_cast<float>(texture->Width());
            const float height = static_cast<float>(texture->Height());
            Platform::Image& image = *picture->GetComponent<Platform::Image>();
            image.SetSprite(Platform::Sprite::Create(texture, Platform::Rect(0, 0, width, height), {0.0f, 0.0f}));
            Platform::RectTransform& rt = image.GetRectTransform();
            // Keeps the proportions of the picture: one of 200 by 100 on a template 300 wide
            // becomes 100 / 200 * 300 = 150 high.
            rt.SetSizeWithCurrentAnchors(Platform::RectTransform::Axis::Vertical, height / width * rt.GetRect().width);

            price->GetComponent<Platform::Text>()->SetText(Platform::NumberText::FormatInt(item.price));
            caption->GetComponent<Platform::Text>()->SetText(item.caption);
            // The mark comes from the stored selection, not from the bought list.
            // GetSelectedItemInfo later reads the selection back from this picture's state.
            check->SetActive(selection == item.id);
            // An owned item shows neither price nor coin. An item with an empty id counts as
            // owned, and ProcessShopItem treats it the same way. A multi-buy item keeps its price,
            // as it can be bought again.
            if ((item.type == ShopItemTypes::BuyAndSelect && Contains(bought, item.id)) || item.id.empty()) {
                price->SetActive(false);
                coin->SetActive(false);
            }
            // The listener holds Refs and looks both up at each click, so a click that comes when
            // the shop or the item is gone does nothing.
            button->OnClick().AddListener([self = Ref<ShopMenuManager>(this), tapped = Ref<ShopItemInfo>(info)] {
                ShopMenuManager* shop = self.Get();
                ShopItemInfo* item = tapped.Get();
                if (shop && item) shop->ShopItemTapped(*item);
            });
        }
    }

    // The first load puts every stored list into the map. Later only categories new to the map are
    // added, so a list that has grown by purchases is not replaced.
    for (const auto& [id, list] : lists)
        if (load || !PCategoryPurchases.Contains(id)) PCategoryPurchases.Set(id, list);
    // Set after the building has succeeded; if it threw, the next call reads the stored purchases
    // again.
    if (load) MyPurchasesLoaded = true;
    ShopReady.Raise(this, Platform::EventArgs{});
}

void ShopMenuManager::ShopItemTapped(ShopItemInfo& item) {
    PlayButtonTapSound();
    ProcessShopItem(item, false);
}

// Runs once for most taps but twice when a BuyAndSelect item is bought: first to ask, then with
// didConfirm after a Yes. The second run repeats the ownership and coin checks, so an item bought
// or coins spent while the box was open are noticed.
void ShopMenuManager::ProcessShopItem(ShopItemInfo& item, bool didConfirm) {
    // The category of the item itself: a confirmation may come after another tab was chosen.
    const ::TabItem& tab = TabOf(item);
    const std::string& category = tab.Id();
    switch (item.ItemType()) {
    case ShopItemTypes::MultiBuy:
        // On false the player has already been told, so nothing more is shown here.
        if (!CheckPlayerHasEnoughCoin(item.Price())) return;
        // The sum is made in 64 bits, so adding 1 to a count of 2147483647 does not overflow
        // before Saturated brings it back to 32. The write is saved in PurchaseTail.
        if (SynchCategoryPurchases)
            Settings::WriteSetting(item.Id(),
                                   Extensions::Saturated(std::int64_t{Settings::ReadIntSetting(item.Id(), 0)} + 1));
        PurchaseTail(item);
        return;
    case ShopItemTypes::BuyAndSelect: {
        // A reference into the shared map, so the push_back below changes the list itself.
        // PopulateShopTabs has given every category an entry.
        std::vector<std::string>& bought = PCategoryPurchases.At(category);
        // Choosing an owned item costs nothing: no coin check, no question and no purchase event.
        // PurchaseTail is not reached this way, so the selection is saved here.
        if (item.Id().empty() || Contains(bought, item.Id())) {
            SelectItem(item, tab);
            if (SynchCategoryPurchases) {
                Settings::WriteSetting(SelectionKey(category), item.Id());
                Settings::Save();
            }
            ShopItemSelected.Raise(this, ShopItemProcessedEventArgs(Ref<ShopItemInfo>(&item)));
            return;
        }
        if (!CheckPlayerHasEnoughCoin(item.Price())) return;
        if (!didConfirm) {
            // Remembers which item the question is about, because the click event brings only a
            // message id and a button index.
            MyTappedItemInfo = &item;
            MessageBox::ShowMessageBox("Purchase Confirmation!",
                                       "Would you like to buy this flag in exchange of " +
                                           Platform::NumberText::FormatInt(item.Price()) + " " + LowerCoinName() + "s?",
                                       0, {"Yes", "No"});
            return;
        }
        // Buying also selects the item. With SynchCategoryPurchases off, the purchase is kept in
        // the map only and nothing is written for it.
        bought.push_back(item.Id());
        SelectItem(item, tab);
        if (SynchCategoryPurchases) {
            Settings::WriteSetting(PurchasesKey(category), BoughtIdsText(bought));
            Settings::WriteSetting(SelectionKey(category), item.Id());
        }
        PurchaseTail(item);
        return;
    }
    case ShopItemTypes::SingleBuy:
    case ShopItemTypes::IAP:
    case ShopItemTypes::MultiBuyIAP: return;
    }
}

// The common end of both kinds of purchase: take the coins, save, play the sound and raise the
// event. The event comes last, so its listeners find the new coin total and the category writes
// already in the store.
void ShopMenuManager::PurchaseTail(ShopItemInfo& item) {
    // Subtracts in 64 bits before narrowing: 250 coins and a price of 100 leave 150. With the flag
    // off this class takes no coins, though the coin check still reads the same key.
    if (SynchItemPurchaseCoins)
        Settings::WriteSetting(
            CoinSetting, Extensions::Saturated(std::int64_t{Settings::ReadIntSetting(CoinSetting, 0)} - item.Price()));
    if (SynchCategoryPurchases || SynchItemPurchaseCoins) Settings::Save();
    AudioManager::PlayEffect("PowerUp");
    ShopItemPurchased.Raise(this, ShopItemProcessedEventArgs(Ref<ShopItemInfo>(&item)));
}

bool ShopMenuManager::CheckPlayerHasEnoughCoin(std::int32_t price) {
    // A balance equal to the price is enough: 100 coins buy an item of 100.
    if (Settings::ReadIntSetting(CoinSetting, 0) >= price) return true;
    // The id -1 keeps this box apart from the purchase question, which uses 0, so its Ok button
    // sets off no purchase.
    MessageBox::ShowMessageBox("Not Enough " + CoinName + "s!",
                               "You don't have enough " + LowerCoinName() + "s to buy this item at the moment.", -1,
                               {"Ok"});
    return false;
}

// The check pictures are the only record of the selection on screen. The first marked item on the
// page is returned, or null if none is marked.
ShopItemInfo* ShopMenuManager::GetSelectedItemInfo(const ::TabItem& tab) const {
    for (SceneObject* object : tab.ItemParent()->Children()) {
        ShopItemInfo* info = object->GetComponent<ShopItemInfo>();
        SceneObject* check = object->FindChild("Image_Check");
        if (info && check && check->ActiveSelf()) return info;
    }
    return nullptr;
}

void ShopMenuManager::SelectItem(ShopItemInfo& item, const ::TabItem& tab) {
    // The old mark is looked up and cleared before the new one is set; the other way round, the
    // search could find the new item and clear that. For an item already selected, the mark goes
    // off and on again.
    if (ShopItemInfo* marked = GetSelectedItemInfo(tab))
        marked->GetSceneObject().FindChildOrThrow("Image_Check").SetActive(false);
    SceneObject& object = item.GetSceneObject();
    object.FindChildOrThrow("Image_Check").SetActive(true);
    // A selected item is owned, so its price and coin go, just as PopulateShopTabs leaves them out
    // for items bought earlier.
    object.FindChildOrThrow("Text_Price").SetActive(false);
    object.FindChildOrThrow("Image_Coin").SetActive(false);
}

const ::TabItem& ShopMenuManager::TabOf(const ShopItemInfo& item) const {
    const SceneObject* page = item.GetSceneObject().Parent();
    // Compares the item's parent with the page of each tab, so an item moved under another parent
    // is no longer found and the call throws.
    for (const auto& tab : MyTabManager->Tabs())
        if (page && tab->ItemParent().Get() == page) return *tab;
    throw Platform::MissingReferenceError("The shop item " + item.GetSceneObject().Path() + " lies on no tab's page");
}

// The inverse of Split. With the separator "::" the ids "a" and "b" first give "a::b::", 6
// characters, and cutting the last 2 leaves "a::b". For an empty list std::min makes the cut 0, so
// erase stays within the text.
std::string ShopMenuManager::BoughtIdsText(const std::vector<std::string>& ids) const {
    std::string text;
    for (const std::string& id : ids) text += id + PurchaseSeparatorChar;
    // The trailing separator goes whole, so the text reads back to the same ids.
    text.erase(text.size() - std::min(text.size(), PurchaseSeparatorChar.size()));
    return text;
}

// Changes the letters A to Z only, so "Coin" becomes "coin" and the bytes of other characters stay
// as they are.
std::string ShopMenuManager::LowerCoinName() const {
    std::string lower = CoinName;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

void ShopMenuManager::MessageBox_ButtonClicked(Platform::Object*, const MessageBoxButtonClickedEventArgs& e) {
    // Id 0 is the purchase question of ProcessShopItem and button 0 its "Yes". A No, or any button
    // of a box with another id, leaves the item unbought.
    if (e.MessageId() != 0 || e.ButtonIndex() != 0) return;
    // The item may have gone while the box was open; then Get gives null and nothing is bought.
    if (ShopItemInfo* item = MyTappedItemInfo.Get()) ProcessShopItem(*item, true);
}

void ShopMenuManager::Instance_RewardedVideoRewarded(Platform::Object*,
                                                     const Quorvane::RewardedVideoRewardedEventArgs& e) {
    // The event covers rewarded videos of other places too, and only the one started by
    // OfferWallTapped pays coins here.
    if (e.Location() != "FreeCoin") return;
    // The range is held in floats, so both ends are cut to whole numbers before the draw: 50.9
    // counts as 50.
    const int coins = Platform::Random::Range(Truncated(FreeCoinRange.Min), Truncated(FreeCoinRange.Max));
    if (SynchItemPurchaseCoins) {
        Settings::WriteSetting(CoinSetting,
                               Extensions::Saturated(std::int64_t{Settings::ReadIntSetting(CoinSetting, 0)} + coins));
        Settings::Save();
    }
    AudioManager::PlayEffect("LevelUp");
    // The video just watched may have been the last one at hand, so the button is worked out
    // again.
    UpdateOfferWallButton();
    MessageBox::ShowMessageBox(
        CoinName + "s Earned!",
        "Congratulations, you earned " + Platform::NumberText::FormatInt(coins) + " " + LowerCoinName() + "s!", -1,
        {"Ok"});
}

void ShopMenuManager::Instance_OfferWallAdCredited(Platform::Object*, const Quorvane::OfferWallAdCreditedEventArgs& e) {
    // Credits of zero or less change nothing and make no sound.
    if (e.Credits() <= 0) return;
    if (SynchItemPurchaseCoins) {
        Settings::WriteSetting(
            CoinSetting, Extensions::Saturated(std::int64_t{Settings::ReadIntSetting(CoinSetting, 0)} + e.Credits()));
        Settings::Save();
    }
    AudioManager::PlayEffect("PowerUp");
}

// Clears what outlasts a single shop, so the next PopulateShopTabs reads the catalogue and the
// stored purchases afresh. The settings store itself is left alone.
void ShopMenuManager::ResetForTests() {
    PCategoryPurchases.Clear();
    ShopData.reset();
    MyPurchasesLoaded = false;
}
