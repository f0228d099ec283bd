#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Core/Event.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Sprite.h"
#include "Scripts/Common/UI/MenuManagerBase.h"

class MessageBoxButtonClickedEventArgs {
public:
    MessageBoxButtonClickedEventArgs(int messageId, int buttonIndex)
        : MyMessageId(messageId), MyButtonIndex(buttonIndex) {}
    int MessageId() const { return MyMessageId; }
    int ButtonIndex() const { return MyButtonIndex; }

private:
    int MyMessageId;
    int MyButtonIndex;
};

// The game's one modal question: a title, a description, up to three buttons
// and an optional picture. All its state is static, so any code can ask with
// ShowMessageBox; the answer comes through ButtonClicked, tagged with the
// question's MessageId. The statics outlive the box's scene, but the
// references to a removed box read as none.
class MessageBox : public MenuManagerBase {
    PLATFORM_COMPONENT(MessageBox, MenuManagerBase)
public:
    using MessageBoxButtonClickedEventHandler = Platform::Event<MessageBoxButtonClickedEventArgs>::Callback;

    // The live box, once it has had its first frame.
    static Platform::Ref<MessageBox> Instance() { return PInstance; }
    static inline int MessageId = 0;
    static inline Platform::Event<MessageBoxButtonClickedEventArgs> ButtonClicked;

    // Lays the box out for the number of labels (one, two, or else three
    // buttons), fills it and shows it. Labels beyond the third are ignored;
    // with none the buttons keep their labels. Without a live box nothing happens.
    static void ShowMessageBox(const std::string& title, const std::string& description, int messageId,
                               std::shared_ptr<Platform::Sprite> picture, const std::vector<std::string>& labels);
    static void ShowMessageBox(const std::string& title, const std::string& description, int messageId,
                               const std::vector<std::string>& labels = {});

    void Button0Tapped() { ButtonTapped(0); }
    void Button1Tapped() { ButtonTapped(1); }
    void Button2Tapped() { ButtonTapped(2); }
    // Closes the box without an answer.
    void CloseTapped();

    void OnCreate() override;
    void OnFirstFrame() override;

    static void ResetForTests();

private:
    void ButtonTapped(int index);

    static inline Platform::Ref<MessageBox> PInstance;
    static inline std::array<Platform::Ref<Platform::SceneObject>, 3> MyButtons;
    static inline float MyDefaultButtonWidth = 0.0f;
    static inline float MyBackgroundWidth = 0.0f;
    static inline Platform::Ref<Platform::Image> MyBackgroundImage;
};
