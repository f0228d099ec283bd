/*
 * Builds the power-up frames of a level-start screen and turns coins or rewarded videos into
 * higher power-up levels. AddPowerUpFrame makes a frame and wires its button; each refresh works
 * out what the frame offers and stores it in MyOffers, which the button's handler reads on a tap.
 * Both ways of paying meet in RaiseLevel, which writes the level, refreshes the display and raises
 * PoweredUp. Levels and coins are kept in Settings and read anew at each refresh. A derived screen
 * calls InitStart to receive the video and menu events and ProcessDestroy to let go of them.
 */
#include "Scripts/Common/UI/LevelStartMenuManagerBase.h"

#include "Platform/Core/Errors.h"
#include "Platform/Core/NumberText.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Scripts/Common/AudioManager.h"
#include "Scripts/Common/Extensions.h"
#include "Scripts/Common/LanguageManager.h"
#include "Scripts/Common/Mobile/AdManager.h"
#include "Scripts/Common/Settings.h"
#include "Scripts/Common/UI/HUDManager.h"
#include "Scripts/Common/UI/UIManager.h"

using Platform::Ease;
using Platform::Ref;
using Platform::SceneObject;
using Platform::Vector3;
using Quorvane::AdManager;
using Quorvane::MenuTypes;
using Quorvane::Settings;
namespace Tweens = Platform::Tweens;

PLATFORM_REGISTER_ABSTRACT_COMPONENT(LevelStartMenuManagerBase) {
    type.Field("CheckPointerOverObject", &LevelStartMenuManagerBase::CheckPointerOverObject);
    type.Field("PowerUpFrame", &LevelStartMenuManagerBase::PowerUpFrame);
    type.Field("PowerUpFrameBackgrounds", &LevelStartMenuManagerBase::PowerUpFrameBackgrounds);
    type.Field("PowerUpFramePositionY", &LevelStartMenuManagerBase::PowerUpFramePositionY);
    type.Field("PowerUpCurrencySettingName", &LevelStartMenuManagerBase::PowerUpCurrencySettingName);
    type.Field("PowerUpBaseValue", &LevelStartMenuManagerBase::PowerUpBaseValue);
    type.Field("PowerUpLevelMultiplierValue", &LevelStartMenuManagerBase::PowerUpLevelMultiplierValue);
    type.Field("PowerUpFrameWidth", &LevelStartMenuManagerBase::PowerUpFrameWidth);
    type.Field("LeftButton", &LevelStartMenuManagerBase::LeftButton);
    type.Field("RightButton", &LevelStartMenuManagerBase::RightButton);
    type.Method("SettingsTapped", &LevelStartMenuManagerBase::SettingsTapped);
}

// The frames, their offers and the subscription flag are left out: a copy begins without frames
// and has to subscribe for itself. A copied flag would make InitStart return without subscribing.
LevelStartMenuManagerBase::LevelStartMenuManagerBase(const LevelStartMenuManagerBase& other)
    : MenuManagerBase(other),
      CheckPointerOverObject(other.CheckPointerOverObject),
      PowerUpFrame(other.PowerUpFrame),
      PowerUpFrameBackgrounds(other.PowerUpFrameBackgrounds),
      PowerUpFramePositionY(other.PowerUpFramePositionY),
      PowerUpCurrencySettingName(other.PowerUpCurrencySettingName),
      PowerUpBaseValue(other.PowerUpBaseValue),
      PowerUpLevelMultiplierValue(other.PowerUpLevelMultiplierValue),
      PowerUpFrameWidth(other.PowerUpFrameWidth),
      LeftButton(other.LeftButton),
      RightButton(other.RightButton) {}

void LevelStartMenuManagerBase::InitStart() {
    // Guards against a second call, which would add the handlers twice and let one video raise two
    // levels.
    if (MySubscribed) return;
    AdManager::Instance().RewardedVideoRewarded.Add(this, &LevelStartMenuManagerBase::Instance_RewardedVideoRewarded);
    Quorvane::UIManager::MenuClosed.Add(this, &LevelStartMenuManagerBase::UIManager_MenuClosed);
    MySubscribed = true;
}

void LevelStartMenuManagerBase::ProcessDestroy() {
    // The flag keeps the calls paired: handlers are removed only after InitStart has added them,
    // and InitStart may then be called again.
    if (!MySubscribed) return;
    AdManager::Instance().RewardedVideoRewarded.Remove(this,
                                                       &LevelStartMenuManagerBase::Instance_RewardedVideoRewarded);
    Quorvane::UIManager::MenuClosed.Remove(this, &LevelStartMenuManagerBase::UIManager_MenuClosed);
    MySubscribed = false;
}

