/*
 * Runs a level from start to end: it picks and loads the level scene, covers and uncovers the
 * screen, shows queued announcements, times the ads and moves on to the next scene. OnCreate
 * checks the fields and chooses the level before OnFirstFrame builds the fade layers and
 * subscribes to the ad events; OnRemove undoes the subscriptions. A finished fade-out leads to
 * OnFadeOutCompleted, which either shows an ad, whose closing handler calls ChangeLevel, or calls
 * it directly. The stored settings, the game state and the replay pools carry information from one
 * scene to the next.
 */
#include "Scripts/Base/LevelManagerBase.h"

#include <algorithm>
#include <limits>

#include "Platform/Core/Errors.h"
#include "Platform/Core/NumberText.h"
#include "Platform/Core/Random.h"
#include "Platform/Core/Time.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Services/Application.h"
#include "Platform/Services/Screen.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/UITweens.h"
#include "Scripts/Common/AudioManager.h"
#include "Scripts/Common/Game.h"
#include "Scripts/Common/LanguageManager.h"
#include "Scripts/Common/Mobile/AdManager.h"
#include "Scripts/Common/Settings.h"
#include "Scripts/Common/UI/UIManager.h"

using Platform::Ease;
using Platform::Image;
using Platform::Ref;
using Platform::SceneObject;
using Platform::Vector3;
using Quorvane::AdManager;
using Quorvane::MenuTypes;
using Quorvane::Settings;
using Quorvane::UIManager;
namespace Tweens = Platform::Tweens;

// The method name must stay equal to the text InternetCheck passes to CallMethod and Invoke, or
// its checks would not reach CheckInternetState. A new field belongs both here and in the copy
// constructor below.
PLATFORM_REGISTER_COMPONENT(LevelManagerBase) {
    type.Field("FadeColor", &LevelManagerBase::FadeColor);
    type.Field("FadeType", &LevelManagerBase::FadeType);
    type.Field("AnnouncementText", &LevelManagerBase::AnnouncementText);
    type.Field("ShowLongAds", &LevelManagerBase::ShowLongAds);
    type.Field("HasCommercialBreak", &LevelManagerBase::HasCommercialBreak);
    type.Field("CommercialBreakText", &LevelManagerBase::CommercialBreakText);
    type.Field("NeedsInternet", &LevelManagerBase::NeedsInternet);
    type.Field("NoInternetImage", &LevelManagerBase::NoInternetImage);
    type.Field("GameLevelCount", &LevelManagerBase::GameLevelCount);
    type.Field("HasAdditiveLevels", &LevelManagerBase::HasAdditiveLevels);
    type.Field("LevelFilePrefix", &LevelManagerBase::LevelFilePrefix);
    type.Field("ReplayLevels", &LevelManagerBase::ReplayLevels);
    type.Field("ReplayLevelStart", &LevelManagerBase::ReplayLevelStart);
    type.Field("HasBossLevels", &LevelManagerBase::HasBossLevels);
    type.Field("BossLevelPoint", &LevelManagerBase::BossLevelPoint);
    type.Field("HasBonusLevels", &LevelManagerBase::HasBonusLevels);
    type.Field("BonusLevelPoint", &LevelManagerBase::BonusLevelPoint);
    type.Field("BonusLevelScene", &LevelManagerBase::BonusLevelScene);
    type.Field("SettingsLevelName", &LevelManagerBase::SettingsLevelName);
    type.Field("LevelTypeName", &LevelManagerBase::LevelTypeName);
    type.Field("ProgressImages", &LevelManagerBase::ProgressImages);
    type.Method("CheckInternetState", &LevelManagerBase::CheckInternetState);
}

