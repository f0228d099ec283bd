#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Core/Event.h"
#include "Platform/Core/OrderedMap.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Template.h"
#include "Platform/UI/Sprite.h"
#include "Scripts/Common/UI/MenuClosedEventArgs.h"
#include "Scripts/Common/UI/MenuManagerBase.h"
#include "Scripts/Common/UI/PowerUpIconAnimations.h"
#include "Scripts/Common/UI/PoweredUpEventArgs.h"

namespace Quorvane {
class RewardedVideoRewardedEventArgs;
}

// The level-start screen's base: its settings button and a row of power-up
// frames. Each frame sells the next level of one power-up (stored under the
// frame's key) for coins, or for a rewarded video when the coins fall short.
// Nothing in the game adds a frame yet; the row still follows the shop's
// closing, as the coins may have changed. The derived screen registers and
// calls InitStart and ProcessDestroy from its first frame and its removal.
class LevelStartMenuManagerBase : public MenuManagerBase {
    PLATFORM_ABSTRACT_COMPONENT(LevelStartMenuManagerBase, MenuManagerBase)
public:
    using PoweredUpEventHandler = Platform::Event<PoweredUpEventArgs>::Callback;
    using FrameMap = Platform::OrderedMap<std::string, Platform::Ref<Platform::SceneObject>>;

    LevelStartMenuManagerBase() = default;
    // The editor fields only: a copy has no frames, handlers or subscriptions.
    LevelStartMenuManagerBase(const LevelStartMenuManagerBase& other);

    // Raised, with the screen as sender, after a frame's level went up.
    Platform::Event<PoweredUpEventArgs> PoweredUp;

    // While frames exist, a touch over a UI element does not start play.
    bool CheckPointerOverObject = true;
    Platform::Template PowerUpFrame;
    // Given to the frames in turn.
    std::vector<std::shared_ptr<Platform::Sprite>> PowerUpFrameBackgrounds;
    // World y of the frame row and of LeftButton and RightButton.
    float PowerUpFramePositionY = 480.0f;
    std::string PowerUpCurrencySettingName = "Score";
    // The price at level 1; each further level adds PowerUpLevelMultiplierValue.
    std::int32_t PowerUpBaseValue = 100;
    std::int32_t PowerUpLevelMultiplierValue = 50;
    // Between neighbouring frame centres.
    float PowerUpFrameWidth = 300.0f;
    Platform::Ref<Platform::SceneObject> LeftButton;
    Platform::Ref<Platform::SceneObject> RightButton;

    // By key, in the order they were added; frames are never removed.
    const FrameMap& PowerUpFrames() const { return PPowerUpFrames; }

    // Makes a frame from PowerUpFrame under the screen and lays the row out.
    // `name` is the frame's key, its level's setting and its video's location;
    // "#$#" in `titleTemplate` shows the level; `backgroundNo` -1 takes the
    // backgrounds in turn. Bad arguments are refused before anything is made:
    // OutOfRangeError for no background or a number below -1,
    // DuplicateKeyError for a key already used.
    void AddPowerUpFrame(const std::string& name, std::shared_ptr<Platform::Sprite> icon,
                         const std::string& description, const std::string& titleTemplate = "Level #$#",
                         PowerUpIconAnimations animation = PowerUpIconAnimations::None, std::int32_t backgroundNo = -1);
    // Every frame's state, then the row centred on the screen's x at PowerUpFramePositionY.
    void UpdatePowerUpFrameStateAndLayout();
    // The frame's title, and its price, free or unavailable state.
    void UpdatePowerLevelFrameState(const std::string& power);
    // The click of a frame's "Btn_Get".
    void ProcessPowerLevelButton(const std::string& power);
    // After a level went up: the HUD's coins, the row, a pop of the title, a sound.
    void AnimatePowerUp(const std::string& power);
    // Bound to the screen's settings button.
    void SettingsTapped();

    void Instance_RewardedVideoRewarded(Platform::Object* sender, const Quorvane::RewardedVideoRewardedEventArgs& e);
    void UIManager_MenuClosed(Platform::Object* sender, const Quorvane::MenuClosedEventArgs& e);

protected:
    void InitStart();
    void ProcessDestroy();

    // A frame was shown unavailable for want of a video while ads are on; the
    // derived screen lays the row out again once a video is there.
    bool MyShouldUpdateUIForRewardedVideo = false;

private:
    enum class FrameState { Price, Free, Unavailable };
    // What a frame shows, for its button to act on.
    struct FrameOffer {
        FrameState state = FrameState::Unavailable;
        std::int32_t price = 0;
    };

    std::int32_t PriceAt(std::int32_t level) const;
    std::int32_t StoredCoins() const;
    // The stored level one higher, saved, then the feedback and the event.
    void RaiseLevel(const std::string& power, PowerUpMethods method);
    void StartIconAnimation(Platform::Transform& icon, PowerUpIconAnimations animation);

    FrameMap PPowerUpFrames;
    std::map<std::string, FrameOffer> MyOffers;
    bool MySubscribed = false;
};
