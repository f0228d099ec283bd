#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Core/Random.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Services/Resources.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Text.h"
#include "Scripts/Common/Mobile/AdManager.h"
#include "Scripts/Common/UI/CompletedMenuManager.h"
#include "Scripts/Common/UI/FailedMenuManager.h"
#include "Scripts/Common/UI/UIManager.h"
#include "game/Common/UI/LevelScreens.h"

using namespace Platform;
using Quorvane::MenuTypes;
using Quorvane::UIManager;

namespace {

using Pictures = std::vector<std::shared_ptr<Sprite>>;

// The two level-end screens share their emoji.
struct EndScreen {
    const char* name;
    MenuTypes key;
    Pictures& (*emojis)();
};

Pictures& CompletedEmojis() {
    return static_cast<CompletedMenuManager&>(*UIManager::Menus().At(MenuTypes::Completed)).CompletedEmojiImages;
}
Pictures& FailedEmojis() {
    return static_cast<FailedMenuManager&>(*UIManager::Menus().At(MenuTypes::Failed)).FailedEmojiImages;
}

const EndScreen EndScreens[] = {
    {"CompletedScreen", MenuTypes::Completed, &CompletedEmojis},
    {"FailedScreen", MenuTypes::Failed, &FailedEmojis},
};

class LevelScreensTest : public LevelScreens::Fixture {
protected:
    std::string TextOf(const std::string& path) const { return At(path).GetComponent<Text>()->GetText(); }