namespace {

// Above every canvas a scene gives.
constexpr int FadeSortingOrder = std::numeric_limits<int>::max();

// One fade of the curtains: the layers' height and the upper curtain's y at
// the start and the end; the lower curtain mirrors it.
struct CurtainMove {
    int height;
    int from;
    int to;
    bool switchOffAtEnd;
};

// Halves and quarters of the screen height in whole pixels, truncated toward
// zero, as the curtains are laid out.
CurtainMove CurtainFadeIn(FadeTypes style, int h) {
    // With h = 1080 the upper layer goes from y 270 to 540 at height 540 for Curtain_HalfCenter,
    // from 540 to 810 at height 540 for Curtain_HalfEdge, and from 540 to 1080 at height 1080 for
    // Curtain_Full. Curtain_HalfCenter leaves its layers switched on at the end; the other two
    // switch them off.
    switch (style) {
    case FadeTypes::Curtain_HalfCenter: return {h / 2, h / 4, h / 2, false};
    case FadeTypes::Curtain_HalfEdge: return {h / 2, h / 2, (3 * h) / 4, true};
    case FadeTypes::Curtain_Full: return {h, h / 2, h, true};
    case FadeTypes::Fade: break;
    }
    throw Platform::ArgumentError("The Fade style has no curtains");
}

// The reverse movement, leaving the layers on.
CurtainMove CurtainFadeOut(FadeTypes style, int h) {
    // Swapping from and to sends a fade-out back along the path of its fade-in: with h = 1080,
    // Curtain_HalfEdge starts at 810 and ends at 540.
    const CurtainMove in = CurtainFadeIn(style, h);
    return {in.height, in.to, in.from, false};
}

void PlaceLayer(Image& layer, int height, int y) {
    Platform::RectTransform& rect = layer.GetRectTransform();
    rect.SetSizeDelta(Platform::Vector2{static_cast<float>(Platform::Screen::Width()), static_cast<float>(height)});
    rect.SetLocalPosition(Vector3(0.0f, static_cast<float>(y), 0.0f));
}

void SwitchOff(const Ref<SceneObject>& object) {
    // The reference is empty once the object has been destroyed, for example when UpdateFadeType
    // rebuilds the layers during a fade, so a late callback does nothing.
    if (SceneObject* o = object.Get()) o->SetActive(false);
}

bool SoundOn() { return Settings::ReadFloatSetting("SoundVolume", 0.0f) > 0.0f; }

// Straight through the sound source, leaving the play counts alone. A sound
// the scene does not hold is skipped.
void PlayUncounted(const std::string& name) {
    AudioManager* audio = AudioManager::Instance.Get();
    if (!audio) return;
    if (Ref<Platform::AudioSource> source = (*audio)[name]) source->Play();
}

// Empty parts are dropped: "a##b" split at '#' gives a and b, and an empty text gives no parts.
// After the last part start becomes size + 1, which ends the loop.
std::vector<std::string> SplitNonEmpty(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string::npos) end = text.size();
        if (end > start) parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

} // namespace

// Copies just the registered fields. Members left out of the list, such as the fade layers, the
// sequences, the subscription flag and the internet check, start fresh, so a copy neither shares
// layers nor removes handlers it never added.
LevelManagerBase::LevelManagerBase(const LevelManagerBase& other)
    : Component(other),
      FadeColor(other.FadeColor),
      FadeType(other.FadeType),
      AnnouncementText(other.AnnouncementText),
      ShowLongAds(other.ShowLongAds),
      HasCommercialBreak(other.HasCommercialBreak),
      CommercialBreakText(other.CommercialBreakText),
      NeedsInternet(other.NeedsInternet),
      NoInternetImage(other.NoInternetImage),
      GameLevelCount(other.GameLevelCount),
      HasAdditiveLevels(other.HasAdditiveLevels),
      LevelFilePrefix(other.LevelFilePrefix),
      ReplayLevels(other.ReplayLevels),
      ReplayLevelStart(other.ReplayLevelStart),
      HasBossLevels(other.HasBossLevels),
      BossLevelPoint(other.BossLevelPoint),
      HasBonusLevels(other.HasBonusLevels),
      BonusLevelPoint(other.BonusLevelPoint),
      BonusLevelScene(other.BonusLevelScene),
      SettingsLevelName(other.SettingsLevelName),
      LevelTypeName(other.LevelTypeName),
      ProgressImages(other.ProgressImages) {}

// The pools outlive a single level object, so a test that needs a full draw has to empty them
// first; the next DrawReplayLevel refills them from its own fields.
void LevelManagerBase::ResetForTests() {
    MyLevels.clear();
    MyBossLevels.clear();
}

// ---- steps

