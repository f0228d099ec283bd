#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Core/Event.h"
#include "Platform/Core/Math.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tween/Sequence.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Sprite.h"
#include "Platform/UI/Text.h"
#include "Scripts/Base/Announcement.h"
#include "Scripts/Base/FadeTypes.h"
#include "Scripts/Base/InternetCheck.h"
#include "Scripts/Base/ProgressImage.h"

// The level object of a level scene. At creation it picks the level to play
// (a fixed run of GameLevelCount levels, then replays drawn from a pool without
// repetition, optionally with boss levels), pins the choice in the settings
// until the level is completed and loads the level's own scene beside the game
// scene. It covers and uncovers the screen with its fade overlay, shows the
// queued announcements one at a time, counts the ad-pacing counter down,
// pauses play behind the no-internet box while the device is offline, and at
// the end of a level's fade-out passes the level-end ad gate and changes level.
//
// Derived level objects call each base step first.
class LevelManagerBase : public Platform::Component {
    PLATFORM_COMPONENT(LevelManagerBase, Platform::Component)
public:
    LevelManagerBase() = default;
    // The editor fields only: a copy starts with none of the original's running state.
    LevelManagerBase(const LevelManagerBase& other);

    Platform::Color FadeColor{0.0f, 0.0f, 0.0f, 1.0f};
    FadeTypes FadeType = FadeTypes::Fade;
    Platform::Ref<Platform::Text> AnnouncementText;
    // Level-end gate: offer a rewarded video in every region.
    bool ShowLongAds = true;
    bool HasCommercialBreak = false;
    Platform::Ref<Platform::Transform> CommercialBreakText;
    bool NeedsInternet = true;
    std::shared_ptr<Platform::Sprite> NoInternetImage;
    // Levels above it are replays.
    int GameLevelCount = 10;
    bool HasAdditiveLevels = true;
    // The scene of level n is LevelFilePrefix + n.
    std::string LevelFilePrefix = "Level_";
    bool ReplayLevels = false;
    // The lowest level of the replay pool.
    int ReplayLevelStart = 1;
    bool HasBossLevels = false;
    int BossLevelPoint = 5;
    bool HasBonusLevels = false;
    int BonusLevelPoint = 2;
    std::string BonusLevelScene = "BonusScene";
    // The settings key of the stored level number.
    std::string SettingsLevelName = "Level";
    std::string LevelTypeName;
    std::vector<ProgressImage> ProgressImages;

    // First in, first out; level code appends, the level shows them.
    std::vector<Announcement>& Announcements() { return PAnnouncements; }
    const std::vector<Announcement>& Announcements() const { return PAnnouncements; }
    // The stored play count after this level's start.
    int PlayCount() const { return PPlayCount; }

    // Level key and level choice. A scene whose level settings cannot work is
    // refused here with a FormatError naming the field, and the level object
    // is switched off.
    void OnCreate() override;
    // Fade overlay (the screen is covered), banner, play count, subscriptions.
    void OnFirstFrame() override;
    // Ad countdown, commercial break, announcements; in every game state.
    void OnFrame() override;
    void OnRemove() override;

    // Rebuilds the fade layers for FadeType: one for Fade, two curtains otherwise.
    void UpdateFadeType();

    // Published for the delayed call by name.
    void CheckInternetState();

    static std::string GetSceneNameToLoad(const std::string& currentSceneName, const std::string& nextSceneName);

    // The replay and boss pools live for the whole process; a fresh engine empties them.
    static void ResetForTests();

protected:
    // The message id of the no-internet box.
    static constexpr int NoInternetMessageId = InternetCheck::NoInternetMessageId;

    void SetPlayCount(int value) { PPlayCount = value; }

    // Chooses, pins and loads the level scene.
    void LoadLevel();

    // A fade runs its tweens and returns; its hook runs when it completes. A
    // fade started while another runs replaces it.
    void FadeInScreen(float duration = 0.5f);
    void FadeOutScreen(float duration = 0.5f, float startOpacity = 0.0f);
    virtual void OnFadeInCompleted() {}
    // The level-end ad gate, then the level change.
    virtual void OnFadeOutCompleted();
    // Leaves the level: every screen hidden and unregistered, state None, then
    // the next scene. Runs once per level object.
    virtual void ChangeLevel(bool skipSceneChange = false);

    std::shared_ptr<Platform::Sprite> GetProgressImage(const std::string& name) const;
    // A commit point: a store that cannot be written is reported, and the level goes on.
    void SaveSettings();

    // Index 0 is the upper curtain (and the one layer of Fade), 1 the lower.
    std::vector<Platform::Ref<Platform::Image>> MyFadeImages;
    bool IsPlayingBossLevel = false;
    // The level-scene suffix last loaded.
    std::string CurrentLevelNoString;

private:
    friend struct LevelManagerBaseTestPeer;

    void InitFadeParent();
    void RemoveFadeLayers();
    void CreateFadeLayer();
    // FadeType, with a value outside the four styles taken as Fade.
    FadeTypes EffectiveFadeType() const;
    Platform::Image& FadeLayer(std::size_t index) const;
    // Kills the running fade and starts an empty one bound to this object.
    Platform::Sequence StartFade();

    void CheckAnnouncements();
    void RunCommercialBreak();

    // The field checks of OnCreate.
    void RejectUnworkableSettings();
    [[noreturn]] void Reject(const std::string& field, const std::string& problem);
    int DrawReplayLevel(int level);
    void SetChosenLevel(int level);
    void LoadLevelScene(int level, const std::string& pinKey);

    void Instance_IntersitialAdClosed(Platform::Object* sender, const Platform::EventArgs& e);
    void Instance_RewardedAdClosed(Platform::Object* sender, const Platform::EventArgs& e);

    static inline std::vector<int> MyLevels;
    static inline std::vector<int> MyBossLevels;

    std::vector<Announcement> PAnnouncements;
    int PPlayCount = 0;
    Platform::Ref<Platform::SceneObject> MyFadeParentObject;
    Platform::Sequence MyFadeSequence;
    Platform::Sequence MyAnnouncementTextSequence;
    bool MyAnnounceShowing = false;
    bool MySubscribed = false;
    InternetCheck MyInternetCheck;
    bool MyLevelChanged = false;
};
