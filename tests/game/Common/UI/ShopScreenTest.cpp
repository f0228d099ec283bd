#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/UI/Button.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/ScrollRect.h"
#include "game/Common/UI/ShopTestScene.h"

using namespace Platform;
using Quorvane::MenuTypes;
using Quorvane::Settings;
using Quorvane::UIManager;

namespace {

// Where an object's rectangle lies on the 1080 x 1920 screen.
Rect ScreenRect(const SceneObject& object) { return dynamic_cast<RectTransform&>(object.GetTransform()).WorldRect(); }

// The level-start screen starts play on a touch in its hold-and-move area,
// over the board in the middle of the screen; the shop's own controls that
// open and close it keep to bands at the top and the bottom.
constexpr float BottomBand = 240;
constexpr float TopBand = 1920 - 200;

class ShopScreen : public ShopTestScene::Fixture {};

TEST_F(ShopScreen, TheShopButtonOpensAFullScreenShopThatBlocksWhatLiesBehind) {
    SoundOn();
    // What lies behind the shop comes first in the canvas, so the shop draws over it.
    int behind = 0;
    SceneObject& under = SceneObject::Create("Under", &Canvas(), true);
    under.AddComponent<Image>();
    under.AddComponent<Button>().OnClick().AddListener([&] { ++behind; });
    dynamic_cast<RectTransform&>(under.GetTransform()).SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    SceneObject& opener = Instantiate("ShopButton", &Canvas());
    MakeShop("");

    const Rect button = ScreenRect(opener);
    EXPECT_LE(button.yMax(), BottomBand);
    Headless::TapControl("Canvas/Btn_Shop");
    EXPECT_EQ(UIManager::CurrentMenu(), MenuTypes::Shop);
    EXPECT_TRUE(shop->IsMenuVisible);
    EXPECT_EQ(TapSounds(), 1u);

    SceneObject& popup = shop->GetSceneObject().FindChildOrThrow("Popup");
    EXPECT_EQ(ScreenRect(popup), Rect(0, 0, 1080, 1920));
    const Rect close = ScreenRect(popup.FindChildOrThrow("Btn_Close"));
    const Rect offerWall = ScreenRect(popup.FindChildOrThrow("Btn_OfferWall"));
    EXPECT_GE(close.yMin(), TopBand);
    EXPECT_LE(offerWall.yMax(), BottomBand);
    // Beside the cards, in the corners, below the last card.
    for (const Vector2 at : {Vector2{30, 960}, Vector2{20, 20}, Vector2{1060, 1900}, Vector2{540, 250}}) {
        Headless::Tap(at);
        EXPECT_NE(EventSystem::RaycastUI(at), nullptr);
        EXPECT_TRUE(EventSystem::RaycastUI(at)->Path().rfind("Canvas/Shop", 0) == 0) << at.x << ", " << at.y;
    }
    EXPECT_EQ(behind, 0);
    EXPECT_FALSE(BoxOpen()) << "the free items of the first tab ask nothing";

    Headless::TapControl("Canvas/Shop/Popup/Btn_Close");
    EXPECT_EQ(UIManager::CurrentMenu(), MenuTypes::None);
    EXPECT_FALSE(popup.ActiveSelf());
    Headless::TapControl("Canvas/Under");
    EXPECT_EQ(behind, 1);
}

TEST_F(ShopScreen, ACaptionTapShowsItsCategorysPage) {
    Settings::WriteSetting("Score", 1000);
    MakeShop("");
    Show();
    const auto& tabs = Strip().Tabs();
    ASSERT_EQ(tabs.size(), 3u);
    Headless::Tap(Headless::ScreenPointOf(*tabs[1]->Caption()));
    EXPECT_EQ(Strip().SelectedTabIndex(), 1);
    EXPECT_FALSE(tabs[0]->Container()->ActiveSelf());
    EXPECT_TRUE(tabs[1]->Container()->ActiveSelf());
    for (const auto& tab : tabs) EXPECT_GE(ScreenRect(*tab->Caption()).yMin(), BottomBand) << tab->Id();

    TapItem("Cap");
    EXPECT_EQ(BoxText(), "Would you like to buy this flag in exchange of 150 coins?");
    Answer(0);
    EXPECT_EQ(Stored("Shop_Hats_Purchases"), "*Cap");
}

// The page scrolls under a finger that starts on an item, and no item is bought.
TEST_F(ShopScreen, ScrollingThePageNeverBuys) {
    std::string items;
    for (int i = 0; i < 10; ++i)
        items += "<Item Id=\"i" + std::to_string(i) + "\" Price=\"10\" Image=\"Cap\" Caption=\"Item " +
            std::to_string(i) + "\"/>";
    Settings::WriteSetting("Score", 1000);
    MakeShop("<Shop><Category Id=\"C\" Caption=\"C\" ImageFolder=\"Hats\">" + items + "</Category></Shop>");
    Show();
    auto* scroll = Strip().Tabs()[0]->Container()->GetComponent<ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    const Rect viewport = scroll->ViewportScreenRect();
    EXPECT_GE(viewport.yMin(), BottomBand);
    EXPECT_LE(viewport.yMax(), TopBand);
    EXPECT_GT(scroll->Content()->GetRect().height, viewport.height) << "ten cards overflow the page";
    // The sixth card's middle lies below the page, where the page clips it.
    SceneObject& sixth = Item("i5").GetSceneObject();
    EXPECT_LT(Headless::ScreenPointOf(sixth).y, viewport.yMin());
    EXPECT_NE(EventSystem::RaycastUI(Headless::ScreenPointOf(sixth)), &sixth);

    // The card moves with the finger, so the release lands on it again.
    SceneObject& second = Item("i1").GetSceneObject();
    const Vector2 from = Headless::ScreenPointOf(second);
    Headless::Drag(from, from + Vector2{0, 200});
    EXPECT_FLOAT_EQ(scroll->Content()->AnchoredPosition().y, 200);
    EXPECT_EQ(EventSystem::RaycastUI(from + Vector2{0, 200}), &second);
    EXPECT_FALSE(BoxOpen());
    EXPECT_EQ(Coins(), 1000);
    EXPECT_EQ(log, std::vector<std::string>{"ready"});

    TapItem("i5"); // scrolled into view
    ASSERT_TRUE(BoxOpen());
    EXPECT_EQ(BoxText(), "Would you like to buy this flag in exchange of 10 coins?");
}

} // namespace