void LevelManagerBase::OnCreate() {
    // The checks run before a setting is written or a scene loaded, so a throw from Reject leaves
    // the store as it was.
    RejectUnworkableSettings();
    if (Settings::ReadIntSetting(SettingsLevelName, 0) == 0) Settings::WriteSetting(SettingsLevelName, 1);
    if (HasAdditiveLevels)
        LoadLevel();
    else
        SaveSettings();
}

void LevelManagerBase::OnFirstFrame() {
    // The order matters: UpdateFadeType hangs the layers under the object made by InitFadeParent,
    // and the layers must exist before FadeInScreen or FadeOutScreen is called.
    InitFadeParent();
    UpdateFadeType();
    if (AnnouncementText) AnnouncementText->GetSceneObject().SetActive(false);

    PPlayCount = Settings::ReadIntSetting("PlayCount", 0) + 1;
    Settings::WriteSetting("PlayCount", PPlayCount);
    SaveSettings();

    AdManager& ads = AdManager::Instance();
    ads.IntersitialAdClosed.Add(this, &LevelManagerBase::Instance_IntersitialAdClosed);
    ads.RewardedAdClosed.Add(this, &LevelManagerBase::Instance_RewardedAdClosed);
    // Set after both handlers are added, so OnRemove leaves the ad manager alone when this object
    // goes before its first frame.
    MySubscribed = true;
    MyInternetCheck.Follow(*this, NeedsInternet);
}

void LevelManagerBase::OnFrame() {
    // The literal key, whatever the level key is.
    if (Settings::ReadIntSetting("Level", 0) >= AdManager::AdCounterStartLevel)
        AdManager::AdCounter -= Platform::Time::DeltaTime();
    if (HasCommercialBreak && Game::GameState() == GameStates::InGame && AdManager::AdCounter <= 0.0f &&
        AdManager::Instance().HasInterstitial() && CommercialBreakText)
        RunCommercialBreak();
    CheckAnnouncements();
}

void LevelManagerBase::OnRemove() {
    if (MySubscribed) {
        AdManager& ads = AdManager::Instance();
        ads.IntersitialAdClosed.Remove(this, &LevelManagerBase::Instance_IntersitialAdClosed);
        ads.RewardedAdClosed.Remove(this, &LevelManagerBase::Instance_RewardedAdClosed);
        MySubscribed = false;
    }
    MyInternetCheck.Unfollow();
}

// ---- level choice

void LevelManagerBase::RejectUnworkableSettings() {
    // This check comes before the early return because ChangeLevel takes a remainder by
    // BonusLevelPoint even when HasAdditiveLevels is off; a spacing of 0 would be a division by
    // zero there.
    if (HasBonusLevels && BonusLevelPoint <= 0)
        Reject(
            "BonusLevelPoint",
            "the bonus spacing must be positive while HasBonusLevels is on, it is " + std::to_string(BonusLevelPoint));
    if (!HasAdditiveLevels) return; // no level is chosen
    if (HasBossLevels && BossLevelPoint <= 0)
        Reject("BossLevelPoint",
               "the boss spacing must be positive while HasBossLevels is on, it is " + std::to_string(BossLevelPoint));
    if (ReplayLevelStart < 1)
        Reject("ReplayLevelStart",
               "the lowest replay level must be 1 or more, it is " + std::to_string(ReplayLevelStart));
    // The replay pool holds the levels ReplayLevelStart to GameLevelCount.
    if (ReplayLevelStart > GameLevelCount)
        Reject("ReplayLevelStart",
               "the replay pool (levels " + std::to_string(ReplayLevelStart) + " to GameLevelCount " +
                   std::to_string(GameLevelCount) + ") would be empty");
    // Less its boss levels; two neighbours are never both multiples of a spacing above 1.
    if (HasBossLevels &&
        (BossLevelPoint == 1 || (ReplayLevelStart == GameLevelCount && ReplayLevelStart % BossLevelPoint == 0)))
        Reject("BossLevelPoint",
               "every level of the replay pool (levels " + std::to_string(ReplayLevelStart) + " to GameLevelCount " +
                   std::to_string(GameLevelCount) + ") would be a boss level, so the pool would be empty");
    // With BossLevelPoint 10 and GameLevelCount 8 there is no multiple to draw, yet a stored level
    // of 10 would ask the boss pool for one.
    if (HasBossLevels && BossLevelPoint > GameLevelCount)
        Reject("BossLevelPoint",
               "the boss pool (multiples of " + std::to_string(BossLevelPoint) + " up to GameLevelCount " +
                   std::to_string(GameLevelCount) + ") would be empty");
}

