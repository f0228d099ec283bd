#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Core/Utf.h"
#include "Platform/Headless/Headless.h"
#include "Platform/Headless/HeadlessInput.h"
#include "Platform/Headless/HeadlessUI.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/Light.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Services/DeviceLanguage.h"
#include "Platform/Services/Resources.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Scripts/Common/AppInit.h"
#include "Scripts/Common/AudioManager.h"
#include "Scripts/Common/Game.h"
#include "Scripts/Common/LanguageManager.h"
#include "Scripts/Common/Mobile/MessageBox.h"
#include "Scripts/Common/Mobile/SafeAreaManager.h"
#include "Scripts/Common/Settings.h"
#include "Scripts/Common/UI/CompletedMenuManager.h"
#include "Scripts/Common/UI/FailedMenuManager.h"
#include "Scripts/Common/UI/HUDManager.h"
#include "Scripts/Common/UI/LevelStartMenuManager.h"
#include "Scripts/Common/UI/UIManager.h"
#include "Scripts/Common/UI/UnlockablePowerUpButton.h"
#include "Scripts/Common/UI/UnlockedMenuManager.h"
#include "Scripts/Game/LevelManager.h"
#include "Scripts/Game/PowerUpInfo.h"
#include "Scripts/Other/LightWeightJsonParser/LWJson.h"
#include "Scripts/Other/LightWeightJsonParser/LWJsonObject.h"

using namespace Platform;
using Quorvane::LanguageManager;
using Quorvane::MenuTypes;
using Quorvane::Settings;
using Quorvane::UIManager;