// Level 1 costs the base value and each further level adds the multiplier: with 100 and 50, level
// 3 costs 100 + 50 * 2 = 200. The sum is made in 64 bits, so large settings cannot overflow before
// Saturated brings it back to 32.
std::int32_t LevelStartMenuManagerBase::PriceAt(std::int32_t level) const {
    return Extensions::Saturated(std::int64_t{PowerUpBaseValue} +
                                 std::int64_t{PowerUpLevelMultiplierValue} * (std::int64_t{level} - 1));
}

std::int32_t LevelStartMenuManagerBase::StoredCoins() const {
    return Settings::ReadIntSetting(PowerUpCurrencySettingName, 0);
}

void LevelStartMenuManagerBase::AddPowerUpFrame(const std::string& name, std::shared_ptr<Platform::Sprite> icon,
                                                const std::string& description, const std::string& titleTemplate,
                                                PowerUpIconAnimations animation, std::int32_t backgroundNo) {
    // Refused before the frame is made, so that no half-made frame is left under the screen.
    if (PowerUpFrameBackgrounds.empty())
        throw Platform::OutOfRangeError(DebugPath() + ": PowerUpFrameBackgrounds holds no picture for the frame \"" +
                                        name + "\"");
    if (backgroundNo < -1)
        throw Platform::OutOfRangeError(DebugPath() + ": the backgroundNo of the frame \"" + name + "\" is " +
                                        std::to_string(backgroundNo) + "; it must be -1 (in turn) or more");
    if (PPowerUpFrames.Contains(name))
        throw Platform::DuplicateKeyError(DebugPath() + ": a power-up frame named \"" + name + "\" exists already");

    SceneObject& frame = Platform::Instantiate(PowerUpFrame, &GetSceneObject());
    // The new frame is not in the map yet, so the count is its own index. With three backgrounds,
    // frames in turn get pictures 0, 1, 2, 0, 1; a given number wraps as well, so 7 takes picture
    // 1.
    const std::size_t index = backgroundNo == -1 ? PPowerUpFrames.Count() : static_cast<std::size_t>(backgroundNo);
    ComponentAt<Platform::Image>(frame, "").SetSprite(PowerUpFrameBackgrounds[index % PowerUpFrameBackgrounds.size()]);
    ComponentAt<Platform::Text>(frame, "Text_Bottom").SetText(description);
    // The object's name stores the title template. UpdatePowerLevelFrameState reads it back at
    // each refresh, so renaming the frame would change its title.
    frame.SetName(titleTemplate);
    ComponentAt<Platform::Image>(frame, "Icon").SetSprite(std::move(icon));
    Platform::RectTransform& rect = ComponentAt<Platform::RectTransform>(frame, "");
    rect.SetAnchorMin({0.5f, 0.0f});
    rect.SetAnchorMax({0.5f, 0.0f});

    // The listener runs long after this call, so it holds its own copy of the name, which came in
    // by reference.
    ComponentAt<Platform::Button>(frame, "Btn_Get")
        .OnClick()
        .AddListener([self = Ref<LevelStartMenuManagerBase>(this), name] { self->ProcessPowerLevelButton(name); });
    // Must come before the layout: that goes through this map, places the frame and makes the
    // entry in MyOffers that a tap on the button needs.
    PPowerUpFrames.Add(name, Ref<SceneObject>(&frame));
    UpdatePowerUpFrameStateAndLayout();
    // Comes last because Jump reads the icon's world position, which is right only after the
    // layout has placed the frame.
    StartIconAnimation(frame.FindChildOrThrow("Icon").GetTransform(), animation);
}