void LevelManagerBase::Reject(const std::string& field, const std::string& problem) {
    // The component is switched off first, since nothing after the throw would run. The message
    // names the scene, object path, component and field, so the value can be found in the scene.
    SetEnabled(false);
    const SceneObject& self = GetSceneObject();
    const std::string scene = self.GetScene() ? self.GetScene()->Name() : std::string("(no scene)");
    throw Platform::FormatError(scene + ": object '" + self.Path() + "', component '" + Type().name + "', field '" +
                                field + "': " + problem);
}

void LevelManagerBase::LoadLevel() {
    const std::string pinKey = "LastPlayed" + SettingsLevelName;
    // A pin of 1 or more wins over the stored level. Without one, a level up to GameLevelCount is
    // played as it is and a higher one is swapped for a draw. With GameLevelCount 50, a stored 57
    // and no pin, a drawn level such as 23 is pinned and played while the stored number stays 57.
    int level = Settings::ReadIntSetting(SettingsLevelName, 1);
    const int pinned = Settings::ReadIntSetting(pinKey, 0);
    if (pinned >= 1)
        level = pinned;
    else if (level > GameLevelCount)
        level = DrawReplayLevel(level);
    // Pinned before the load: a restart or a relaunch plays the same level.
    Settings::WriteSetting(pinKey, level);
    SaveSettings();
    LoadLevelScene(level, pinKey);
}

int LevelManagerBase::DrawReplayLevel(int level) {
    // The progress level, not the drawn one, decides the pool. With ReplayLevelStart 2,
    // GameLevelCount 6 and BossLevelPoint 3 the full replay pool is 2, 4, 5 and the full boss pool
    // 3, 6; level 7 draws from the first and level 9 from the second.
    IsPlayingBossLevel = HasBossLevels && level % BossLevelPoint == 0;
    // A pool is refilled once it has run empty, so a level does not come up again until the others
    // of its pool have been drawn in this process.
    if (MyLevels.empty() && !IsPlayingBossLevel) {
        for (long long n = ReplayLevelStart; n <= GameLevelCount; ++n)
            if (!HasBossLevels || n % BossLevelPoint != 0) MyLevels.push_back(static_cast<int>(n));
    }
    // Boss levels count from BossLevelPoint, whatever ReplayLevelStart is. The 64-bit counter
    // keeps n += BossLevelPoint from overflowing when GameLevelCount is near the int maximum.
    if (HasBossLevels && MyBossLevels.empty() && IsPlayingBossLevel) {
        for (long long n = BossLevelPoint; n <= GameLevelCount; n += BossLevelPoint)
            MyBossLevels.push_back(static_cast<int>(n));
    }
    std::vector<int>& pool = IsPlayingBossLevel ? MyBossLevels : MyLevels;
    // Another level scene of this process may have filled the pools by other settings.
    if (pool.empty())
        throw Platform::OutOfRangeError(std::string(IsPlayingBossLevel ? "The boss" : "The replay") + " pool of " +
                                        GetSceneObject().Path() + " is empty");
    const int drawn = pool[static_cast<std::size_t>(Platform::Random::Range(0, static_cast<int>(pool.size())))];
    pool.erase(std::find(pool.begin(), pool.end(), drawn));
    return drawn;
}

void LevelManagerBase::SetChosenLevel(int level) {
    // Replaces the flag DrawReplayLevel took from the progress level with one for the level that
    // is really played, which also covers pinned levels and the fallback to level 1. The text
    // becomes the end of the scene name.
    IsPlayingBossLevel = HasBossLevels && level % BossLevelPoint == 0;
    CurrentLevelNoString = Platform::NumberText::FormatInt(level);
}