// The game scene as the player meets it: booted from the boot scene, with its
// screens shown the way the game and its controls show them.
namespace {

constexpr float Frame = 1.0f / 16.0f;

// Each language of the game's sentences with its word for "Settings".
std::vector<std::pair<std::string, std::string>> Languages() {
    auto root = LightWeightJsonParser::LWJson::Parse(Utf::ToUtf16(*Resources::LoadText("Languages")));
    std::vector<std::pair<std::string, std::string>> languages;
    for (const auto& [name, sentences] : root->AsObject().ObjectData())
        languages.emplace_back(Utf::ToUtf8(name), Utf::ToUtf8(std::as_const(*sentences)[u"Settings"]->AsString()));
    return languages;
}

const Quorvane::SentenceTable& Sentences() { return LanguageManager::Instance().Sentences(); }

// The start-up hook, the boot scene, and the game scene through its first frame.
void BootIntoTheGame(const std::string& language = "English") {
    Headless::Options options;
    options.frameSeconds = Frame;
    Headless::Boot(options);
    DeviceLanguage::SetForTests(language);
    LanguageManager::Instance().Sentences().Clear();
    Headless::RunStartupHook(&AppInit::InitializeGame);
    Headless::LoadFirstScene("BootScene");
    ASSERT_TRUE(Headless::StepUntil(
        [] { return SceneManager::SceneName(0) == "GameScene" && LevelManager::Instance(); }, 10.0f));
    Headless::Step();
    ASSERT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
}

MenuManagerBase& ScreenOf(MenuTypes key) { return *UIManager::Menus().At(key); }
std::string PathOf(MenuTypes key) { return ScreenOf(key).GetSceneObject().Path(); }
const SceneObject& RootOf(const SceneObject& object) {
    const SceneObject* o = &object;
    while (o->Parent()) o = o->Parent();
    return *o;
}
int SortingOrderOf(const SceneObject& object) { return RootOf(object).GetComponent<Canvas>()->SortingOrder(); }
Rect ScreenRect(const SceneObject& object) { return dynamic_cast<RectTransform&>(object.GetTransform()).WorldRect(); }

// A touch inside the level-start screen's hold-and-move area starts play, also
// the touch of a click that closes a screen shown over it.
Rect StartArea() {
    auto& screen = dynamic_cast<LevelStartMenuManager&>(*UIManager::Menus().At(MenuTypes::LevelStart));
    return screen.HoldAndMoveArea->WorldRect();
}
bool ReachesIntoTheStartArea(const Rect& r) {
    const Rect area = StartArea();
    return r.xMax() > area.xMin() && r.xMin() < area.xMax() && r.yMax() > area.yMin() && r.yMin() < area.yMax();
}

// A label holds its text: the lines it draws stand inside its rectangle.
void ExpectFits(const Text& label) {
    const Rect box = label.GetRectTransform().GetRect();
    const Rect text = label.TextBounds();
    EXPECT_LE(text.width, box.width + 0.5f) << label.GetSceneObject().Path() << ": " << label.GetText();
    EXPECT_LE(text.height, box.height + 0.5f) << label.GetSceneObject().Path() << ": " << label.GetText();
}

void ExpectShownLabelsFit(const SceneObject& root) {
    for (const Text* label : root.GetComponentsInChildren<Text>(false)) ExpectFits(*label);
}

// One screen of the scene: how the game or its controls open it, and the
// control the player closes it with (a path under the screen). The shop, the
// settings and the side screens open over the level-start screen.
struct ScreenCase {
    const char* name;
    MenuTypes key;
    std::function<void()> open;
    float seconds; // until its close control has come in
    const char* close;
    bool overLevelStart = false;
};

const std::string LevelStartButtons = "Canvas_LevelStart/SafeArea/LevelStartScreen/LevelStartButtons";

const ScreenCase Screens[] = {
    {"completed", MenuTypes::Completed, [] { UIManager::ShowMenu(MenuTypes::Completed); }, 4.5f, "Btn_Continue"},
    {"failed", MenuTypes::Failed, [] { UIManager::ShowMenu(MenuTypes::Failed); }, 1.5f, "Btn_Retry"},
    {"unlocked", MenuTypes::Unlocked, [] { UIManager::ShowMenu(MenuTypes::Unlocked); }, 3.0f, "Btn_Continue"},
    {"settings", MenuTypes::Settings,
     [] { Headless::TapControl("Canvas_LevelStart/SafeArea/LevelStartScreen/Btn_Settings"); }, 1.0f, "PopUp/Btn_Close",
     true},
    {"message box", MenuTypes::MessageBox,
     [] {
         // An information box, which the level does not answer.
         MessageBox::ShowMessageBox(Sentences().At("Restart_Title"), Sentences().At("Restart_Description"), -1,
                                    {Sentences().At("Yes"), Sentences().At("No")});
     },
     0.5f, "Background/Button_1"},
    {"shop", MenuTypes::Shop, [] { Headless::TapControl(LevelStartButtons + "/Btn_Shop"); }, 1.0f, "Popup/Btn_Close",
     true},
    {"power meter", MenuTypes::Opportunity,
     [] {
         Headless::TapControl(LevelStartButtons + "/Btn_PowerMeter");
         for (int i = 0; i < 6; ++i) Headless::Tap({540, 1100}); // raises the needle
     },
     6.0f, "Btn_NoThanks", true},
    {"pointer", MenuTypes::Pointer, [] { Headless::TapControl(LevelStartButtons + "/Btn_Help"); }, 1.0f, "Btn_Close",
     true},
    {"house ad", MenuTypes::LocalAd, [] { Headless::TapControl(LevelStartButtons + "/Btn_MoreGames"); }, 4.5f,
     "Interstitial/Btn_Close", true},
};

TEST(GameScene, BootsFromTheBootSceneAndRunsItsFramesWithoutAnError) {
    BootIntoTheGame();
    Headless::StepSeconds(5.0f);
    EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
    EXPECT_EQ(UIManager::CurrentMenu(), MenuTypes::LevelStart) << "level 1 waits for the first touch";
    EXPECT_EQ(SceneManager::SceneName(1), "Level_1");

    // The camera looks down at the board.
    const Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->GetSceneObject().Tag(), "MainCamera");
    EXPECT_LT(camera->GetTransform().Forward().y, -0.5f);
    ASSERT_NE(Light::Main(), nullptr);
    EXPECT_LT(Light::Main()->Direction().y, 0.0f) << "the light shines down on the board";
}

