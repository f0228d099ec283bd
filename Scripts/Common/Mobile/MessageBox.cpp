/*
 * Lays out, fills and shows a single shared question box and reports which button was tapped.
 * OnFirstFrame caches the buttons, the picture and the designed widths in statics, and
 * ShowMessageBox does nothing until a box has got that far. Each question starts from the
 * three-button layout and is then narrowed to its label count, so nothing of the previous layout
 * remains. A tap raises ButtonClicked, hides the menu and clears MessageId, while closing skips
 * the event.
 */
#include "Scripts/Common/Mobile/MessageBox.h"

#include <algorithm>

#include "Platform/Core/Errors.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Services/Screen.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Scripts/Common/UI/UIManager.h"

using Platform::RectTransform;
using Platform::SceneObject;
using Quorvane::MenuTypes;
using Quorvane::UIManager;

PLATFORM_REGISTER_COMPONENT(MessageBox) {
    type.Method("Button0Tapped", &MessageBox::Button0Tapped);
    type.Method("Button1Tapped", &MessageBox::Button1Tapped);
    type.Method("Button2Tapped", &MessageBox::Button2Tapped);
    type.Method("CloseTapped", &MessageBox::CloseTapped);
}

namespace {

RectTransform& RectOf(SceneObject& object) {
    auto* rt = dynamic_cast<RectTransform*>(&object.GetTransform());
    if (!rt) throw Platform::MissingReferenceError(object.Path() + " has no RectTransform");
    return *rt;
}

Platform::Text& LabelAt(SceneObject& root, const std::string& path) {
    SceneObject& object = root.FindChildOrThrow(path);
    auto* label = object.GetComponent<Platform::Text>();
    if (!label) throw Platform::MissingReferenceError(object.Path() + " has no text label");
    return *label;
}

// Changes only the horizontal place and the width; y and z keep their current values.
void PlaceButton(SceneObject& button, float x, float width) {
    RectTransform& rt = RectOf(button);
    Platform::Vector3 p = rt.LocalPosition();
    rt.SetLocalPosition(Platform::Vector3(x, p.y, p.z));
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, width);
}

} // namespace

void MessageBox::OnCreate() {
    RegisterMenu(MenuTypes::MessageBox);
    MenuManagerBase::OnCreate();
}

void MessageBox::OnFirstFrame() {
    PInstance = Platform::Ref<MessageBox>(this);
    SceneObject& self = GetSceneObject();
    for (std::size_t i = 0; i < MyButtons.size(); ++i)
        MyButtons[i] = Platform::Ref<SceneObject>(&self.FindChildOrThrow("Background/Button_" + std::to_string(i)));
    // Measured before ShowMessageBox resizes a button; read later, the width could already be the
    // 1.25-fold one and would grow from question to question.
    MyDefaultButtonWidth = RectOf(*MyButtons[0]).GetRect().width;
    MyBackgroundWidth = RectOf(self.FindChildOrThrow("Background")).GetRect().width;
    MyBackgroundImage =
        Platform::Ref<Platform::Image>(self.FindChildOrThrow("Background/BackImage").GetComponent<Platform::Image>());
}

void MessageBox::ShowMessageBox(const std::string& title, const std::string& description, int messageId,
                                const std::vector<std::string>& labels) {
    ShowMessageBox(title, description, messageId, nullptr, labels);
}

void MessageBox::ShowMessageBox(const std::string& title, const std::string& description, int messageId,
                                std::shared_ptr<Platform::Sprite> picture, const std::vector<std::string>& labels) {
    MessageBox* box = PInstance.Get();
    if (!box) return;
    MessageId = messageId;

    SceneObject& b0 = *MyButtons[0];
    SceneObject& b1 = *MyButtons[1];
    SceneObject& b2 = *MyButtons[2];
    // Integer division drops the remainder: a screen 1334 wide puts the outer buttons at -333 and
    // 333.
    const int quarter = Platform::Screen::Width() / 4;
    PlaceButton(b0, static_cast<float>(-quarter), MyDefaultButtonWidth);
    PlaceButton(b1, 0.0f, MyDefaultButtonWidth);
    PlaceButton(b2, static_cast<float>(quarter), MyDefaultButtonWidth);
    b0.SetActive(true);
    b1.SetActive(true);
    b2.SetActive(true);
    const float wide = 1.25f * MyDefaultButtonWidth;
    // Two wider buttons stand a quarter of the background's width either side of zero: with a
    // default width of 200 and a background of 800 that is -200 and 200, each button 250 wide.
    if (labels.size() == 2) {
        PlaceButton(b0, -0.25f * MyBackgroundWidth, wide);
        PlaceButton(b1, 0.25f * MyBackgroundWidth, wide);
        b2.SetActive(false);
    } else if (labels.size() == 1) {
        // The middle button was just placed at x = 0, so copying its position centres the first
        // button, which is the one that receives labels[0].
        RectTransform& rt0 = RectOf(b0);
        rt0.SetLocalPosition(RectOf(b1).LocalPosition());
        rt0.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, wide);
        b1.SetActive(false);
        b2.SetActive(false);
    }

    SceneObject& self = box->GetSceneObject();
    LabelAt(self, "Background/Text_Title").SetText(title);
    LabelAt(self, "Background/Text_Description").SetText(description);
    // The box has three buttons: further labels have nowhere to go.
    const std::size_t shown = std::min(labels.size(), MyButtons.size());
    for (std::size_t i = 0; i < shown; ++i) LabelAt(*MyButtons[i], "Text").SetText(labels[i]);

    Platform::Image& image = *MyBackgroundImage;
    if (picture) {
        image.GetSceneObject().SetActive(true);
        image.SetSprite(std::move(picture));
    } else {
        // Switched off explicitly, since the picture of an earlier question would otherwise stay
        // visible.
        image.GetSceneObject().SetActive(false);
    }
    UIManager::ShowMenu(MenuTypes::MessageBox);
}

void MessageBox::ButtonTapped(int index) {
    PlayButtonTapSound();
    // The event is raised before MessageId goes back to 0, so the arguments carry the id of the
    // question being answered.
    if (ButtonClicked.HasHandlers())
        ButtonClicked.Raise(PInstance.Get(), MessageBoxButtonClickedEventArgs(MessageId, index));
    UIManager::HideMenu(MenuTypes::MessageBox);
    MessageId = 0;
}

void MessageBox::CloseTapped() {
    PlayButtonTapSound();
    // No event is raised here, so code waiting on ButtonClicked hears nothing about a closed box.
    UIManager::HideMenu(MenuTypes::MessageBox);
    MessageId = 0;
}

void MessageBox::ResetForTests() {
    PInstance.Reset();
    MessageId = 0;
    ButtonClicked.Clear();
    for (auto& button : MyButtons) button.Reset();
    MyDefaultButtonWidth = 0.0f;
    MyBackgroundWidth = 0.0f;
    MyBackgroundImage.Reset();
}