void LevelManagerBase::LoadLevelScene(int level, const std::string& pinKey) {
    SetChosenLevel(level);
    std::string problem;
    // A negative stored level can get this far, because OnCreate replaces only 0.
    if (level < 1) {
        problem = "level numbers start at 1";
    } else {
        try {
            Platform::SceneManager::LoadScene(LevelFilePrefix + CurrentLevelNoString,
                                              Platform::LoadSceneMode::Additive);
            return;
        } catch (const Platform::ArgumentError& e) {
            problem = e.what(); // no such scene
        }
    }
    // A level from an older or edited store would fail every start for good:
    // the player goes on from level 1.
    Platform::Engine::ReportError(DebugPath(),
                                  Platform::ArgumentError("Level " + CurrentLevelNoString + " cannot be played (" +
                                                          problem + "); its pin is cleared and level 1 is played"));
    // Clearing the pin keeps the next start from choosing the same unplayable level through it. A
    // stored level of 1 or more is left alone, so progress is kept.
    Settings::WriteSetting(pinKey, 0);
    if (Settings::ReadIntSetting(SettingsLevelName, 1) < 1) Settings::WriteSetting(SettingsLevelName, 1);
    SaveSettings();
    SetChosenLevel(1);
    // This load stands outside the try block: if level 1 fails as well, the error reaches the
    // caller.
    Platform::SceneManager::LoadScene(LevelFilePrefix + CurrentLevelNoString, Platform::LoadSceneMode::Additive);
}

void LevelManagerBase::SaveSettings() {
    try {
        Settings::Save();
    } catch (const Platform::IOError& e) {
        Platform::Engine::ReportError(DebugPath() + " saving the settings", e);
    }
}

// ---- fades

void LevelManagerBase::InitFadeParent() {
    SceneObject& fade = SceneObject::Create("Fade", nullptr, true);
    MyFadeParentObject = Ref<SceneObject>(fade);
    fade.AddComponent<Platform::Canvas>().SetSortingOrder(FadeSortingOrder);
}

FadeTypes LevelManagerBase::EffectiveFadeType() const {
    switch (FadeType) {
    case FadeTypes::Fade:
    case FadeTypes::Curtain_HalfCenter:
    case FadeTypes::Curtain_HalfEdge:
    case FadeTypes::Curtain_Full: return FadeType;
    }
    // Any other value fades, so that a fade-out still ends the level.
    return FadeTypes::Fade;
}

void LevelManagerBase::UpdateFadeType() {
    // Call this after FadeType changes from Fade to a curtain style: with the single old layer
    // left, a curtain fade would throw when it asks for layer 1.
    RemoveFadeLayers();
    const int layers = EffectiveFadeType() == FadeTypes::Fade ? 1 : 2;
    for (int i = 0; i < layers; ++i) CreateFadeLayer();
}

void LevelManagerBase::RemoveFadeLayers() {
    while (!MyFadeImages.empty()) {
        if (Image* layer = MyFadeImages.front().Get()) Platform::Destroy(layer->GetSceneObject());
        MyFadeImages.erase(MyFadeImages.begin());
    }
}

void LevelManagerBase::CreateFadeLayer() {
    SceneObject& object = SceneObject::Create("Image", &MyFadeParentObject.Checked(), true);
    Image& layer = object.AddComponent<Image>();
    // The overlay only covers; taps go to what lies beneath.
    layer.SetRaycastTarget(false);
    // The layer spans the screen until a fade changes it. Curtain fades set their own height and
    // position when they start; the Fade style keeps this size.
    PlaceLayer(layer, Platform::Screen::Height(), 0);
    layer.GetTransform().SetLocalRotation(Platform::Quaternion::identity());
    layer.SetColor(FadeColor);
    MyFadeImages.emplace_back(layer);
}

Image& LevelManagerBase::FadeLayer(std::size_t index) const {
    if (index >= MyFadeImages.size())
        throw Platform::OutOfRangeError(GetSceneObject().Path() + " has no fade layer " + std::to_string(index) +
                                        " (it has " + std::to_string(MyFadeImages.size()) +
                                        "; the layers are made at the first frame and rebuilt by UpdateFadeType)");
    return *MyFadeImages[index];
}

Platform::Sequence LevelManagerBase::StartFade() {
    // Ending the previous sequence first keeps two fades from moving or colouring the same layers
    // at once.
    MyFadeSequence.Kill();
    MyFadeSequence = Tweens::CreateSequence().SetTarget(*this);
    return MyFadeSequence;
}