// The canvases draw under the level's fade overlay (sorting order INT_MAX),
// each fitted to the safe area; the message box over the shop it answers, the
// level's screens over the HUD, the celebration under the HUD's labels.
TEST(GameScene, EveryCanvasFitsTheSafeAreaAndDrawsUnderTheFadeOverlay) {
    BootIntoTheGame();
    int canvases = 0;
    for (SceneObject* root : SceneManager::ActiveScene().RootObjects()) {
        const Canvas* canvas = root->GetComponent<Canvas>();
        if (!canvas) continue;
        SCOPED_TRACE(root->Name());
        if (canvas->SortingOrder() == INT_MAX) {
            EXPECT_EQ(root->Name(), "Fade") << "only the level's fade overlay";
            continue;
        }
        ++canvases;
        EXPECT_NE(root->GetComponent<SafeAreaManager>(), nullptr);
        EXPECT_NE(root->FindChild("SafeArea"), nullptr);
        EXPECT_LT(canvas->SortingOrder(), INT_MAX);
    }
    EXPECT_GE(canvases, 2);
    const auto order = SortingOrderOf;
    const SceneObject& hud = ScreenOf(MenuTypes::HUD).GetSceneObject();
    EXPECT_GT(order(ScreenOf(MenuTypes::MessageBox).GetSceneObject()),
              order(ScreenOf(MenuTypes::Shop).GetSceneObject()));
    for (MenuTypes key : {MenuTypes::Completed, MenuTypes::Failed, MenuTypes::Unlocked, MenuTypes::Settings})
        EXPECT_GT(order(ScreenOf(key).GetSceneObject()), order(hud));
    EXPECT_LT(order(Headless::FindByPath("Canvas_Effects/SafeArea/CompleteEffect")), order(hud));
}

// What the screens' code and the level ask for by path and by reference.
TEST(GameScene, EveryChildPathTheScreensAskForIsThere) {
    BootIntoTheGame();
    const std::pair<MenuTypes, std::vector<std::string>> paths[] = {
        {MenuTypes::Completed,
         {"Fade", "TitleRibbon", "Emoji", "Progress", "Progress/Progress_Slider",
          "Progress/Progress_Slider/Progress_Image", "Progress/Fx_Star", "Progress/Fx_LevelUp", "Progress_Background",
          "Btn_Bonus", "Btn_Bonus/Image_Bonus", "Btn_Bonus/Text", "Bonus_Light", "Btn_Continue"}},
        {MenuTypes::Failed, {"Fade", "TitleRibbon", "Emoji", "Btn_Retry"}},
        {MenuTypes::MessageBox,
         {"Background", "Background/Button_0/Text", "Background/Button_1/Text", "Background/Button_2/Text",
          "Background/Text_Title", "Background/Text_Description", "Background/BackImage"}},
        {MenuTypes::Settings,
         {"PopUp/SettingsGroup/Vibration/Toggle_On", "PopUp/SettingsGroup/Vibration/Toggle_Off",
          "PopUp/SettingsGroup/Sensitiviy/Slider", "PopUp/SettingsGroup/SoundVolume/Slider",
          "PopUp/SettingsGroup/MusicVolume/Slider"}},
        {MenuTypes::Shop, {"Fade", "Popup/Tab", "Popup/Btn_Close", "Popup/Btn_OfferWall"}},
        {MenuTypes::Opportunity,
         {"Power_Icon", "Power_Icon/Light", "Text_PowerMeter", "PowerMeter_Meter", "PowerMeter_Pointer", "Text_Count",
          "Finger", "Tap", "Btn_GetPower", "Btn_GetPower/Image", "Btn_GetPower/Ad", "Btn_GetPower/Text",
          "Btn_NoThanks"}},
        {MenuTypes::LocalAd, {"Banner", "Interstitial/Image", "Interstitial/Btn_Close"}},
        {MenuTypes::Pointer, {"Pointer", "Btn_Close"}},
        {MenuTypes::LevelStart,
         {"HoldAndMove/LeftRight", "HoldAndMove/Loop", "HoldAndMove/Tap", "SecondTap", "SecondTap/Left/Tap",
          "SecondTap/Left/Finger", "SecondTap/Right/Tap", "SecondTap/Right/Finger", "Btn_Settings"}},
    };
    for (const auto& [key, children] : paths)
        for (const std::string& child : children)
            EXPECT_NE(ScreenOf(key).GetSceneObject().FindChild(child), nullptr) << PathOf(key) << "/" << child;

    // What the level object is given: the timer, the retry button (bound to
    // its restart question), the celebration (off until the level is won) and
    // the announcement banner, which lets touches through to the board.
    const LevelManager& level = *LevelManager::Instance();
    EXPECT_EQ(level.TimerText.Get(), Headless::FindByPath("Canvas_HUD/SafeArea/Timer/Text_Timer").GetComponent<Text>());
    EXPECT_EQ(level.RetryButton.Get(), &Headless::FindByPath("Canvas_HUD/SafeArea/Btn_Retry"));
    EXPECT_EQ(level.CompleteEffect.Get(), &Headless::FindByPath("Canvas_Effects/SafeArea/CompleteEffect"));
    EXPECT_FALSE(level.CompleteEffect->ActiveSelf());
    ASSERT_TRUE(level.AnnouncementText);
    EXPECT_EQ(level.AnnouncementText.Get(),
              Headless::FindByPath("Canvas_HUD/SafeArea/Text_Announcement").GetComponent<Text>());
    EXPECT_FALSE(level.AnnouncementText->RaycastTarget());
    EXPECT_FALSE(level.NeedsInternet) << "the desktop game shows no ads";
    EXPECT_EQ(level.ColorChangeEffect.Name(), "ColorChangeEffect");
    EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
}

