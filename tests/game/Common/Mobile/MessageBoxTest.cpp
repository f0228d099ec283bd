/*
 * Loads a headless UI scene, opens message boxes through the static MessageBox calls and checks
 * the button layout, the events raised by an answer and what remains in the static state
 * afterwards. Objects are found by scene path, while Listen writes both events into one log, so a
 * test compares their order as well as their content. The question number and the menu list belong
 * to the process and not to the scene, which is why several tests hide, replace or destroy the box
 * and then read them again. A box has to live through its first frame before it can be shown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Headless/Headless.h"
#include "Platform/Headless/HeadlessInput.h"
#include "Platform/Headless/HeadlessUI.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Sprite.h"
#include "Scripts/Common/Mobile/MessageBox.h"
#include "Scripts/Common/UI/UIManager.h"
#include "game/Common/UI/UiTestScene.h"

using namespace Platform;
using Quorvane::MenuClosedEventArgs;
using Quorvane::MenuTypes;
using Quorvane::UIManager;
using UiTestScene::LabelAt;
using UiTestScene::RectAt;

namespace {

// Background is built from this string, so Box has to stay defined first: globals of one source
// file are initialised in the order they are written.
const std::string Box = "Canvas/SafeArea/MessageBox";
const std::string Background = Box + "/Background";

std::string Button(int i) { return Background + "/Button_" + std::to_string(i); }

class MessageBoxTest : public UiTestScene::Fixture {
protected:
    // Each entry records the state at the moment of the event, not after it: whether the box is
    // still the current menu on a click, and which id is still set on a close. That is how the
    // tests can tell that the id is reset only after both events. The callbacks capture the
    // fixture and must not run once it is gone.
    void Listen() {
        MessageBox::ButtonClicked.AddCallback([this](Object* sender, const MessageBoxButtonClickedEventArgs& e) {
            log.push_back("clicked " + std::to_string(e.ButtonIndex()) + " of " + std::to_string(e.MessageId()) +
                          (UIManager::CurrentMenu() == MenuTypes::MessageBox ? ", box current" : ""));
            EXPECT_EQ(sender, MessageBox::Instance().Get());
        });
        UIManager::MenuClosed.AddCallback([this](Object*, const MenuClosedEventArgs& e) {
            log.push_back("closed " + std::to_string(static_cast<int>(e.ClosedMenu())) + " while id " +
                          std::to_string(MessageBox::MessageId));
        });
    }

    bool Active(const std::string& path) { return Headless::FindByPath(path).ActiveInHierarchy(); }
    float X(int i) { return RectAt(Button(i)).LocalPosition().x; }
    float Width(int i) { return RectAt(Button(i)).GetRect().width; }

    std::vector<std::string> log;
};

TEST_F(MessageBoxTest, LayoutsForOneTwoAndThreeLabels) {
    struct Case {
        int screenWidth;
        float backgroundWidth;
        std::vector<std::string> labels;
        std::vector<bool> shown;
        std::vector<float> x; // of the shown buttons
        float widthFactor; // of the default width
    };
    // Three buttons sit a quarter of the screen width apart, in whole numbers: 1080 / 4 = 270, and
    // 1081 / 4 is also 270, not 270.25. Two buttons use the background instead: 600 / 4 = 150 to
    // either side of the centre. One or two labels widen the buttons by 1.25; an empty list or a
    // fourth label gives the plain three-button layout.
    const Case cases[] = {
        {1080, 900, {"A", "B", "C"}, {true, true, true}, {-270, 0, 270}, 1.0f},
        {1081, 900, {"A", "B", "C"}, {true, true, true}, {-270, 0, 270}, 1.0f},
        {1080, 600, {"Yes", "No"}, {true, true, false}, {-150, 150}, 1.25f},
        {1080, 900, {"Ok"}, {true, false, false}, {0}, 1.25f},
        {1080, 900, {}, {true, true, true}, {-270, 0, 270}, 1.0f},
        {1080, 900, {"A", "B", "C", "D"}, {true, true, true}, {-270, 0, 270}, 1.0f},
    };
    for (const Case& c : cases) {
        Headless::Options options;
        options.screenWidth = c.screenWidth;
        Boot(options);
        SceneManager::LoadScene("UiTest");
        RectAt(Background).SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, c.backgroundWidth);
        Headless::Step();
        // Width and height are read before the box is shown, because showing it changes the
        // widths. The scene is loaded anew for each case, so a factor of 1.25 from one case does
        // not carry into the next.
        const float defaultWidth = Width(0);
        const float y = RectAt(Button(1)).LocalPosition().y;
        // A marker text: with an empty label list the button must still read "old 0", which shows
        // that its label was not touched.
        LabelAt(Button(0) + "/Text").SetText("old 0");

        MessageBox::ShowMessageBox("Title", "Text", 7, c.labels);
        const std::string where = std::to_string(c.screenWidth) + " px, " + std::to_string(c.labels.size()) + " labels";
        // Counts only the visible buttons, because x has no entry for a hidden one. For "Yes" and
        // "No" it steps through -150 and 150, and button 2 is skipped before x is read.
        std::size_t shown = 0;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Active(Button(i)), c.shown[static_cast<std::size_t>(i)]) << where << ", button " << i;
            if (!c.shown[static_cast<std::size_t>(i)]) continue;
            EXPECT_FLOAT_EQ(X(i), c.x[shown++]) << where << ", button " << i;
            EXPECT_FLOAT_EQ(RectAt(Button(i)).LocalPosition().y, y) << where;
            EXPECT_FLOAT_EQ(Width(i), defaultWidth * c.widthFactor) << where;
        }
        EXPECT_EQ(LabelAt(Button(0) + "/Text").GetText(), c.labels.empty() ? "old 0" : c.labels[0]) << where;
        if (c.labels.size() == 4) {
            EXPECT_EQ(LabelAt(Button(2) + "/Text").GetText(), "C") << "the fourth label goes nowhere";
        }
        EXPECT_EQ(MessageBox::MessageId, 7);
        EXPECT_EQ(UIManager::CurrentMenu(), MenuTypes::MessageBox);
    }
}

// Code that handles either event can still read MessageId, here -99; it becomes 0 only after
// MenuClosed has been raised. The click also comes while the box is still the current menu.
TEST_F(MessageBoxTest, AnAnswerRaisesButtonClickedThenMenuClosedThenResetsTheId) {
    LoadUiTest();
    Listen();
    SoundOn();
    MessageBox::ShowMessageBox("Restart", "Play this level again?", -99, {"Yes", "No"});
    Headless::Step();
    EXPECT_TRUE(Active(Background));
    EXPECT_EQ(LabelAt(Background + "/Text_Title").GetText(), "Restart");
    EXPECT_EQ(LabelAt(Background + "/Text_Description").GetText(), "Play this level again?");

    Headless::TapControl(Button(1));
    EXPECT_EQ(log, (std::vector<std::string>{"clicked 1 of -99, box current", "closed 9 while id -99"}));
    EXPECT_EQ(MessageBox::MessageId, 0);
    EXPECT_FALSE(Active(Background));
    EXPECT_EQ(UIManager::CurrentMenu(), MenuTypes::None);
    EXPECT_EQ(TapSounds(), 1u);
}

// The close button raises MenuClosed without ButtonClicked, so a caller that waits only for an
// answer hears nothing. The id is still reset to 0, as after an answer.
TEST_F(MessageBoxTest, CloseAnswersNothing) {
    LoadUiTest();
    Listen();
    SoundOn();
    MessageBox::ShowMessageBox("Restart", "?", -99, {"Yes", "No"});
    Headless::TapControl(Background + "/Btn_Close");
    EXPECT_EQ(log, (std::vector<std::string>{"closed 9 while id -99"}));
    EXPECT_EQ(MessageBox::MessageId, 0);
    EXPECT_EQ(TapSounds(), 1u);
}

// HideMenu raises MenuClosed but leaves the id at -9999, unlike the box's own buttons. A MessageId
// other than 0 is therefore no proof that a box is open.
TEST_F(MessageBoxTest, ABoxHiddenFromOutsideKeepsItsQuestionNumber) {
    LoadUiTest();
    Listen();
    MessageBox::ShowMessageBox("No Connection", "?", -9999, {"Ok"});
    UIManager::HideMenu(MenuTypes::MessageBox);
    EXPECT_EQ(log, (std::vector<std::string>{"closed 9 while id -9999"}));
    EXPECT_EQ(MessageBox::MessageId, -9999);
    EXPECT_FALSE(Active(Background));
}

// Screen positions worked out from the scene's layout, not read back from it:
// a 540 x 960 screen halves the 1080 x 1920 canvas, and on it the three-button
// layout puts button 0 at W / 4 = 135 canvas units left of the box's centre.
TEST_F(MessageBoxTest, ATapByScreenPositionReachesTheControlDrawnThere) {
    Headless::Options options;
    options.screenWidth = 540;
    options.screenHeight = 960;
    Boot(options);
    LoadUiTest();
    Listen();
    SoundOn();
    MessageBox::ShowMessageBox("Pick", "?", 3, {"A", "B", "C"});

    // On the halved canvas this is (200, 720), level with button 0 but 205 units left of its
    // centre at 405.
    Headless::Tap({100, 360}); // on the box's background, beside button 0
    Headless::Tap({20, 20}); // on the dimmed cover around the box
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(TapSounds(), 1u) << "the cover's empty tap";
    EXPECT_TRUE(Active(Background));

    Headless::Tap({202.5f, 360}); // (540 - 135) / 2 across, (610 + 110) / 2 up
    EXPECT_EQ(log, (std::vector<std::string>{"clicked 0 of 3, box current", "closed 9 while id 3"}));
}

// The callback opens the new box while the first tap is still being handled. The rest of that tap
// then hides the box and resets the id, so the title reads "Again" but the id is 0, not 5. A
// follow-up question has to wait until the tap is done.
TEST_F(MessageBoxTest, AQuestionAskedFromTheAnswerIsHiddenByTheSameTap) {
    LoadUiTest();
    MessageBox::ButtonClicked.AddCallback(
        [](Object*, const MessageBoxButtonClickedEventArgs&) { MessageBox::ShowMessageBox("Again", "?", 5, {"Ok"}); });
    MessageBox::ShowMessageBox("First", "?", 4, {"Ok"});
    Headless::TapControl(Button(0));
    EXPECT_EQ(LabelAt(Background + "/Text_Title").GetText(), "Again");
    EXPECT_FALSE(Active(Background));
    EXPECT_EQ(MessageBox::MessageId, 0);
    EXPECT_TRUE(UIManager::VisibleMenus().empty());
}

// Showing a box over an open one must undo what the first left behind: the picture goes when the
// new call passes none, and button 1 returns for the second label. The menu is listed once, not
// twice. Zero is accepted as a question number although it is also the value after a reset.
TEST_F(MessageBoxTest, ASecondQuestionReplacesTheOpenOne) {
    LoadUiTest();
    auto picture = Sprite::Create(Texture2D::Create(4, 4), Rect(0, 0, 4, 4), Vector2{0.5f, 0.5f});
    MessageBox::ShowMessageBox("No Connection", "Check it", -9999, picture, {"Ok"});
    EXPECT_TRUE(Active(Background + "/BackImage"));
    EXPECT_EQ(Headless::FindByPath(Background + "/BackImage").GetComponent<Image>()->GetSprite(), picture);
    EXPECT_FALSE(Active(Button(1)));

    MessageBox::ShowMessageBox("Purchase", "Buy?", 0, {"Yes", "No"});
    EXPECT_FALSE(Active(Background + "/BackImage"));
    EXPECT_TRUE(Active(Button(1)));
    EXPECT_EQ(LabelAt(Button(1) + "/Text").GetText(), "No");
    EXPECT_EQ(LabelAt(Background + "/Text_Title").GetText(), "Purchase");
    EXPECT_EQ(MessageBox::MessageId, 0);
    EXPECT_EQ(UIManager::VisibleMenus(), (std::vector<MenuTypes>{MenuTypes::MessageBox}));
}

TEST_F(MessageBoxTest, NoLiveBoxMeansNoQuestion) {
    SceneManager::LoadScene("UiTest");
    // Planted so that a call without effect can be told from one that stores its own id or resets
    // it to 0.
    MessageBox::MessageId = 3;
    MessageBox::ShowMessageBox("Early", "?", 8, {"Ok"}); // before the box's first frame
    EXPECT_EQ(MessageBox::MessageId, 3);
    EXPECT_EQ(UIManager::CurrentMenu(), MenuTypes::None);

    Headless::Step();
    ASSERT_TRUE(MessageBox::Instance());
    // The scene goes; the process-wide state stays, its references read none.
    UIManager::HideAllMenus(false);
    UIManager::Menus().Clear();
    Destroy(Headless::FindByPath("Canvas"));
    Headless::Step();
    // The reference tests false once its object is destroyed, yet WasSet still tells it from one
    // that was never filled.
    EXPECT_FALSE(MessageBox::Instance());
    EXPECT_TRUE(MessageBox::Instance().WasSet());
    MessageBox::ShowMessageBox("Late", "?", 9, {"Ok"});
    EXPECT_EQ(MessageBox::MessageId, 3);
    EXPECT_TRUE(UIManager::VisibleMenus().empty());

    // The next scene's box takes over at its first frame.
    LoadUiTest();
    MessageBox::ShowMessageBox("Next", "?", 10, {"Ok"});
    EXPECT_EQ(MessageBox::MessageId, 10);
    EXPECT_EQ(LabelAt(Background + "/Text_Title").GetText(), "Next");
}

} // namespace