void LevelManagerBase::FadeInScreen(float duration) {
    const FadeTypes style = EffectiveFadeType();
    if (style == FadeTypes::Fade) {
        Image& layer = FadeLayer(0);
        layer.GetSceneObject().SetActive(true);
        layer.SetColor(FadeColor);
        const Ref<SceneObject> object(layer.GetSceneObject());
        StartFade().Insert(0.0f, Tweens::Fade(layer, 0.0f, duration).OnComplete([this, object] {
            SwitchOff(object);
            OnFadeInCompleted();
        }));
        return;
    }
    const CurtainMove move = CurtainFadeIn(style, Platform::Screen::Height());
    Platform::Sequence fade = StartFade();
    for (std::size_t i = 0; i < 2; ++i) {
        // Layer 0 is the upper curtain and layer 1 the lower one with mirrored offsets:
        // Curtain_Full at a screen height of 1080 moves them from 540 and -540 to 1080 and -1080.
        const int side = i == 0 ? 1 : -1;
        Image& layer = FadeLayer(i);
        PlaceLayer(layer, move.height, side * move.from);
        const Ref<SceneObject> object(layer.GetSceneObject());
        // Both slides start at 0 and last equally long, so the second layer's callback alone
        // reports the end; otherwise OnFadeInCompleted would run twice.
        const bool last = i == 1;
        const bool switchOff = move.switchOffAtEnd;
        fade.Insert(0.0f,
                    Tweens::LocalMoveY(layer.GetTransform(), static_cast<float>(side * move.to), duration)
                        .SetEase(Ease::OutSine)
                        .OnComplete([this, object, last, switchOff] {
                            if (switchOff) SwitchOff(object);
                            if (last) OnFadeInCompleted();
                        }));
    }
}

void LevelManagerBase::FadeOutScreen(float duration, float startOpacity) {
    const FadeTypes style = EffectiveFadeType();
    // For the Fade style startOpacity is where the rise to 1 begins. The curtains keep it for the
    // whole slide, since nothing animates their colour.
    const Platform::Color start(FadeColor.r, FadeColor.g, FadeColor.b, startOpacity);
    const std::size_t layers = style == FadeTypes::Fade ? 1 : 2;
    for (std::size_t i = 0; i < layers; ++i) {
        Image& layer = FadeLayer(i);
        // A fade-in may have ended by switching the layer off.
        layer.GetSceneObject().SetActive(true);
        layer.SetColor(start);
    }
    if (style == FadeTypes::Fade) {
        StartFade().Insert(0.0f,
                           Tweens::Fade(FadeLayer(0), 1.0f, duration).OnComplete([this] { OnFadeOutCompleted(); }));
        return;
    }
    const CurtainMove move = CurtainFadeOut(style, Platform::Screen::Height());
    Platform::Sequence fade = StartFade();
    for (std::size_t i = 0; i < 2; ++i) {
        const int side = i == 0 ? 1 : -1;
        Image& layer = FadeLayer(i);
        PlaceLayer(layer, move.height, side * move.from);
        Platform::Tween slide = Tweens::LocalMoveY(layer.GetTransform(), static_cast<float>(side * move.to), duration)
                                    .SetEase(Ease::OutSine);
        if (i == 1) slide.OnComplete([this] { OnFadeOutCompleted(); });
        fade.Insert(0.0f, slide);
    }
}

// ---- announcements and commercial break