// "Time" unlocks once level 2 is done, "Jump" once level 4 is; nothing
// counts a score, so the HUD shows none.
TEST(GameScene, ThePowerUpButtonsUnlockAfterLevelsTwoAndFour) {
    BootIntoTheGame();
    const auto& buttons = UnlockablePowerUpButton::Buttons();
    ASSERT_EQ(buttons.size(), 2u);
    auto button = [&](const std::string& key) -> UnlockablePowerUpButton& {
        for (const auto& b : buttons)
            if (b->PowerUpKey == key) return *b;
        throw std::runtime_error("no power-up button " + key);
    };
    const struct {
        int level;
        bool time, jump;
    } cases[] = {{1, false, false}, {2, false, false}, {3, true, false}, {4, true, false}, {5, true, true}};
    Headless::Tap(StartArea().center()); // the buttons show in play
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        Settings::WriteSetting("Level", c.level);
        for (const auto& b : buttons) b->UpdateButtonUI();
        EXPECT_EQ(!button("Time").LockImage->ActiveSelf(), c.time);
        EXPECT_EQ(!button("Jump").LockImage->ActiveSelf(), c.jump);
        EXPECT_EQ(button("Time").GetComponent<Button>()->Interactable(), c.time);
    }
    // The unlocked screen shows each power-up after the level that unlocks its button.
    const std::vector<PowerUpInfo>& rows = LevelManager::Instance()->PowerUps;
    ASSERT_EQ(rows.size(), buttons.size());
    for (const PowerUpInfo& row : rows) {
        SCOPED_TRACE(row.DescriptionKey);
        const UnlockablePowerUpButton* described = nullptr;
        for (const auto& b : buttons)
            if (row.DescriptionKey == "PowerUp_" + b->PowerUpKey + "_Description") described = b.Get();
        ASSERT_NE(described, nullptr) << "no button of its power-up";
        EXPECT_EQ(row.LevelNo, described->LevelNo);
        EXPECT_TRUE(row.Image);
    }
    // In play they and the retry button stand clear of the band every level's
    // camera frames its board in (y 360 to 1520, LevelBoardRules).
    std::vector<const SceneObject*> controls = {LevelManager::Instance()->RetryButton.Get()};
    for (const auto& b : buttons) controls.push_back(&b->GetSceneObject());
    for (const SceneObject* control : controls) {
        const Rect r = ScreenRect(*control);
        EXPECT_TRUE(r.yMax() <= 360.0f || r.yMin() >= 1520.0f) << control->Path() << " " << r.yMin() << "-" << r.yMax();
    }
    const Text& score = *static_cast<HUDManager&>(ScreenOf(MenuTypes::HUD)).ScoreLabel;
    EXPECT_EQ(score.GetText(), "");
    EXPECT_FALSE(static_cast<HUDManager&>(ScreenOf(MenuTypes::HUD)).ScoreIcon->GetSceneObject().ActiveInHierarchy());
}