void LevelStartMenuManagerBase::StartIconAnimation(Platform::Transform& icon, PowerUpIconAnimations animation) {
    Platform::Sequence idle;
    switch (animation) {
    case PowerUpIconAnimations::Scale: {
        // The current x scale is the resting size for all axes: an icon at 0.8 grows to 1.0 and
        // shrinks back in 3 s.
        const float s = icon.LocalScale().x;
        idle = Tweens::CreateSequence()
                   .Append(Tweens::Scale(icon, 1.25f * s, 1.5f).SetEase(Ease::OutSine))
                   .Append(Tweens::Scale(icon, s, 1.5f).SetEase(Ease::InSine));
        break;
    }
    case PowerUpIconAnimations::SwingLeftRight:
        idle = Tweens::CreateSequence()
                   .Append(Tweens::LocalRotate(icon, Vector3(0.0f, 0.0f, -15.0f), 1.5f).SetEase(Ease::OutSine))
                   .Append(Tweens::LocalRotate(icon, Vector3::zero(), 1.5f).SetEase(Ease::InSine))
                   .Append(Tweens::LocalRotate(icon, Vector3(0.0f, 0.0f, 15.0f), 1.5f).SetEase(Ease::OutSine))
                   .Append(Tweens::LocalRotate(icon, Vector3::zero(), 1.5f).SetEase(Ease::InSine));
        break;
    case PowerUpIconAnimations::Jump: {
        const Vector3 p = icon.Position();
        const float lowered = p.y - 15.0f;
        // The icon starts 15 lower, so the top of the jump is where the layout put it: from y 300
        // it drops to 285 and then moves between the two.
        icon.SetPosition(Vector3(p.x, lowered, p.z));
        idle = Tweens::CreateSequence()
                   .Append(Tweens::MoveY(icon, lowered + 15.0f, 1.5f).SetEase(Ease::OutSine))
                   .Append(Tweens::MoveY(icon, lowered, 1.5f).SetEase(Ease::InSine));
        break;
    }
    // Leaves before the shared last line, so no empty sequence is set to loop.
    case PowerUpIconAnimations::None: return;
    }
    idle.SetLoops(-1).SetTarget(*this);
}

void LevelStartMenuManagerBase::UpdatePowerUpFrameStateAndLayout() {
    const std::size_t n = PPowerUpFrames.Count();
    // Centres the row around x 0: with a width of 200, three frames stand at -200, 0 and 200, two
    // at -100 and 100. The count becomes a float before 1 is taken off, because the unsigned value
    // would wrap at zero frames.
    float x = PowerUpFrameWidth * -0.5f * (static_cast<float>(n) - 1.0f);
    for (const auto& [power, frame] : PPowerUpFrames) {
        // All frames are worked out again, since they share one coin balance and a purchase in one
        // can change what the others offer.
        UpdatePowerLevelFrameState(power);
        Platform::Transform& t = frame->GetTransform();
        t.SetLocalPosition(Vector3(x, 0.0f, 0.0f));
        // Keep this after the local placement: it reads back the world x which that gave and
        // replaces only the height and the depth.
        t.SetPosition(Vector3(t.Position().x, PowerUpFramePositionY, 0.0f));
        x += PowerUpFrameWidth;
    }
    for (const Ref<SceneObject>* button : {&LeftButton, &RightButton}) {
        // Both side buttons are optional. One that is set keeps its x and takes the height of the
        // frames.
        if (SceneObject* object = button->Get()) {
            Platform::Transform& t = object->GetTransform();
            t.SetPosition(Vector3(t.Position().x, PowerUpFramePositionY, 0.0f));
        }
    }
}

void LevelStartMenuManagerBase::UpdatePowerLevelFrameState(const std::string& power) {
    SceneObject& frame = *PPowerUpFrames.At(power);
    const auto& sentences = Quorvane::LanguageManager::Instance().Sentences();
    ComponentAt<Platform::Text>(frame, "Msg_NotAvailable/Text").SetText(sentences.At("NotAvailable"));
    // A power-up without a stored level counts as level 1, the same default as in RaiseLevel, so
    // its first price is the base value.
    const std::int32_t level = Settings::ReadIntSetting(power, 1);
    // A template such as "Speed #$#" reads "Speed 3" at level 3.
    ComponentAt<Platform::Text>(frame, "Text_Top")
        .SetText(Extensions::ReplaceAll(frame.Name(), "#$#", Platform::NumberText::FormatInt(level)));

    FrameOffer offer;
    offer.price = PriceAt(level);
    // Coins come before the video, and an exact match is enough: 200 coins pay a price of 200.
    // With neither, the offer keeps its initial state.
    if (StoredCoins() >= offer.price)
        offer.state = FrameState::Price;
    else if (AdManager::Instance().HasRewardedVideo())
        offer.state = FrameState::Free;

    SceneObject& notAvailable = frame.FindChildOrThrow("Msg_NotAvailable");
    // The button with the price and the coin, or "Free" and the video.
    const auto offerOnButton = [&](const std::string& label, bool coin) {
        frame.FindChildOrThrow("Btn_Get").SetActive(true);
        ComponentAt<Platform::Text>(frame, "Btn_Get/Text").SetText(label);
        frame.FindChildOrThrow("Btn_Get/Coin").SetActive(coin);
        frame.FindChildOrThrow("Btn_Get/Ad").SetActive(!coin);
        notAvailable.SetActive(false);
    };
    switch (offer.state) {
    case FrameState::Price: offerOnButton(Platform::NumberText::FormatInt(offer.price), true); break;
    case FrameState::Free: offerOnButton(sentences.At("Free"), false); break;
    case FrameState::Unavailable:
        notAvailable.SetActive(true);
        frame.FindChildOrThrow("Btn_Get").SetActive(false);
        // Asks the screen's OnFrame to refresh the frames once a video is ready. With RemoveAds
        // set no such request is made.
        if (!Settings::ReadBoolSetting("RemoveAds", false)) MyShouldUpdateUIForRewardedVideo = true;
        break;
    }
    // Kept with its price, so that a tap is judged by what the frame showed even if the level or
    // the videos have changed since.
    MyOffers[power] = offer;
}

