#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Scene/Ref.h"
#include "Platform/UI/Sprite.h"
#include "Platform/UI/Text.h"
#include "Scripts/Common/UI/MenuManagerBase.h"

// The screen of a level whose time ran out: the title ribbon drops in, the
// scene's sounds play, then a random emoji and the retry button show.
class FailedMenuManager : public MenuManagerBase {
    PLATFORM_COMPONENT(FailedMenuManager, MenuManagerBase)
public:
    // Played in this order at showing.
    std::vector<std::string> PlaySounds;
    std::vector<std::shared_ptr<Platform::Sprite>> FailedEmojiImages;
    Platform::Ref<Platform::Text> FailedText;
    Platform::Ref<Platform::Text> RetryText;

    void OnCreate() override;
    void ShowMenu() override;
    void TranslateText() override;
    void RetryTapped();

private:
    void ShowRetryAndEmoji();
};