// The level-start screen starts play on a touch in its area over the board:
// the buttons that open the shop, the settings and the side screens, and the
// controls that close them again, keep out of it.
TEST(GameScene, TheSideScreensOpenAndCloseFromControlsBesideTheBoard) {
    BootIntoTheGame();
    std::vector<const SceneObject*> openers;
    for (const SceneObject* button : Headless::FindByPath(LevelStartButtons).Children()) openers.push_back(button);
    openers.push_back(&Headless::FindByPath("Canvas_LevelStart/SafeArea/LevelStartScreen/Btn_Settings"));
    for (const SceneObject* opener : openers)
        EXPECT_FALSE(ReachesIntoTheStartArea(ScreenRect(*opener))) << opener->Path();
    for (const ScreenCase& c : Screens) {
        if (!c.overLevelStart) continue;
        SCOPED_TRACE(c.name);
        const SceneObject& screen = ScreenOf(c.key).GetSceneObject();
        EXPECT_FALSE(ReachesIntoTheStartArea(ScreenRect(screen.FindChildOrThrow(c.close))));
        if (c.key == MenuTypes::Opportunity) {
            EXPECT_FALSE(ReachesIntoTheStartArea(ScreenRect(screen.FindChildOrThrow("Btn_GetPower"))))
                << "with coins enough its get button closes it too";
        }
    }
    // In play none of them shows, so no side screen opens over the level.
    Headless::Tap(StartArea().center());
    ASSERT_EQ(Game::GameState(), GameStates::InGame);
    for (const SceneObject* opener : openers) EXPECT_FALSE(opener->ActiveInHierarchy()) << opener->Path();
}

// Every screen is opened as the game opens it, plays its whole entrance and
// is closed with its own control, in every language of the game: a child, a
// sentence or a picture missing would be an error here, and every label that
// shows holds its text.
TEST(GameScene, EveryScreenPlaysAndClosesInEveryLanguage) {
    BootIntoTheGame();
    const auto languages = Languages();
    ASSERT_GT(languages.size(), 1u);
    for (const auto& [language, settings] : languages) {
        SCOPED_TRACE(language);
        BootIntoTheGame(language);
        ASSERT_EQ(Sentences().At("Settings"), settings) << "the game speaks " << language;
        ExpectShownLabelsFit(RootOf(ScreenOf(MenuTypes::HUD).GetSceneObject()));

        // The longest texts the level will put in.
        static_cast<HUDManager&>(ScreenOf(MenuTypes::HUD)).SetLevel(100);
        auto& completed = static_cast<CompletedMenuManager&>(ScreenOf(MenuTypes::Completed));
        auto& unlocked = static_cast<UnlockedMenuManager&>(ScreenOf(MenuTypes::Unlocked));
        Text& timer = *Headless::FindByPath("Canvas_HUD/SafeArea/Timer/Text_Timer").GetComponent<Text>();
        Text& banner = *Headless::FindByPath("Canvas_HUD/SafeArea/Text_Announcement").GetComponent<Text>();
        std::string announcement = Sentences().At("Level_Announcement");
        for (std::size_t at; (at = announcement.find("\\n")) != std::string::npos;) announcement.replace(at, 2, "\n");
        for (std::size_t at; (at = announcement.find("#$")) != std::string::npos;) announcement.replace(at, 2, "99");
        const std::vector<std::pair<Text*, std::string>> filled = {
            {static_cast<HUDManager&>(ScreenOf(MenuTypes::HUD)).LevelLabel.Get(), Sentences().At("Level") + " : 100"},
            {&timer, "88:88"},
            {&banner, announcement},
            {completed.TopText.Get(), Sentences().At("Level") + " : 100"},
            {completed.BottomText.Get(), Sentences().At("GoodJob")},
            {completed.BottomText.Get(), Sentences().At("KeepItUp")},
            {unlocked.DescriptionText.Get(), Sentences().At("PowerUp_Time_Description")},
            {unlocked.DescriptionText.Get(), Sentences().At("PowerUp_Jump_Description")},
        };
        for (const auto& [label, text] : filled) {
            label->SetText(text);
            ExpectFits(*label);
        }

        for (const ScreenCase& c : Screens) {
            SCOPED_TRACE(c.name);
            if (c.overLevelStart && !ScreenOf(MenuTypes::LevelStart).IsMenuVisible) {
                UIManager::ShowMenu(MenuTypes::LevelStart);
                Game::SetGameState(GameStates::Menu);
            }
            c.open();
            ASSERT_EQ(UIManager::CurrentMenu(), c.key);
            Headless::StepSeconds(c.seconds);
            ExpectShownLabelsFit(ScreenOf(c.key).GetSceneObject());
            ASSERT_TRUE(Headless::FindByPath(PathOf(c.key) + "/" + c.close).ActiveInHierarchy());
            Headless::TapControl(PathOf(c.key) + "/" + c.close);
            EXPECT_EQ(UIManager::CurrentMenu(), c.overLevelStart ? MenuTypes::LevelStart : MenuTypes::None);
            EXPECT_FALSE(ScreenOf(c.key).IsMenuVisible);
            if (c.overLevelStart) {
                EXPECT_EQ(Game::GameState(), GameStates::Menu) << "closing it started no play";
                // The level read the touch that opened the screen; the one that
                // closed it began out of its sight and makes no swipe from there.
                Headless::Step();
                EXPECT_EQ(LevelManager::Instance()->MovingStickmanCount(), 0) << "no stickman walks";
            } else if (c.key != MenuTypes::MessageBox) {
                // The level goes on to its next start.
                ASSERT_TRUE(Headless::StepUntil(
                    [] { return UIManager::CurrentMenu() == MenuTypes::LevelStart && LevelManager::Instance(); },
                    5.0f));
            }
            EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
        }
        // A touch on the board starts play.
        Headless::StepSeconds(3.0f); // the hand hint runs
        ExpectShownLabelsFit(ScreenOf(MenuTypes::LevelStart).GetSceneObject());
        Headless::Tap({540, 960});
        EXPECT_EQ(Game::GameState(), GameStates::InGame);
        EXPECT_EQ(UIManager::CurrentMenu(), MenuTypes::None);
        EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
    }
    Engine::Shutdown();
}

