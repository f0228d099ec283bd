/*
 * Puts the shipped screen templates on a bare canvas and checks what a level scene relies on: that
 * HUD and message box work, that texts fit their labels in each language, and that the settings
 * controls stay in the upper half. The tests share no state of their own; each builds its canvas,
 * instantiates templates under it and steps a frame before it looks up menus or measures. The
 * language test also boots the scene again on each pass, so menus and buttons registered for one
 * language are gone before the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Core/Utf.h"
#include "Platform/Headless/Headless.h"
#include "Platform/Headless/HeadlessUI.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Services/DeviceLanguage.h"
#include "Platform/Services/Resources.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasScaler.h"
#include "Platform/UI/PointerClickTrigger.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"
#include "Scripts/Common/LanguageManager.h"
#include "Scripts/Common/Mobile/MessageBox.h"
#include "Scripts/Common/UI/CompletedMenuManager.h"
#include "Scripts/Common/UI/HUDManager.h"
#include "Scripts/Common/UI/UIManager.h"
#include "Scripts/Common/UI/UnlockablePowerUpButton.h"
#include "Scripts/Common/UI/UnlockedMenuManager.h"
#include "Scripts/Other/LightWeightJsonParser/LWJson.h"
#include "Scripts/Other/LightWeightJsonParser/LWJsonObject.h"
#include "game/Common/UI/UiTestScene.h"

using namespace Platform;
using Quorvane::MenuTypes;
using Quorvane::UIManager;

namespace {

class ScreenTemplatesTest : public UiTestScene::Fixture {
protected:
    // The scene owns the canvas and the caller gets a reference to it. Each call makes another
    // one, so a test that loops has to boot the scene anew first.
    SceneObject& NewCanvas() {
        SceneObject& canvas = SceneObject::Create("Canvas", nullptr, true);
        canvas.AddComponent<CanvasScaler>();
        canvas.AddComponent<Canvas>();
        return canvas;
    }
};

// The templates whose labels are measured in each language. A new level screen is covered only
// once its name is added here.
const char* const LevelScreenTemplates[] = {"CompletedScreen",   "FailedScreen",  "UnlockedScreen",   "SettingsScreen",
                                            "ProcessingOverlay", "PowerUpButton", "LevelStartScreen", "PowerUpFrame"};

// The top-level names of the language resource are the languages themselves, so a language added
// there is tested without a change here. The parser works on UTF-16, hence the conversion in and
// back out. The resource has to exist, as the result is dereferenced unchecked.
std::vector<std::string> Languages() {
    auto root = LightWeightJsonParser::LWJson::Parse(Utf::ToUtf16(*Resources::LoadText("Languages")));
    std::vector<std::string> names;
    for (const auto& [name, sentences] : root->AsObject().ObjectData()) names.push_back(Utf::ToUtf8(name));
    return names;
}

// What a game scene gets from the shipped templates: a working HUD and box.
TEST_F(ScreenTemplatesTest, HudAndMessageBoxTemplatesWorkOnAnyCanvas) {
    SceneObject& canvas = SceneObject::Create("Canvas", nullptr, true);
    canvas.AddComponent<CanvasScaler>();
    canvas.AddComponent<Canvas>();
    Instantiate("HUD", &canvas);
    Instantiate("MessageBox", &canvas);
    Headless::Step();

    ASSERT_TRUE(UIManager::Menus().Contains(MenuTypes::HUD));
    EXPECT_EQ(UiTestScene::LabelAt("Canvas/HUD/Text_Level").GetText(), "Level : 1");
    // No button has the index -1, so a click that raised no event cannot pass for button 0.
    int answer = -1;
    MessageBox::ButtonClicked.AddCallback(
        [&](Object*, const MessageBoxButtonClickedEventArgs& e) { answer = e.ButtonIndex(); });
    MessageBox::ShowMessageBox("Restart", "?", -99, {"Yes", "No"});
    Headless::TapControl("Canvas/MessageBox/Background/Button_0");
    EXPECT_EQ(answer, 0);
    // Once answered, the box must not remain the current menu.
    EXPECT_EQ(UIManager::CurrentMenu(), MenuTypes::None);
}

// The labels do not wrap: every text the screens show stands on one line
// inside its label, in every language of the game.
TEST_F(ScreenTemplatesTest, EveryLabelOfTheLevelScreensHoldsItsTextInEveryLanguage) {
    const std::vector<std::string> languages = Languages();
    // Guards against a resource that parses to nothing or to one language, with which the loop
    // would pass while proving little.
    ASSERT_GT(languages.size(), 1u);
    for (const std::string& language : languages) {
        SCOPED_TRACE(language);
        Boot({});
        // The order counts: the language is set first, then the sentences are emptied and loaded
        // again, and only then are the templates made, so that their labels pick up this language.
        DeviceLanguage::SetForTests(language);
        Quorvane::LanguageManager::Instance().Sentences().Clear();
        Quorvane::LanguageManager::Instance().Init();
        const auto& sentences = Quorvane::LanguageManager::Instance().Sentences();
        SceneObject& canvas = NewCanvas();
        for (const char* name : LevelScreenTemplates) Instantiate(name, &canvas).SetActive(true);
        Headless::Step();

        // The longest texts the level puts in.
        auto& completed = static_cast<CompletedMenuManager&>(*UIManager::Menus().At(MenuTypes::Completed));
        completed.TopText->SetText(sentences.At("Level") + " : 1000");
        auto& unlocked = static_cast<UnlockedMenuManager&>(*UIManager::Menus().At(MenuTypes::Unlocked));
        UnlockablePowerUpButton& button = *UnlockablePowerUpButton::Buttons().at(0);
        // Four digits give the button's level text a wide case, and it is rebuilt here so that the
        // general pass over the labels measures it.
        button.LevelNo = 1000;
        button.UpdateButtonUI();
        // Texts that take turns in one label, so they cannot be measured together; each is set and
        // checked on its own further down.
        const std::vector<std::pair<Text*, std::string>> filled = {
            {completed.BottomText.Get(), sentences.At("GoodJob")},
            {completed.BottomText.Get(), sentences.At("KeepItUp")},
            {unlocked.DescriptionText.Get(), sentences.At("PowerUp_Time_Description")},
            {unlocked.DescriptionText.Get(), sentences.At("PowerUp_Jump_Description")},
            {canvas.FindChildOrThrow("Level #$#/Btn_Get/Text").GetComponent<Text>(), sentences.At("Free")},
            {canvas.FindChildOrThrow("Level #$#/Btn_Get/Text").GetComponent<Text>(), "99999"},
            {canvas.FindChildOrThrow("Level #$#/Msg_NotAvailable/Text").GetComponent<Text>(),
             sentences.At("NotAvailable")},
            {canvas.FindChildOrThrow("Level #$#/Text_Top").GetComponent<Text>(), "Level 999"},
        };
        // Compares the space the text asks for with the label's rectangle. These are expectations
        // and not assertions, so one run lists all labels that are too small, each with its path
        // and text.
        auto fits = [](const Text& label) {
            const Rect box = label.GetRectTransform().GetRect();
            EXPECT_LE(label.PreferredWidth(), box.width) << label.GetSceneObject().Path() << ": " << label.GetText();
            EXPECT_LE(label.PreferredHeight(), box.height) << label.GetSceneObject().Path() << ": " << label.GetText();
        };
        // The labels are measured with their present texts first, inactive ones included, because
        // the loop after this overwrites some of them.
        for (Text* label : canvas.GetComponentsInChildren<Text>(true)) fits(*label);
        for (const auto& [label, text] : filled) {
            label->SetText(text);
            fits(*label);
        }
    }
}

// The settings screen is shown over the level-start screen, and the click that
// closes it is still a touch in that frame: its controls keep to the upper half
// of the screen, away from where a touch starts play.
TEST_F(ScreenTemplatesTest, TheSettingsControlsKeepToTheUpperHalfOfTheScreen) {
    SceneObject& canvas = NewCanvas();
    SceneObject& screen = Instantiate("SettingsScreen", &canvas);
    Headless::Step();
    UIManager::ShowMenu(MenuTypes::Settings);
    std::vector<SceneObject*> controls;
    for (auto* c : screen.GetComponentsInChildren<Button>(true)) controls.push_back(&c->GetSceneObject());
    for (auto* c : screen.GetComponentsInChildren<Slider>(true)) controls.push_back(&c->GetSceneObject());
    for (auto* c : screen.GetComponentsInChildren<PointerClickTrigger>(true)) controls.push_back(&c->GetSceneObject());
    // An exact count, so a control that is missing or newly added fails here instead of slipping
    // past the position check.
    ASSERT_EQ(controls.size(), 7u) << "close, restore, three sliders, two toggle pictures";
    for (SceneObject* control : controls) {
        Vector3 corners[4];
        dynamic_cast<RectTransform&>(control->GetTransform()).GetWorldCorners(corners);
        // Corner 0 is the bottom left one. On a screen 1920 high its y must be at least 960, and
        // then the whole control lies in the upper half.
        EXPECT_GE(corners[0].y, 1920.0f / 2) << control->Path();
    }
}

} // namespace