void LevelManagerBase::CheckAnnouncements() {
    // Announcements play one at a time: the next waits until the sequence's last callback clears
    // MyAnnounceShowing. Without a label the queue stays as it is.
    if (PAnnouncements.empty() || MyAnnounceShowing || !AnnouncementText) return;
    const Announcement announcement = PAnnouncements.front();
    Platform::Text& label = *AnnouncementText;
    label.SetText(announcement.Text());
    const int side = Platform::Random::Range(0, 100) < 50 ? -1 : 1;
    // The text starts two screen widths out: at width 1080 it enters from 2160 or -2160 and leaves
    // on the opposite side.
    const int offscreen = side * Platform::Screen::Width() * 2;
    Platform::Transform& t = label.GetTransform();
    const Vector3 p = t.LocalPosition();
    t.SetLocalPosition(Vector3(static_cast<float>(offscreen), p.y, p.z));
    SceneObject& object = label.GetSceneObject();
    object.SetActive(true);
    MyAnnouncementTextSequence.Kill();
    // A duration below 0.5 s has no time left to wait.
    const float wait = std::max(0.0f, (announcement.Duration() - 0.5f) * 0.5f);
    const Ref<SceneObject> objectRef(object);
    // The text rests in the middle for its Duration: 2.5 s gives a wait of 1, so 1 + 0.25 + 0.25 +
    // 1 = 2.5 s pass between the two slides of 0.5 s. A Duration below 0.5 s still rests for the
    // 0.5 s of scaling.
    MyAnnouncementTextSequence =
        Tweens::CreateSequence()
            .SetTarget(*this)
            .Append(Tweens::LocalMoveX(t, 0.0f, 0.5f).SetEase(Ease::OutSine))
            .AppendInterval(wait)
            .Append(Tweens::Scale(t, Vector3(1.25f, 1.25f, 1.25f), 0.25f).SetEase(Ease::OutSine))
            .Append(Tweens::Scale(t, Vector3::one(), 0.25f).SetEase(Ease::InSine))
            .AppendInterval(wait)
            .Append(Tweens::LocalMoveX(t, static_cast<float>(-offscreen), 0.5f).SetEase(Ease::InSine))
            .AppendCallback([this, objectRef] {
                SwitchOff(objectRef);
                MyAnnounceShowing = false;
            });
    MyAnnounceShowing = true;
    if (SoundOn() && announcement.Sound())
        PlayUncounted(announcement.Sound()->empty() ? std::string("Notification") : *announcement.Sound());
    PAnnouncements.erase(PAnnouncements.begin());
}

void LevelManagerBase::RunCommercialBreak() {
    // Pausing makes the condition in OnFrame fail, so the break is not started again on the next
    // frame. It is also the state that the last callback and the interstitial-closed handler look
    // for.
    Game::SetGameState(GameStates::Paused);
    Platform::Transform& banner = *CommercialBreakText;
    const float width = static_cast<float>(Platform::Screen::Width());
    banner.GetSceneObject().SetActive(true);
    banner.SetLocalPosition(Vector3(-width, 0.0f, 0.0f));
    const Ref<SceneObject> object(banner.GetSceneObject());
    // The banner enters from the left, swells and shrinks, and leaves to the right, taking 0.25 +
    // 0.5 + 0.5 + 0.25 = 1.5 s before the ad is shown.
    Tweens::CreateSequence()
        .SetTarget(*this)
        .Append(Tweens::LocalMoveX(banner, 0.0f, 0.25f).SetEase(Ease::OutSine))
        .AppendCallback([] {
            if (SoundOn()) PlayUncounted("CommercialBreak");
        })
        .Append(Tweens::Scale(banner, 1.5f, 0.5f).SetEase(Ease::OutSine))
        .Append(Tweens::Scale(banner, 1.0f, 0.5f).SetEase(Ease::InSine))
        .Append(Tweens::LocalMoveX(banner, width, 0.25f).SetEase(Ease::OutSine))
        .AppendCallback([object] {
            SwitchOff(object);
            // Something else ended the pause meanwhile: no ad over it.
            if (Game::GameState() != GameStates::Paused) return;
            AdManager::ResetAdCounter(1.0f, false);
            AdManager::Instance().ShowInterstitial();
        });
}

// ---- internet check

void LevelManagerBase::CheckInternetState() {
    MyInternetCheck.Check(
        [] {
            const auto& sentences = Quorvane::LanguageManager::Instance().Sentences();
            return InternetCheck::BoxTexts{sentences.At("NetworkError_Title"), sentences.At("NetworkError_Description"),
                                           sentences.At("Ok")};
        },
        NoInternetImage);
}

// ---- level end

