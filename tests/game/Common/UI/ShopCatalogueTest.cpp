/*
 * Feeds small XML catalogues to the shop and checks which ones are refused, and that a refused one
 * leaves nothing behind. The helpers assemble a catalogue line by line, so the line numbers in the
 * expected messages follow from their layout. A refusal reports one error and builds no tab, no
 * purchase list and no ready event. The catalogue and the lists outlive a scene, so the tests
 * reboot between cases or, to see what lingers, move only to the next scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Common/UI/ShopTestScene.h"

using namespace Platform;
using Quorvane::Settings;
using Strings = std::vector<std::string>;

namespace {

class ShopCatalogue : public ShopTestScene::Fixture {
protected:
    // A good first category, then `rest`: a check that ran while building
    // would have built the first tab before it found the fault.
    static std::string WithGoodFirst(const std::string& rest, const std::string& before = "") {
        return before +
            "<Shop>\n"
            "  <Category Id=\"Good\" Caption=\"Good\" ImageFolder=\"Hats\">\n"
            "    <Item Id=\"\" Price=\"0\" Image=\"NoHat\" Caption=\"None\"/>\n"
            "  </Category>\n" +
            rest + "\n</Shop>";
    }
    static std::string CategoryText(const std::string& items,
                                    const std::string& attributes = R"(Id="C" Caption="C" ImageFolder="Hats")") {
        return "  <Category " + attributes + ">\n" + items + "\n  </Category>";
    }
    static std::string ItemLine(const std::string& attributes) { return "    <Item " + attributes + "/>"; }
};

TEST_F(ShopCatalogue, AFaultAnywhereIsNamedAndNothingIsBuilt) {
    const std::string ok = R"(Price="1" Image="Cap" Caption="x")";
    struct Case {
        std::string catalogue;
        std::string message;
    };
    // Ids may not hold "*", which joins the bought ids in the stored text, nor "#", which parts
    // the fields of the saved settings. Multi-buy ids meet stricter rules because each is itself
    // the settings key of its count: it can't be empty, can't be a key such as Score, and can't
    // occur in two categories. Type names are matched with their case, and the price 99999999999
    // fails because signed 32-bit values end at 2147483647.
    const Case cases[] = {
        {WithGoodFirst(CategoryText(ItemLine(R"(Id="a*b" )" + ok))),
         R"(line 6, category "C", item "a*b": the item id holds the purchase separator "*")"},
        {WithGoodFirst(CategoryText(ItemLine(R"(Id="a#b" )" + ok))), R"(item "a#b": the item id holds "#")"},
        {WithGoodFirst(CategoryText("", R"(Id="C#2" Caption="C" ImageFolder="Hats")")),
         R"(line 5, category "C#2": the category id holds "#")"},
        {WithGoodFirst(CategoryText("", R"(Id="C*2" Caption="C" ImageFolder="Hats")")),
         R"(category "C*2": the category id holds the purchase separator "*")"},
        {WithGoodFirst(CategoryText(ItemLine(R"(Id="a" )" + ok) + "\n" + ItemLine(R"(Id="a" )" + ok))),
         R"(line 7, category "C", item "a": another item of the category has the same id)"},
        {WithGoodFirst(CategoryText("", R"(Id="Good" Caption="Again" ImageFolder="Hats")")),
         R"(category "Good": another category has the same id)"},
        {WithGoodFirst(CategoryText(ItemLine(R"(Id="a" Image="Cap" Caption="x")"))),
         R"(item "a": the element <Item> has no attribute "Price")"},
        {WithGoodFirst(CategoryText(ItemLine(R"(Id="a" Price="1" Caption="x")"))), R"(has no attribute "Image")"},
        {WithGoodFirst(CategoryText(ItemLine(R"(Id="a" Price="1" Image="Cap")"))), R"(has no attribute "Caption")"},
        {WithGoodFirst(
             CategoryText(ItemLine(R"(Id="a" )" + ok) + "\n" + ItemLine(R"(Price="1" Image="Cap" Caption="x")"))),
         R"(line 7, category "C": the element <Item> has no attribute "Id")"},
        {WithGoodFirst(CategoryText("", R"(Id="C" ImageFolder="Hats")")),
         R"(category "C": the element <Category> has no attribute "Caption")"},
        {WithGoodFirst(CategoryText("", R"(Id="C" Caption="C")")), R"(has no attribute "ImageFolder")"},
        {WithGoodFirst(CategoryText(ItemLine(R"(Id="a" Type="multibuy" )" + ok))),
         R"(item "a": the Type "multibuy" is none of BuyAndSelect, SingleBuy, MultiBuy, IAP, MultiBuyIAP)"},
        {WithGoodFirst(CategoryText(ItemLine(R"(Id="a" Price="-5" Image="Cap" Caption="x")"))),
         R"(item "a": the Price -5 is negative)"},
        {WithGoodFirst(CategoryText(ItemLine(R"(Id="a" Price="12a" Image="Cap" Caption="x")"))),
         R"(item "a": the Price "12a" is not a whole number of 32 bits)"},
        {WithGoodFirst(CategoryText(ItemLine(R"(Id="a" Price="99999999999" Image="Cap" Caption="x")"))),
         R"(the Price "99999999999" is not a whole number of 32 bits)"},
        {WithGoodFirst(CategoryText(ItemLine(R"(Id="" Type="MultiBuy" )" + ok))),
         R"(item "": a multi-buy item needs an id to count its purchases under)"},
        {WithGoodFirst(CategoryText(ItemLine(R"(Id="Score" Type="MultiBuy" )" + ok))),
         R"(item "Score": the multi-buy id is a settings key the game already uses)"},
        {WithGoodFirst(CategoryText(ItemLine(R"(Id="SoundVolume" Type="MultiBuy" )" + ok))),
         R"(item "SoundVolume": the multi-buy id is a settings key)"},
        {WithGoodFirst(CategoryText(ItemLine(R"(Id="Shop_Good_Selection" Type="MultiBuy" )" + ok))),
         R"(item "Shop_Good_Selection": the multi-buy id is a settings key)"},
        {WithGoodFirst(
             CategoryText(ItemLine(R"(Id="m" Type="MultiBuy" )" + ok)) + "\n" +
             CategoryText(ItemLine(R"(Id="m" Type="MultiBuy" )" + ok), R"(Id="D" Caption="D" ImageFolder="Hats")")),
         R"(line 9, category "D", item "m": the multi-buy item of category "C" on line 6 counts under the same id)"},
        {WithGoodFirst(
             CategoryText(ItemLine(R"(Id="a" )" + ok), R"(Id="C" Caption="C" ImageFolder="../../Templates")")),
         R"(item "a": the picture "Shop/../../Templates/Cap" cannot be read: The resource path)"},
        {WithGoodFirst(CategoryText(ItemLine(R"(Id="a" Price="1" Image="Nope" Caption="x")"))),
         R"(item "a": there is no picture "Shop/Hats/Nope" in the resources)"},
        {WithGoodFirst(CategoryText("    loose words\n" + ItemLine(R"(Id="a" )" + ok))),
         R"(category "C": a text stands among the items)"},
        {WithGoodFirst("  <!-- retired -->"), R"("Shop/Shop", line 5: a comment stands among the categories)"},
        {WithGoodFirst("", "<?xml-stylesheet href=\"x\"?>\n"),
         R"(line 1: a processing instruction <?xml-stylesheet?> stands before the root element)"},
    };
    for (const Case& c : cases) {
        // The parsed catalogue and the purchase lists belong to the process, so without a reboot
        // an earlier case could decide this one. The error count is reset afterwards, which lets
        // the check ask for exactly one error.
        Reboot();
        Engine::ResetErrorCount();
        ::testing::internal::CaptureStderr();
        // Runs between the start and the end of the stderr capture, which keeps the expected error
        // out of the test output; the captured text is dropped, as the checks read
        // Engine::LastError.
        MakeShop(c.catalogue);
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(Engine::ErrorCount(), 1u) << c.catalogue;
        EXPECT_NE(Engine::LastError().find("The shop catalogue \"Shop/Shop\", "), std::string::npos)
            << Engine::LastError();
        EXPECT_NE(Engine::LastError().find(c.message), std::string::npos)
            << c.catalogue << "\n gave: " << Engine::LastError();
        EXPECT_TRUE(Strip().Tabs().empty()) << c.message;
        EXPECT_EQ(ShopMenuManager::CategoryPurchases().Count(), 0u) << c.message;
        EXPECT_EQ(log, Strings{}) << "no ShopReady";
    }
}

TEST_F(ShopCatalogue, ASeparatorThatCannotSeparateStoredIdsIsRefused) {
    // An empty separator would run the ids together as "capcrown", and "#" already parts the
    // fields of the saved text, so a longer separator that holds it is refused too.
    for (const std::string separator : {"", "#", "*#"}) {
        Reboot();
        Engine::ResetErrorCount();
        ::testing::internal::CaptureStderr();
        MakeShop(ShopTestScene::Hats, [&](ShopMenuManager& s) { s.PurchaseSeparatorChar = separator; });
        ::testing::internal::GetCapturedStderr();
        EXPECT_NE(
            Engine::LastError().find("the PurchaseSeparatorChar \"" + separator + "\" cannot separate stored ids"),
            std::string::npos)
            << Engine::LastError();
        EXPECT_TRUE(Strip().Tabs().empty());
    }
}

// The root must come first; what says nothing about the shop may stand before it.
TEST_F(ShopCatalogue, ADeclarationAndCommentsBeforeTheRootAreSkipped) {
    Settings::WriteSetting("Shop_Good_Selection", "");
    MakeShop(WithGoodFirst(CategoryText(ItemLine(R"(Id="a" Price="1" Image="Cap" Caption="Fish &amp; Chips")")),
                           "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!-- one -->\n<!-- two -->\n"));
    EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
    ASSERT_EQ(Strip().Tabs().size(), 2u);
    EXPECT_EQ(Item("a").ItemType(), ShopItemTypes::BuyAndSelect) << "no Type is buy-and-select";
    EXPECT_EQ(Part("a", "Text_Caption").GetComponent<Text>()->GetText(), "Fish & Chips");
    EXPECT_EQ(log, Strings{"ready"});
}

// After a refused catalogue nothing of it lingers for the next shop.
TEST_F(ShopCatalogue, AShopAfterARefusedCatalogueStartsClean) {
    Settings::WriteSetting("Shop_Hats_Purchases", "*cap");
    ::testing::internal::CaptureStderr();
    MakeShop(WithGoodFirst(CategoryText(ItemLine(R"(Id="a" Price="x" Image="Cap" Caption="x")"))));
    ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(Engine::ErrorCount(), 1u);
    // NextScene keeps the state of the process, where Reboot would clear it; only so could a
    // leftover reach the second shop.
    NextScene();
    MakeShop();
    // One list, Hats: the category Good from the refused catalogue left none. The stored "*cap"
    // splits at the separator into the empty id and "cap", so the refused shop did not use up the
    // one reading of the store.
    EXPECT_EQ(ShopMenuManager::CategoryPurchases().Count(), 1u);
    EXPECT_EQ(ShopMenuManager::CategoryPurchases().At("Hats"), (Strings{"", "cap"}));
}

TEST_F(ShopCatalogue, TheShippedCatalogueHasThreeTabsOfPicturedItems) {
    MakeShop("");
    EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
    std::vector<std::string> ids, captions;
    for (const auto& tab : Strip().Tabs()) {
        ids.push_back(tab->Id());
        captions.push_back(tab->Caption()->GetComponent<Text>()->GetText());
        // A lower bound, so items can be added to a tab without touching the test, while the ids
        // and captions below fix the tabs and their order.
        EXPECT_GE(tab->ItemParent()->ChildCount(), 2u) << tab->Id();
    }
    EXPECT_EQ(ids, (Strings{"Flags", "Hats", "Extras"}));
    EXPECT_EQ(captions, (Strings{"Flags", "Hats & Caps", "Extras"}));
    EXPECT_EQ(Item("Confetti").ItemType(), ShopItemTypes::MultiBuy);
}

} // namespace
