#include <gtest/gtest.h>

#include "Platform/Headless/Headless.h"
#include "Platform/Headless/HeadlessUI.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasScaler.h"
#include "Scripts/Common/Mobile/MessageBox.h"
#include "Scripts/Common/UI/HUDManager.h"
#include "Scripts/Common/UI/UIManager.h"
#include "game/Common/UI/UiTestScene.h"

using namespace Platform;
using Quorvane::MenuTypes;
using Quorvane::UIManager;

namespace {

class ScreenTemplatesTest : public UiTestScene::Fixture {};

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
    int answer = -1;
    MessageBox::ButtonClicked.AddCallback(
        [&](Object*, const MessageBoxButtonClickedEventArgs& e) { answer = e.ButtonIndex(); });
    MessageBox::ShowMessageBox("Restart", "?", -99, {"Yes", "No"});
    Headless::TapControl("Canvas/MessageBox/Background/Button_0");
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(UIManager::CurrentMenu(), MenuTypes::None);
}

} // namespace