// The sentences the screens of the scene and the level read, by key.
TEST(GameScene, EverySentenceTheGameReadsIsInEveryLanguage) {
    BootIntoTheGame();
    const char* const keys[] = {"Level",
                                "Moves",
                                "Level_Announcement",
                                "GoodJob",
                                "KeepItUp",
                                "Completed",
                                "Continue",
                                "Bonus",
                                "Failed",
                                "Retry",
                                "Unlocked_Title",
                                "PowerUp_Time_Description",
                                "PowerUp_Jump_Description",
                                "PowerUp_Time_Used",
                                "PowerUp_Jump_Used",
                                "Restart_Title",
                                "Restart_Description",
                                "Yes",
                                "No",
                                "Ok",
                                "NetworkError_Title",
                                "NetworkError_Description",
                                "Settings",
                                "Restore",
                                "Processing",
                                "Shop",
                                "Free",
                                "NotAvailable",
                                "PowerMeter",
                                "NoThanks",
                                "Get"};
    std::vector<std::string> read(std::begin(keys), std::end(keys));
    for (const PowerUpInfo& row : LevelManager::Instance()->PowerUps) read.push_back(row.DescriptionKey);
    auto root = LightWeightJsonParser::LWJson::Parse(Utf::ToUtf16(*Resources::LoadText("Languages")));
    for (const auto& [language, sentences] : root->AsObject().ObjectData())
        for (const std::string& key : read)
            EXPECT_TRUE(sentences->AsObject().ContainsKey(Utf::ToUtf16(key)))
                << Utf::ToUtf8(language) << " lacks \"" << key << "\"";
}

// The sounds the code plays by name and those the scene's screens name, each
// a clip of the "Sounds" folder that the scene's sound list loads.
TEST(GameScene, EverySoundTheGameNamesIsLoadedFromTheSoundsFolder) {
    BootIntoTheGame();
    std::vector<std::string> names = {
        "ButtonTap",    "InGame_Music",    "Walk",        "Pop",   "ColorChange", "Jump",
        "Tada",         "CountDown1",      "CountDown2",  "Woosh", "LevelUp",     "PowerUp",
        "Notification", "CommercialBreak", "PowerUp_Use", "Wrong", "Fireworks"};
    const auto& completed = static_cast<CompletedMenuManager&>(ScreenOf(MenuTypes::Completed));
    const auto& failed = static_cast<FailedMenuManager&>(ScreenOf(MenuTypes::Failed));
    const auto& unlocked = static_cast<UnlockedMenuManager&>(ScreenOf(MenuTypes::Unlocked));
    for (const std::string& name : {completed.EndingSound, completed.ProgressSound, unlocked.ShowSound})
        if (!name.empty()) names.push_back(name);
    names.insert(names.end(), failed.PlaySounds.begin(), failed.PlaySounds.end());

    ASSERT_TRUE(AudioManager::Instance);
    EXPECT_TRUE(AudioManager::Instance->AudioItems.empty()) << "the folder, not a list of its own";
    for (const std::string& name : names) {
        EXPECT_TRUE((*AudioManager::Instance)[name]) << name;
        EXPECT_TRUE(
            std::filesystem::exists(std::string(STICKMAN_SOURCE_DIR) + "/Assets/Resources/Sounds/" + name + ".wav"))
            << name;
    }
}

} // namespace