void LevelStartMenuManagerBase::ProcessPowerLevelButton(const std::string& power) {
    PPowerUpFrames.At(power);
    // What the frame offers, not what its label reads: the label is a
    // translated sentence or a number that need not read back.
    const FrameOffer offer = MyOffers.at(power);
    switch (offer.state) {
    // Nothing is raised yet. The power's name goes along as the location, by which the reward
    // handler finds the frame again.
    case FrameState::Free: AdManager::Instance().ShowRewardedVideo(power); return;
    case FrameState::Unavailable: return;
    case FrameState::Price: break;
    }
    // The coins may have gone since the frame was shown: no purchase on credit.
    const std::int32_t coins = StoredCoins();
    if (coins < offer.price) {
        // The refresh replaces the outdated offer, and this tap buys nothing.
        UpdatePowerLevelFrameState(power);
        return;
    }
    // Coins are taken before the level is raised, and RaiseLevel saves after both writes. With 250
    // coins and a price of 200, 50 are left.
    Settings::WriteSetting(PowerUpCurrencySettingName, Extensions::Saturated(std::int64_t{coins} - offer.price));
    RaiseLevel(power, PowerUpMethods::Coin);
}

void LevelStartMenuManagerBase::Instance_RewardedVideoRewarded(Platform::Object*,
                                                               const Quorvane::RewardedVideoRewardedEventArgs& e) {
    // The event also reports rewards that belong elsewhere. Only a location that names one of this
    // screen's frames counts, and only while the screen is visible; RaiseLevel needs that frame to
    // exist.
    if (!IsMenuVisible || !PPowerUpFrames.Contains(e.Location())) return;
    RaiseLevel(e.Location(), PowerUpMethods::Ad);
}

void LevelStartMenuManagerBase::RaiseLevel(const std::string& power, PowerUpMethods method) {
    // The first raise writes 1 + 1 = 2. The addition is made in 64 bits, so it cannot overflow at
    // the largest stored level.
    Settings::WriteSetting(power, Extensions::Saturated(std::int64_t{Settings::ReadIntSetting(power, 1)} + 1));
    Settings::Save();
    AnimatePowerUp(power);
    // Handlers come last and get the level read back from the settings, so they find the level
    // stored and the frames already refreshed.
    if (PoweredUp.HasHandlers())
        PoweredUp.Raise(this, PoweredUpEventArgs(power, Settings::ReadIntSetting(power, 1), method));
}

void LevelStartMenuManagerBase::AnimatePowerUp(const std::string& power) {
    // A scene without a registered HUD is passed over. The menu under HUD has to be a HUDManager,
    // whose score shows the coins here.
    if (const Ref<MenuManagerBase>* hud = Quorvane::UIManager::Menus().Find(MenuTypes::HUD))
        Ref<HUDManager>::FromHandle(hud->GetHandle())->SetScore(StoredCoins());
    UpdatePowerLevelFrameState(power);
    UpdatePowerUpFrameStateAndLayout();
    Platform::Transform& title = PPowerUpFrames.At(power)->FindChildOrThrow("Text_Top").GetTransform();
    // Set directly, so a second purchase during the tween begins again at 2.25 before shrinking to
    // 1.5.
    title.SetLocalScale(Vector3(2.25f, 2.25f, 0.0f));
    Tweens::Scale(title, 1.5f, 0.25f).SetEase(Ease::InSine).SetTarget(*this);
    AudioManager::PlayEffect("LevelUp");
}

void LevelStartMenuManagerBase::SettingsTapped() {
    PlayButtonTapSound();
    Quorvane::UIManager::ShowMenu(MenuTypes::Settings);
}

void LevelStartMenuManagerBase::UIManager_MenuClosed(Platform::Object*, const Quorvane::MenuClosedEventArgs& e) {
    // The coin balance may have changed in the shop, so the offers are worked out again; other
    // menus have no effect here.
    if (e.ClosedMenu() == MenuTypes::Shop) UpdatePowerUpFrameStateAndLayout();
}