    // One showing up to its emoji: the name of the picture shown, or "" for none.
    std::string ShowOnce(const EndScreen& screen) {
        if (UIManager::Menus().At(screen.key)->IsMenuVisible) UIManager::HideMenu(screen.key);
        UIManager::ShowMenu(screen.key);
        StartClock();
        StepTo(0.5f);
        if (!Shown("Emoji")) return "";
        return ImageAt("Emoji").GetSprite()->Name();
    }
};

// Each screen takes its key once, starts hidden and fills its fixed labels
// from the sentences; a second one in the scene leaves the first in place.
TEST_F(LevelScreensTest, EachScreenRegistersOnceHiddenWithItsLabelsFilled) {
    struct Label {
        const char* path;
        const char* text;
    };
    struct Case {
        const char* name;
        MenuTypes key;
        std::vector<const char*> children;
        std::vector<Label> labels;
    };
    const Case cases[] = {
        {"CompletedScreen",
         MenuTypes::Completed,
         {"Fade", "Bonus_Light", "Progress_Background", "Progress", "TitleRibbon", "Btn_Bonus", "Emoji",
          "Btn_Continue"},
         {{"TitleRibbon/Text", "Completed!"}, {"Btn_Continue/Text", "Continue"}, {"Btn_Bonus/Label", "Bonus"}}},
        {"FailedScreen",
         MenuTypes::Failed,
         {"Fade", "TitleRibbon", "Emoji", "Btn_Retry"},
         {{"TitleRibbon/Text", "Time's Up!"}, {"Btn_Retry/Text", "Retry"}}},
        {"UnlockedScreen",
         MenuTypes::Unlocked,
         {"Fade", "TitleBackground", "Glow", "Image", "Text_Description", "Btn_Continue"},
         {{"TitleBackground/Text", "New Power-Up!"}, {"Btn_Continue/Text", "Continue"}}},
        {"SettingsScreen",
         MenuTypes::Settings,
         {"Fade", "PopUp"},
         {{"PopUp/Text_Title", "Settings"}, {"PopUp/Btn_Restore/Text", "Restore Purchases"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Boot(OptionsFor(1080, 1920));
        SceneObject& first = Place(c.name);
        MenuManagerBase& screen = *UIManager::Menus().At(c.key);
        EXPECT_EQ(&screen.GetSceneObject(), &first);
        EXPECT_FALSE(screen.IsMenuVisible);
        for (const char* child : c.children) EXPECT_FALSE(Shown(child)) << child;
        for (const Label& label : c.labels) EXPECT_EQ(TextOf(label.path), label.text) << label.path;

        Instantiate(c.name, &Headless::FindByPath("Canvas"));
        EXPECT_EQ(UIManager::Menus().At(c.key).Get(), &screen);
        EXPECT_EQ(UIManager::Menus().Count(), 1u);
    }
}

TEST_F(LevelScreensTest, TheEmojiIsDrawnFromEveryPictureOfItsListWithEqualOdds) {
    for (const EndScreen& screen : EndScreens) {
        SCOPED_TRACE(screen.name);
        Boot(OptionsFor(1080, 1920));
        Place(screen.name);
        SoundOn();
        const Pictures three = screen.emojis();
        ASSERT_EQ(three.size(), 3u);

        // The last picture can be drawn: a draw at the top of the range shows it.
        Random::ScriptInts({99});
        EXPECT_EQ(ShowOnce(screen), three[2]->Name());
        Random::ScriptInts({0});
        EXPECT_EQ(ShowOnce(screen), three[0]->Name());

        std::map<std::string, int> seen;
        const int showings = 300;
        for (int i = 0; i < showings; ++i) ++seen[ShowOnce(screen)];
        ASSERT_EQ(seen.size(), 3u);
        for (const auto& picture : three) {
            EXPECT_GT(seen[picture->Name()], showings / 3 - 40) << picture->Name();
            EXPECT_LT(seen[picture->Name()], showings / 3 + 40) << picture->Name();
        }

        screen.emojis() = {three[1]};
        for (int i = 0; i < 5; ++i) EXPECT_EQ(ShowOnce(screen), three[1]->Name());

        // An empty list shows no emoji, and the rest of the screen goes on.
        screen.emojis().clear();
        EXPECT_EQ(ShowOnce(screen), "");
        StepTo(4.0f);
        EXPECT_FALSE(Shown("Emoji"));
        EXPECT_TRUE(Shown(screen.key == MenuTypes::Completed ? "Btn_Continue" : "Btn_Retry"));
        EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
    }
}

// Every tween and delayed call a screen starts is bound to it: a scene
// change in the middle of a timeline leaves nothing of it running.
TEST_F(LevelScreensTest, NothingOfAScreenRunsAfterTheSceneChanges) {
    struct Case {
        const char* name;
        MenuTypes key;
        float changeAt;
        bool bonus;
    };
    const Case cases[] = {
        {"CompletedScreen", MenuTypes::Completed, 0.25f, false}, // before the bonus step
        {"CompletedScreen", MenuTypes::Completed, 1.0f, false}, // before the progress step and the continue button
        {"CompletedScreen", MenuTypes::Completed, 1.625f, true}, // the texts' fades pending, the bonus pulsing
        {"FailedScreen", MenuTypes::Failed, 0.25f, false},
        {"FailedScreen", MenuTypes::Failed, 1.5f, false}, // the emoji pulsing
        {"UnlockedScreen", MenuTypes::Unlocked, 0.375f, false}, // the description and the continue button pending
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " left at " + std::to_string(c.changeAt) + " s");
        Boot(OptionsFor(1080, 1920));
        Place(c.name);
        SoundOn();
        Quorvane::AdManager::SetRewardedVideoAvailableForTests(c.bonus);
        Headless::Step();
        UIManager::ShowMenu(c.key);
        StartClock();
        StepTo(c.changeAt);
        ASSERT_GT(Tweens::ActiveCount(), 0u);

        UIManager::ResetForTests(); // as the level change clears the registry
        SceneManager::LoadScene("UiTest");
        Headless::Step();
        EXPECT_EQ(Tweens::ActiveCount(), 0u);
        audio->Clear();
        Headless::StepSeconds(6.0f);
        EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
        EXPECT_TRUE(audio->Calls().empty()) << "no sound of the screen plays afterwards";
    }
}

} // namespace