void LevelManagerBase::OnFadeOutCompleted() {
    // An ad is considered after a completed or failed level when ads have not been removed, the
    // counter has run out and "Level" is above AdMinimumLevel. An interstitial is tried first; a
    // rewarded video is the second choice, for ShowLongAds or a region listed in LongAdCountries.
    // If neither is ready, the level changes at once.
    const GameStates state = Game::GameState();
    if ((state == GameStates::Completed || state == GameStates::Failed) &&
        !Settings::ReadBoolSetting("RemoveAds", false) && AdManager::AdCounter <= 0.0f &&
        Settings::ReadIntSetting("Level", 0) > AdManager::AdMinimumLevel) {
        AdManager& ads = AdManager::Instance();
        if (ads.HasInterstitial()) {
            ads.ShowInterstitial();
            AdManager::ResetAdCounter(1.0f, false);
            return; // the interstitial-closed handler changes level
        }
        const auto& countries = AdManager::LongAdCountries;
        if ((ShowLongAds ||
             std::find(countries.begin(), countries.end(), Platform::Application::RegionCode()) != countries.end()) &&
            ads.HasRewardedVideo()) {
            ads.ShowRewardedVideo("Level_End");
            AdManager::ResetAdCounter(1.0f, false);
            return; // the rewarded-closed handler changes level
        }
    }
    ChangeLevel(false);
}

void LevelManagerBase::Instance_IntersitialAdClosed(Platform::Object*, const Platform::EventArgs&) {
    // The game state tells which ad has closed: one from the level end or one from a commercial
    // break. After a break play stays paused behind the LevelStart menu, and closing that menu
    // makes InternetCheck test the connection when NeedsInternet is on.
    switch (Game::GameState()) {
    case GameStates::Completed:
    case GameStates::Failed: ChangeLevel(false); break;
    case GameStates::Paused: UIManager::ShowMenu(MenuTypes::LevelStart); break; // after a commercial break
    default: break;
    }
}

void LevelManagerBase::Instance_RewardedAdClosed(Platform::Object*, const Platform::EventArgs&) {
    // The location must be the same text OnFadeOutCompleted passes to ShowRewardedVideo; a video
    // shown from another place leaves the level as it is.
    if (AdManager::Instance().LastRewardLocation() == "Level_End") ChangeLevel(false);
}

void LevelManagerBase::ChangeLevel(bool skipSceneChange) {
    // A second fade-out or ad handler must not load the next scene again.
    if (MyLevelChanged) return;
    // The flag is not cleared here, so a call with skipSceneChange, which tidies up without
    // loading, also uses up this object's one level change.
    MyLevelChanged = true;
    UIManager::HideAllMenus(false);
    UIManager::Menus().Clear(); // the next scene's screens register afresh
    Game::SetGameState(GameStates::None);
    if (skipSceneChange) return;
    const int level = Settings::ReadIntSetting(SettingsLevelName, 0);
    // With BonusLevelPoint 5 the bonus scene comes at stored levels 6, 11 and 16; level 5 fails
    // the remainder test and level 1 the lower bound.
    if (HasBonusLevels && level >= BonusLevelPoint && level % BonusLevelPoint == 1) {
        Platform::SceneManager::LoadScene(BonusLevelScene, Platform::LoadSceneMode::Single);
        return;
    }
    // The game scene again; its new level object starts the next level.
    Platform::SceneManager::LoadScene(Platform::SceneManager::SceneName(0), Platform::LoadSceneMode::Single);
}

// ---- lookups

std::shared_ptr<Platform::Sprite> LevelManagerBase::GetProgressImage(const std::string& name) const {
    // The first entry with the name wins, and an unknown name gives null.
    for (const ProgressImage& entry : ProgressImages)
        if (entry.Name == name) return entry.Image;
    return nullptr;
}

std::string LevelManagerBase::GetSceneNameToLoad(const std::string& currentSceneName,
                                                 const std::string& nextSceneName) {
    static const std::string redirects = "GameScene#GameScene#VN_GameScene";
    for (const std::string& entry : SplitNonEmpty(redirects, '#')) {
        if (entry.compare(0, currentSceneName.size(), currentSceneName) != 0) continue;
        const std::vector<std::string> parts = SplitNonEmpty(entry, '$');
        if ((parts.size() >= 3 && parts[2] == nextSceneName) || parts.size() == 2) return parts[1];
    }
    return nextSceneName;
}
