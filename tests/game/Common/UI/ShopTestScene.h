#pragma once

// A shop screen as the game scene holds it: a canvas with the shipped Shop
// template and, above it, the message box, plus the game's sounds. A test
// gives the catalogue text (or none, for the shipped "Shop/Shop") and reaches
// items by id, the way a player reaches them: by tapping where they are drawn.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Platform/Headless/Headless.h"
#include "Platform/Headless/HeadlessInput.h"
#include "Platform/Headless/HeadlessUI.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Services/Preferences.h"
#include "Platform/Services/XmlDocument.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasScaler.h"
#include "Scripts/Common/Mobile/MessageBox.h"
#include "Scripts/Common/Settings.h"
#include "Scripts/Common/UI/ShopMenuManager.h"
#include "Scripts/Common/UI/UIManager.h"
#include "game/Common/UI/UiTestScene.h"

namespace ShopTestScene {

// The worked example's catalogue, with the shipped hat pictures.
inline const std::string Hats = R"(<Shop>
  <Category Id="Hats" Caption="Hats" ImageFolder="Hats">
    <Item Id="" Price="0" Image="NoHat" Caption="None"/>
    <Item Id="cap" Price="100" Image="Cap" Caption="Cap"/>
    <Item Id="crown" Price="500" Image="Crown" Caption="Crown"/>
    <Item Id="potion" Price="50" Type="MultiBuy" Image="TopHat" Caption="Potion"/>
  </Category>
</Shop>)";

class Fixture : public UiTestScene::Fixture {
protected:
    void SetUp() override {
        UiTestScene::Fixture::SetUp();
        Quorvane::Settings::ResetForTests();
    }

    // The canvas with the shop (its fields set by `configure` before its
    // first frame) and the box, through the shop's first frame. An empty
    // catalogue reads the shipped one.
    ShopMenuManager& MakeShop(const std::string& catalogue = Hats,
                              const std::function<void(ShopMenuManager&)>& configure = {}) {
        if (!catalogue.empty()) ShopMenuManager::ShopData = Platform::XmlDocument::Parse(catalogue, "Shop/Shop");
        if (!AudioManager::Instance) Platform::SceneObject::Create("Audio").AddComponent<AudioManager>();
        Platform::SceneObject& screen = Platform::Instantiate("Shop", &Canvas());
        if (!box) box = &Platform::Instantiate("MessageBox", canvas); // drawn over the shop
        shop = screen.GetComponent<ShopMenuManager>();
        shop->ShopItemPurchased.AddCallback([this](Platform::Object*, const ShopItemProcessedEventArgs& e) {
            log.push_back("purchased " + e.ShopItem()->Id());
        });
        shop->ShopItemSelected.AddCallback([this](Platform::Object*, const ShopItemProcessedEventArgs& e) {
            log.push_back("selected " + e.ShopItem()->Id());
        });
        shop->ShopReady.AddCallback([this](Platform::Object*, const Platform::EventArgs&) { log.push_back("ready"); });
        if (configure) configure(*shop);
        Platform::Headless::Step();
        return *shop;
    }

    // The 1080 x 1920 canvas, made at the first call.
    Platform::SceneObject& Canvas() {
        if (!canvas) {
            canvas = &Platform::SceneObject::Create("Canvas", nullptr, true);
            canvas->AddComponent<Platform::CanvasScaler>().SetReferenceResolution({1080, 1920});
            canvas->AddComponent<Platform::Canvas>();
        }
        return *canvas;
    }

    // What a level change does: the screens go and the registry is emptied.
    void NextScene() {
        Platform::Destroy(*canvas);
        Platform::Headless::Step();
        Quorvane::UIManager::ResetForTests();
        canvas = box = nullptr;
    }
    // A fresh process.
    void Reboot() {
        Boot({});
        canvas = box = nullptr;
    }

    void Show() {
        Quorvane::UIManager::ShowMenu(Quorvane::MenuTypes::Shop);
        Platform::Headless::Step();
    }

    TabManager& Strip() const {
        return *shop->GetSceneObject().FindChildOrThrow("Popup/Tab").GetComponent<TabManager>();
    }

    // The item of that id on a tab (by default the only one with the id).
    ShopItemInfo& Item(const std::string& id, int tab = -1) const {
        for (std::size_t t = 0; t < Strip().Tabs().size(); ++t) {
            if (tab >= 0 && static_cast<int>(t) != tab) continue;
            for (Platform::SceneObject* o : Strip().Tabs()[t]->ItemParent()->Children())
                if (ShopItemInfo* info = o->GetComponent<ShopItemInfo>(); info && info->Id() == id) return *info;
        }
        throw Platform::KeyNotFoundError("no shop item \"" + id + "\"");
    }
    Platform::SceneObject& Part(const std::string& id, const std::string& child, int tab = -1) const {
        return Item(id, tab).GetSceneObject().FindChildOrThrow(child);
    }
    bool Marked(const std::string& id, int tab = -1) const { return Part(id, "Image_Check", tab).ActiveSelf(); }
    // The price label and the coin icon, which show and hide together.
    bool PriceShown(const std::string& id, int tab = -1) const {
        const bool price = Part(id, "Text_Price", tab).ActiveSelf();
        EXPECT_EQ(Part(id, "Image_Coin", tab).ActiveSelf(), price) << id;
        return price;
    }
    std::string PriceText(const std::string& id) const {
        return Part(id, "Text_Price").GetComponent<Platform::Text>()->GetText();
    }
    void TapItem(const std::string& id, int tab = -1) {
        Platform::Headless::Tap(Platform::Headless::ScreenPointOf(Item(id, tab).GetSceneObject()));
    }

    bool BoxOpen() const { return Quorvane::UIManager::CurrentMenu() == Quorvane::MenuTypes::MessageBox; }
    std::string BoxLabel(const std::string& child) const {
        return box->FindChildOrThrow("Background/" + child).GetComponent<Platform::Text>()->GetText();
    }
    std::string BoxTitle() const { return BoxLabel("Text_Title"); }
    std::string BoxText() const { return BoxLabel("Text_Description"); }
    // Taps a button of the open box: 0 "Yes" or "Ok", 1 "No".
    void Answer(int button) {
        Platform::Headless::TapControl("Canvas/MessageBox/Background/Button_" + std::to_string(button));
    }

    int Coins() const { return Quorvane::Settings::ReadIntSetting("Score", 0); }
    std::string Stored(const std::string& key) const { return Quorvane::Settings::ReadStringSetting(key, "(none)"); }
    // The preference the store is saved to.
    std::string Saved() const { return Platform::Preferences::GetString("Save", "(not saved)"); }
    std::size_t Sounds(const std::string& clip) const {
        return audio->Count(Platform::Headless::HeadlessAudio::CallKind::Play, clip);
    }

    Platform::SceneObject* canvas = nullptr;
    Platform::SceneObject* box = nullptr;
    ShopMenuManager* shop = nullptr;
    std::vector<std::string> log;
};

} // namespace ShopTestScene
