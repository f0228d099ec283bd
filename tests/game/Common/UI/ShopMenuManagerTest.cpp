/*
 * Plays the shop through from tap to stored text and compares marks, prices, coins, message boxes,
 * sounds and the saved settings along the way. A priced buy-and-select item that the player can
 * afford asks first and is bought on "Yes"; an owned one is only selected, and a multi-buy item is
 * bought without a question. The purchase lists are shared by the whole process and read from the
 * store once, and two flags decide whether purchases and coins are written back. Tests therefore
 * reboot to start afresh and go to the next scene to see what carries over.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "Platform/Core/Random.h"
#include "Platform/UI/Image.h"
#include "Scripts/Common/Mobile/AdManager.h"
#include "game/Common/UI/ShopTestScene.h"

using namespace Platform;
using Quorvane::AdManager;
using Quorvane::Settings;
using Quorvane::UIManager;
using Strings = std::vector<std::string>;

namespace {

class Shop : public ShopTestScene::Fixture {};

constexpr std::int32_t MaxInt = std::numeric_limits<std::int32_t>::max();

// Every step of the worked example, with the texts the store keeps.
TEST_F(Shop, TheWorkedExampleBuysSelectsAndCountsAsStored) {
    SoundOn();
    // 1000 coins pay for the cap (100), the crown (500) and eight potions (8 * 50 = 400) and leave
    // nothing, so the ninth tap on the potion meets an empty purse.
    Settings::WriteSetting("Score", 1000);
    MakeShop();
    Show();

    // 1. One tab; the free item is marked and shows no price.
    ASSERT_EQ(Strip().Tabs().size(), 1u);
    EXPECT_EQ(Strip().Tabs()[0]->Id(), "Hats");
    // With nothing stored the list still holds the empty id, so the free item counts as owned from
    // the start.
    EXPECT_EQ(ShopMenuManager::CategoryPurchases().At("Hats"), Strings{""});
    EXPECT_TRUE(Marked(""));
    EXPECT_FALSE(PriceShown(""));
    for (const char* id : {"cap", "crown", "potion"}) {
        EXPECT_FALSE(Marked(id)) << id;
        EXPECT_TRUE(PriceShown(id)) << id;
    }
    EXPECT_EQ(PriceText("cap"), "100");
    EXPECT_EQ(PriceText("crown"), "500");
    EXPECT_EQ(PriceText("potion"), "50");
    EXPECT_EQ(log, Strings{"ready"});
    log.clear();

    // 2. A confirmation; "No" changes nothing.
    TapItem("cap");
    ASSERT_TRUE(BoxOpen());
    EXPECT_EQ(BoxTitle(), "Purchase Confirmation!");
    EXPECT_EQ(BoxText(), "Would you like to buy this flag in exchange of 100 coins?");
    // Id 0 marks the purchase question, and the notices about missing or earned coins carry -1. In
    // the answers to the question 0 is "Yes" and 1 is "No".
    EXPECT_EQ(MessageBox::MessageId, 0);
    Answer(1);
    EXPECT_FALSE(BoxOpen());
    EXPECT_EQ(Coins(), 1000);
    EXPECT_TRUE(Marked(""));
    EXPECT_EQ(Saved(), "(not saved)");

    // 3. "Yes": bought, marked, stored and saved.
    TapItem("cap");
    Answer(0);
    EXPECT_EQ(ShopMenuManager::CategoryPurchases().At("Hats"), (Strings{"", "cap"}));
    EXPECT_FALSE(Marked(""));
    EXPECT_TRUE(Marked("cap"));
    EXPECT_FALSE(PriceShown("cap"));
    // The list of "" and "cap" is joined by the separator; the empty first id is why the text
    // starts with one.
    EXPECT_EQ(Stored("Shop_Hats_Purchases"), "*cap");
    EXPECT_EQ(Stored("Shop_Hats_Selection"), "cap");
    EXPECT_EQ(Coins(), 900);
    // Each setting is written as name, type and value, here in the order in which the names were
    // first stored. Score keeps its place when its value changes, and SoundVolume is there because
    // SoundOn stored 50.
    EXPECT_EQ(Saved(),
              "Version#Int32#0#SoundVolume#Single#50#Score#Int32#900#Shop_Hats_Purchases#String#*cap#"
              "Shop_Hats_Selection#String#cap");
    EXPECT_EQ(Sounds("PowerUp"), 1u);
    // A purchase reports only "purchased", although it moves the mark as well; "selected" is kept
    // for items that are taken without buying.
    EXPECT_EQ(log, Strings{"purchased cap"});

    // 4.
    TapItem("crown");
    Answer(0);
    EXPECT_EQ(Stored("Shop_Hats_Purchases"), "*cap*crown");
    EXPECT_EQ(Stored("Shop_Hats_Selection"), "crown");
    EXPECT_EQ(Coins(), 400);
    EXPECT_TRUE(Marked("crown"));
    EXPECT_FALSE(Marked("cap"));

    // 5. Owned: selected again, no coins, no confirmation.
    log.clear();
    TapItem("cap");
    EXPECT_FALSE(BoxOpen());
    EXPECT_TRUE(Marked("cap"));
    EXPECT_FALSE(Marked("crown"));
    EXPECT_EQ(Stored("Shop_Hats_Selection"), "cap");
    EXPECT_EQ(Saved(),
              "Version#Int32#0#SoundVolume#Single#50#Score#Int32#400#Shop_Hats_Purchases#String#*cap*crown#"
              "Shop_Hats_Selection#String#cap");
    EXPECT_EQ(Coins(), 400);
    EXPECT_EQ(log, Strings{"selected cap"});

    // 6. Multi-buy: no confirmation, counted under the bare id, marks untouched.
    log.clear();
    TapItem("potion");
    EXPECT_FALSE(BoxOpen());
    EXPECT_EQ(Settings::ReadIntSetting("potion", 0), 1);
    EXPECT_EQ(Coins(), 350);
    EXPECT_TRUE(Marked("cap"));
    EXPECT_FALSE(Marked("potion"));
    EXPECT_EQ(log, Strings{"purchased potion"});
    // Together with the first tap this makes 7 potions: 400 - 7 * 50 = 50, exactly the price of
    // one more.
    for (int i = 0; i < 6; ++i) TapItem("potion");
    EXPECT_EQ(Settings::ReadIntSetting("potion", 0), 7);
    EXPECT_EQ(Coins(), 50);
    TapItem("potion");
    EXPECT_EQ(Settings::ReadIntSetting("potion", 0), 8);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Sounds("PowerUp"), 2u + 8u);
    const std::string before = Saved();
    TapItem("potion");
    ASSERT_TRUE(BoxOpen());
    EXPECT_EQ(BoxTitle(), "Not Enough Coins!");
    EXPECT_EQ(BoxText(), "You don't have enough coins to buy this item at the moment.");
    EXPECT_EQ(MessageBox::MessageId, -1);
    EXPECT_EQ(Settings::ReadIntSetting("potion", 0), 8);
    EXPECT_EQ(Saved(), before);
    Answer(0);

    // 7. The next process reads the stored text back as three entries.
    const std::string saved = Saved();
    // The saved text is taken out first and put back after the reboot, so it alone links the two
    // processes.
    Reboot();
    Preferences::SetString("Save", saved);
    ASSERT_TRUE(Settings::Load());
    MakeShop();
    EXPECT_EQ(ShopMenuManager::CategoryPurchases().At("Hats"), (Strings{"", "cap", "crown"}));
    EXPECT_TRUE(Marked("cap"));
    EXPECT_FALSE(Marked(""));
    EXPECT_FALSE(PriceShown("crown"));
    EXPECT_TRUE(PriceShown("potion"));
}

TEST_F(Shop, APriceEqualToTheBalanceIsAffordableAndOneAboveIsRefusedAtOnce) {
    Settings::WriteSetting("Score", 100);
    MakeShop();
    Show();
    // Too dear at 500 against 100 coins, so the refusal must come at the tap and not after a
    // "Yes".
    TapItem("crown"); // 500
    ASSERT_TRUE(BoxOpen());
    EXPECT_EQ(BoxTitle(), "Not Enough Coins!") << "no confirmation first";
    Answer(0);
    TapItem("cap"); // 100
    EXPECT_EQ(BoxTitle(), "Purchase Confirmation!");
    Answer(0);
    EXPECT_EQ(Coins(), 0);
    EXPECT_TRUE(Marked("cap"));
}

// Free items of any kind show no price; a free buy-and-select item is taken
// without a question and without coins.
TEST_F(Shop, TheFreeDefaultItemIsSelectedWithoutAQuestion) {
    // The empty id stands second in C, behind the cap, so its mark can't come from being first in
    // the list. Both categories have an item with the empty id, and the second argument of the
    // helpers tells the tabs apart.
    MakeShop(R"(<Shop><Category Id="C" Caption="C" ImageFolder="Hats">
        <Item Id="cap" Price="10" Image="Cap" Caption="Cap"/>
        <Item Id="" Price="0" Image="NoHat" Caption="None"/>
      </Category><Category Id="M" Caption="M" ImageFolder="Hats">
        <Item Id="" Price="0" Type="SingleBuy" Image="NoHat" Caption="None"/>
      </Category></Shop>)");
    Show();
    EXPECT_FALSE(PriceShown("", 0));
    EXPECT_FALSE(PriceShown("", 1));
    EXPECT_TRUE(Marked("", 0)) << "no stored selection marks the empty id";
    EXPECT_FALSE(Marked("cap", 0));

    TapItem("", 0);
    EXPECT_FALSE(BoxOpen());
    // The selection is written even though its id is empty; a key that was never written reads as
    // "(none)".
    EXPECT_EQ(Stored("Shop_C_Selection"), "");
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(log, (Strings{"ready", "selected "}));
}

TEST_F(Shop, OnlyBuyAndSelectAndMultiBuyItemsAnswerATap) {
    SoundOn();
    // More than enough for all three prices, so a lack of coins can't be why nothing happens.
    Settings::WriteSetting("Score", 1000);
    MakeShop(R"(<Shop><Category Id="C" Caption="C" ImageFolder="Hats">
        <Item Id="single" Price="10" Type="SingleBuy" Image="Cap" Caption="S"/>
        <Item Id="iap" Price="20" Type="IAP" Image="Cap" Caption="I"/>
        <Item Id="multiIap" Price="30" Type="MultiBuyIAP" Image="Cap" Caption="M"/>
      </Category></Shop>)");
    Show();
    for (const char* id : {"single", "iap", "multiIap"}) {
        EXPECT_TRUE(PriceShown(id)) << id;
        TapItem(id);
        EXPECT_FALSE(BoxOpen()) << id;
        EXPECT_FALSE(Marked(id)) << id;
    }
    EXPECT_EQ(Coins(), 1000);
    EXPECT_EQ(Saved(), "(not saved)");
    EXPECT_EQ(Sounds("ButtonTap"), 3u) << "the tap itself sounds";
    EXPECT_EQ(Sounds("PowerUp"), 0u);
    EXPECT_EQ(log, Strings{"ready"});
}

TEST_F(Shop, CoinsStayPutWithoutCoinSynchronisationAndNothingIsSavedWithoutEither) {
    struct Case {
        bool categories, coins;
        std::string saved;
    };
    // With purchases kept but coins not, the save gains the cap, its selection and one potion
    // while Score stays 300. With both flags off nothing is saved at all, though the steps are the
    // same.
    const Case cases[] = {
        {true, false,
         "Version#Int32#0#Score#Int32#300#Shop_Hats_Purchases#String#*cap#Shop_Hats_Selection#String#cap#potion#Int32#"
         "1"},
        {false, false, "(not saved)"},
    };
    for (const Case& c : cases) {
        Reboot();
        Settings::WriteSetting("Score", 300);
        MakeShop(ShopTestScene::Hats, [&](ShopMenuManager& s) {
            s.SynchCategoryPurchases = c.categories;
            s.SynchItemPurchaseCoins = c.coins;
        });
        Show();
        TapItem("cap");
        Answer(0);
        TapItem("potion");
        AdManager::Instance().RewardedVideoRewarded.Raise(nullptr, {"FreeCoin", 0});
        Answer(0);
        AdManager::Instance().OfferWallAdCredited.Raise(nullptr, {40, 40});
        // Unchanged, although the steps would otherwise take 100 and 50 and add a reward and 40
        // credits.
        EXPECT_EQ(Coins(), 300);
        EXPECT_EQ(Saved(), c.saved) << "categories " << c.categories;
        EXPECT_TRUE(Marked("cap")) << "bought in memory either way";
        TapItem("crown"); // 500
        EXPECT_EQ(BoxTitle(), "Not Enough Coins!") << "the unchanged balance of 300 is still read";
        Answer(0);
    }
}

TEST_F(Shop, TheFreeCoinRewardDrawsFromTheRangeWithoutItsUpperEnd) {
    SoundOn();
    MakeShop();
    Show();
    Random::ScriptInts({1000, 500});
    // The 7 in the event isn't what is paid: the drawn amount is, and the reward named "Continue"
    // further down pays nothing here.
    AdManager::Instance().RewardedVideoRewarded.Raise(nullptr, {"FreeCoin", 7});
    EXPECT_EQ(Coins(), 999) << "a draw of 1000 is clamped into 500 .. 999";
    ASSERT_TRUE(BoxOpen());
    EXPECT_EQ(BoxTitle(), "Coins Earned!");
    EXPECT_EQ(BoxText(), "Congratulations, you earned 999 coins!");
    EXPECT_EQ(MessageBox::MessageId, -1);
    EXPECT_EQ(Sounds("LevelUp"), 1u);
    // "Score#Int32#999" is 15 characters long, so the check reads the end of the saved text
    // whatever settings stand before it.
    EXPECT_EQ(Saved().substr(Saved().size() - 15), "Score#Int32#999");
    Answer(0);

    AdManager::Instance().RewardedVideoRewarded.Raise(nullptr, {"FreeCoin", 7});
    EXPECT_EQ(Coins(), 999 + 500);
    Answer(0);
    AdManager::Instance().RewardedVideoRewarded.Raise(nullptr, {"Continue", 7});
    EXPECT_EQ(Coins(), 1499);
    EXPECT_FALSE(BoxOpen());
    for (int i = 0; i < 50; ++i) {
        const int before = Coins();
        AdManager::Instance().RewardedVideoRewarded.Raise(nullptr, {"FreeCoin", 7});
        EXPECT_GE(Coins() - before, 500);
        EXPECT_LE(Coins() - before, 999);
        Answer(0);
    }
}

TEST_F(Shop, OfferWallCreditsAboveZeroAddToTheBalance) {
    SoundOn();
    Settings::WriteSetting("Score", 10);
    MakeShop();
    // Only the first number of the event counts: 25 beside 100 makes 10 + 25 = 35. The screen
    // isn't shown in this test, so credits must arrive while it is hidden.
    for (int credits : {0, -5}) AdManager::Instance().OfferWallAdCredited.Raise(nullptr, {credits, 100});
    EXPECT_EQ(Coins(), 10);
    EXPECT_EQ(Sounds("PowerUp"), 0u);
    AdManager::Instance().OfferWallAdCredited.Raise(nullptr, {25, 100});
    EXPECT_EQ(Coins(), 35);
    EXPECT_EQ(Sounds("PowerUp"), 1u);
    EXPECT_FALSE(BoxOpen());
}

// Mend: coin sums and counts stop at the largest 32-bit value.
TEST_F(Shop, CoinSumsAndCountsSaturate) {
    // Adding 100 would pass the limit by 90, and overflow of a signed integer is undefined in C++,
    // so the balance must stop at the limit. The later reward of 600 starts from the limit itself.
    Settings::WriteSetting("Score", MaxInt - 10);
    Settings::WriteSetting("potion", MaxInt);
    MakeShop();
    Show();
    AdManager::Instance().OfferWallAdCredited.Raise(nullptr, {100, 100});
    EXPECT_EQ(Coins(), MaxInt);
    Random::ScriptInts({600});
    AdManager::Instance().RewardedVideoRewarded.Raise(nullptr, {"FreeCoin", 0});
    EXPECT_EQ(Coins(), MaxInt);
    Answer(0);
    TapItem("potion");
    // The count can't rise any further, yet the price is still taken: the balance ends 50 below
    // the limit.
    EXPECT_EQ(Settings::ReadIntSetting("potion", 0), MaxInt);
    EXPECT_EQ(Coins(), MaxInt - 50);
}

TEST_F(Shop, TheOfferWallButtonStaysHiddenWhileNoAdIsOfferedAndTheFlagsPickTheRest) {
    struct Case {
        bool fade, close;
    };
    // Each flag is switched off once while the other stays on, so a mix-up of the two would show.
    for (const Case c : {Case{true, true}, Case{false, true}, Case{true, false}}) {
        Reboot();
        MakeShop(ShopTestScene::Hats, [&](ShopMenuManager& s) {
            s.ShowFadeLayer = c.fade;
            s.ShowCloseButton = c.close;
        });
        SceneObject& root = shop->GetSceneObject();
        EXPECT_FALSE(root.FindChildOrThrow("Popup").ActiveSelf()) << "the screen starts hidden";
        Show();
        EXPECT_TRUE(root.FindChildOrThrow("Popup").ActiveSelf());
        EXPECT_FALSE(root.FindChildOrThrow("Popup/Btn_OfferWall").ActiveSelf());
        EXPECT_EQ(root.FindChildOrThrow("Fade").ActiveSelf(), c.fade);
        EXPECT_EQ(root.FindChildOrThrow("Popup/Btn_Close").ActiveSelf(), c.close);
        AdManager::Instance().RewardedVideoRewarded.Raise(nullptr, {"FreeCoin", 0});
        EXPECT_FALSE(root.FindChildOrThrow("Popup/Btn_OfferWall").ActiveSelf());
    }
}

// The picture keeps its aspect at the template's width; its sprite is the
// whole texture, pivot at the corner.
TEST_F(Shop, EachItemShowsItsWholePictureAtTheTemplatesWidth) {
    // Two pictures are checked against their own textures. At a width of 200 Stripes gets a height
    // of 120, a ratio of 0.6, so a fixed square size can't pass.
    MakeShop(R"(<Shop><Category Id="F" Caption="F" ImageFolder="Flags">
        <Item Id="" Price="0" Image="Stripes" Caption="Wide"/></Category>
      <Category Id="H" Caption="H" ImageFolder="Hats">
        <Item Id="" Price="0" Image="Cap" Caption="Square &amp; round"/></Category></Shop>)");
    for (int tab : {0, 1}) {
        SceneObject& picture = Part("", "Image_Main", tab);
        const std::shared_ptr<Sprite> sprite = picture.GetComponent<Image>()->GetSprite();
        ASSERT_NE(sprite, nullptr);
        const std::shared_ptr<Texture2D>& texture = sprite->Texture();
        EXPECT_EQ(sprite->GetRect(),
                  Rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())));
        EXPECT_EQ(sprite->Pivot(), (Vector2{0, 0}));
        const Rect r = dynamic_cast<RectTransform&>(picture.GetTransform()).GetRect();
        EXPECT_FLOAT_EQ(r.width, 200);
        EXPECT_FLOAT_EQ(r.height, static_cast<float>(texture->Height()) / static_cast<float>(texture->Width()) * 200);
    }
    EXPECT_FLOAT_EQ(dynamic_cast<RectTransform&>(Part("", "Image_Main", 0).GetTransform()).GetRect().height, 120);
    EXPECT_EQ(Part("", "Text_Caption", 1).GetComponent<Text>()->GetText(), "Square & round");
}

// The store is read once a process; later shops use the lists in memory.
TEST_F(Shop, ASecondShopReusesTheCatalogueAndTheListsInMemory) {
    Settings::WriteSetting("Score", 1000);
    Settings::WriteSetting("Shop_Hats_Purchases", "*Cap");
    MakeShop(""); // the shipped catalogue, read from the resources
    // Kept to compare the pointer later: the second shop must hold the same document, not an equal
    // one parsed again.
    const std::shared_ptr<XmlDocument> parsed = ShopMenuManager::ShopData;
    ASSERT_NE(parsed, nullptr);
    EXPECT_EQ(ShopMenuManager::CategoryPurchases().At("Hats"), (Strings{"", "Cap"}));
    EXPECT_EQ(ShopMenuManager::CategoryPurchases().At("Flags"), Strings{""});

    Show();
    // The purchase changes the list of Flags in memory, and that change must reach the shop of the
    // next scene.
    TapItem("Stripes");
    Answer(0);
    NextScene();

    Settings::WriteSetting("Shop_Hats_Purchases", "*Crown"); // never read again in this process
    MakeShop("");
    EXPECT_EQ(ShopMenuManager::ShopData, parsed);
    EXPECT_EQ(ShopMenuManager::CategoryPurchases().At("Hats"), (Strings{"", "Cap"}));
    EXPECT_EQ(ShopMenuManager::CategoryPurchases().At("Flags"), (Strings{"", "Stripes"}));
    // Cap is owned from the first reading and Crown only in the text written afterwards, so their
    // prices show which source was used.
    EXPECT_FALSE(PriceShown("Cap"));
    EXPECT_TRUE(PriceShown("Crown"));
    EXPECT_TRUE(Marked("Stripes"));
}

// Mend: with purchases kept in memory only, the lists exist and are empty.
TEST_F(Shop, WithoutCategorySynchronisationABuyAndSelectPurchaseStillWorks) {
    Settings::WriteSetting("Score", 1000);
    Settings::WriteSetting("Shop_Hats_Purchases", "*crown");
    MakeShop(ShopTestScene::Hats, [](ShopMenuManager& s) { s.SynchCategoryPurchases = false; });
    Show();
    EXPECT_EQ(ShopMenuManager::CategoryPurchases().At("Hats"), Strings{});
    EXPECT_TRUE(PriceShown("crown")) << "the store is not read";
    TapItem("cap");
    Answer(0);
    EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
    EXPECT_EQ(ShopMenuManager::CategoryPurchases().At("Hats"), Strings{"cap"});
    EXPECT_TRUE(Marked("cap"));
    EXPECT_EQ(Coins(), 900);
    // The old text stays as it was: the purchase of the cap reached only the list in memory.
    EXPECT_EQ(Stored("Shop_Hats_Purchases"), "*crown");
    EXPECT_EQ(Stored("Shop_Hats_Selection"), "(none)");
    TapItem("potion");
    // The default of -1 tells a missing count from a stored 0; the 50 coins are taken all the
    // same.
    EXPECT_EQ(Settings::ReadIntSetting("potion", -1), -1) << "no count is kept";
    EXPECT_EQ(Coins(), 850);

    // The first shop of the process that keeps purchases in the store reads them.
    NextScene();
    MakeShop();
    // This reading replaces the list in memory, so the cap bought there is gone and the stored
    // crown appears.
    EXPECT_EQ(ShopMenuManager::CategoryPurchases().At("Hats"), (Strings{"", "crown"}));
}

// Mend: the answer is filed under the tapped item's category, whatever tab
// is selected when it comes.
TEST_F(Shop, AConfirmationIsFiledUnderTheTappedItemsCategory) {
    Settings::WriteSetting("Score", 1000);
    MakeShop(R"(<Shop>
      <Category Id="A" Caption="A" ImageFolder="Hats">
        <Item Id="" Price="0" Image="NoHat" Caption="-"/><Item Id="x" Price="10" Image="Cap" Caption="x"/></Category>
      <Category Id="B" Caption="B" ImageFolder="Hats">
        <Item Id="" Price="0" Image="NoHat" Caption="-"/><Item Id="y" Price="10" Image="Cap" Caption="y"/></Category>
    </Shop>)");
    Show();
    // The tap remembers x together with its category A, and the tab changes while the question is
    // still open. Filing by the selected tab would put x under Shop_B_Purchases.
    TapItem("x", 0);
    ASSERT_TRUE(BoxOpen());
    Strip().SetSelectedTabIndex(1);
    Answer(0);
    EXPECT_EQ(Stored("Shop_A_Purchases"), "*x");
    EXPECT_EQ(Stored("Shop_A_Selection"), "x");
    EXPECT_EQ(Stored("Shop_B_Purchases"), "(none)");
    EXPECT_EQ(ShopMenuManager::CategoryPurchases().At("B"), Strings{""});
    EXPECT_TRUE(Marked("x", 0));
    EXPECT_FALSE(Marked("", 0));
    EXPECT_TRUE(Marked("", 1)) << "the other tab's mark stays";
}

// A separator longer than one character is cut whole, so the text reads
// back to the same ids; the one-character default is cut as before.
TEST_F(Shop, TheBoughtIdsTextReadsBackToTheSameIds) {
    Settings::WriteSetting("Score", 1000);
    // With two characters, cutting only one of them would leave a stray "|" in the text and change
    // an id when it is read back. The ids "", "cap" and "crown" have to give "||cap||crown".
    MakeShop(ShopTestScene::Hats, [](ShopMenuManager& s) { s.PurchaseSeparatorChar = "||"; });
    Show();
    TapItem("cap");
    Answer(0);
    TapItem("crown");
    Answer(0);
    EXPECT_EQ(Stored("Shop_Hats_Purchases"), "||cap||crown");
}

TEST_F(Shop, AYesWithNoRememberedItemDoesNothing) {
    Settings::WriteSetting("Score", 1000);
    MakeShop();
    // Id 0 is the number the purchase question carries as well, so this "Yes" looks like an answer
    // to the shop; with no tapped item remembered it has nothing to buy.
    MessageBox::ShowMessageBox("Another question", "?", 0, {"Yes", "No"});
    Answer(0);
    EXPECT_EQ(Coins(), 1000);
    EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
}

TEST_F(Shop, RegistersOnceAndClosesThroughTheRegistry) {
    SoundOn();
    MakeShop();
    // MakeShop points `shop` at the newest one, so the first is held here and put back below
    // before the helpers act on it.
    ShopMenuManager& first = *shop;
    MakeShop();
    EXPECT_EQ(UIManager::Menus().At(Quorvane::MenuTypes::Shop).Get(), &first) << "the first registrant wins";
    std::vector<Quorvane::MenuTypes> closed;
    UIManager::MenuClosed.AddCallback(
        [&](Object*, const Quorvane::MenuClosedEventArgs& e) { closed.push_back(e.ClosedMenu()); });
    shop = &first;
    Show();
    EXPECT_EQ(first.GetSceneObject().FindChildOrThrow("Popup/Text_Title").GetComponent<Text>()->GetText(), "Shop");
    EXPECT_EQ(first.GetSceneObject().FindChildOrThrow("Popup/Btn_OfferWall/Text_Free").GetComponent<Text>()->GetText(),
              "Free");
    Headless::TapControl("Canvas/Shop/Popup/Btn_Close");
    // One closing only, although two shops were made: the registry holds just the first.
    EXPECT_EQ(closed, std::vector<Quorvane::MenuTypes>{Quorvane::MenuTypes::Shop});
    EXPECT_FALSE(first.IsMenuVisible);
    EXPECT_EQ(Sounds("ButtonTap"), 1u);
}

} // namespace
