/*
 * Runs one level from its start screen to its end: it counts the stickmen, drives the timer and
 * its warnings, turns swipes into moves and reacts to menus, message boxes and power-ups. OnFrame
 * reads input and plans a whole slide at once. The item layer then already shows where each
 * stickman will end, while the stickman itself still has to work through the commands queued for
 * it. PMovingStickmanCount holds back further swipes until those moves are over. Changes of game
 * state come back through Game_GameStateChanged, which starts play or deals with completion and
 * failure.
 */
#include "Scripts/Game/LevelManager.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Core/Errors.h"
#include "Platform/Core/NumberText.h"
#include "Platform/Core/Random.h"
#include "Platform/Core/Time.h"
#include "Platform/Input/Input.h"
#include "Platform/Physics/Physics.h"
#include "Platform/Physics/RaycastHit.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/Outline.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Services/Haptics.h"
#include "Platform/Services/PublisherSdk.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Image.h"
#include "Scripts/Base/CharacterCommand.h"
#include "Scripts/Base/ScenePlace.h"
#include "Scripts/Common/AudioManager.h"
#include "Scripts/Common/Extensions.h"
#include "Scripts/Common/FirstFrameOrder.h"
#include "Scripts/Common/LanguageManager.h"
#include "Scripts/Common/Mobile/MessageBox.h"
#include "Scripts/Common/Settings.h"
#include "Scripts/Common/UI/CompletedMenuManager.h"
#include "Scripts/Common/UI/HUDManager.h"
#include "Scripts/Common/UI/LevelStartMenuManager.h"
#include "Scripts/Common/UI/UIManager.h"
#include "Scripts/Common/UI/UnlockablePowerUpButton.h"
#include "Scripts/Common/UI/UnlockedMenuManager.h"
#include "Scripts/Game/Ground.h"
#include "Scripts/Game/Hole.h"
#include "Scripts/Game/LevelData.h"
#include "Scripts/Game/Stickman.h"
#include "Scripts/Game/WarpPipe.h"

using Platform::Color;
using Platform::SceneObject;
using Platform::Transform;
using Platform::Vector2Int;
using Platform::Vector3;
using Quorvane::MenuTypes;
using Quorvane::Settings;
using Quorvane::UIManager;
namespace Tweens = Platform::Tweens;

PLATFORM_REGISTER_COMPONENT(LevelManager) {
    type.ExecutionOrder(FirstFrameOrder::LevelManager);
    type.Field("RetryButton", &LevelManager::RetryButton);
    type.Field("CompleteEffect", &LevelManager::CompleteEffect);
    type.Field("ColorChangeEffect", &LevelManager::ColorChangeEffect);
    type.Field("PowerUps", &LevelManager::PowerUps);
    type.Field("TimerText", &LevelManager::TimerText);
    type.Field("GroundLayer", &LevelManager::GroundLayer);
    type.Field("ItemsLayer", &LevelManager::ItemsLayer);
    type.Method("RetryTapped", &LevelManager::RetryTapped);
}

namespace {

// Calls `check` with every tile the layer's cells hold.
template <class Check>
void ForEachTile(const LevelLayer& layer, Check check) {
    // Goes by array index from 0, not by board cell, so it needs no bounds. Empty cells are
    // skipped and `check` gets a tile that exists.
    const LevelLayer::TileArray& tiles = layer.Tiles();
    for (std::size_t x = 0; x < tiles.GetLength(0); ++x)
        for (std::size_t y = 0; y < tiles.GetLength(1); ++y)
            if (const Platform::Transform* tile =
                    tiles.At(static_cast<std::int64_t>(x), static_cast<std::int64_t>(y)).Get())
                check(tile->GetSceneObject());
}

// Ends the start of the level with an error that begins with the piece's place in the scene, so
// that a badly built board can be found and mended there.
void Refuse(const Platform::SceneObject& piece, const std::string& what) {
    throw Platform::FormatError(ScenePlace(piece) + ": " + what);
}

// The component the rules read of a board piece; its absence names the piece.
template <class T>
T& PieceComponent(const SceneObject& piece, const char* what) {
    // Asked anew on each use, although CheckBoardPieces has looked at the board before, so a piece
    // without its component gives an error with its place instead of a null access.
    if (T* component = piece.GetComponent<T>()) return *component;
    throw Platform::MissingReferenceError(ScenePlace(piece) + ": " + what);
}

// With no stored volume the default 0 counts as off, as does a stored 0; vibration too is off
// until a setting turns it on.
bool SoundOn() { return Settings::ReadFloatSetting("SoundVolume", 0.0f) > 0.0f; }
bool VibrationOn() { return Settings::ReadBoolSetting("Vibration", false); }

// Returns a copy, which lets StartPlay replace the placeholders without touching the language
// table.
std::string Sentence(const std::string& key) { return Quorvane::LanguageManager::Instance().Sentences().At(key); }

// Menus are registered by key under their base type, so the cast is checked: a screen of another
// type under the key throws with its path here rather than failing later on a missing member.
template <class Screen>
Screen& ScreenOf(MenuTypes key) {
    MenuManagerBase& screen = *UIManager::Menus().At(key);
    if (auto* typed = dynamic_cast<Screen*>(&screen)) return *typed;
    throw Platform::InvalidCastError(screen.DebugPath() + " is registered under the level's " +
                                     Screen::StaticType().name + " key but is no " + Screen::StaticType().name);
}

// The warning colours of the timer label.
constexpr Platform::Color32 TimerWhite{255, 255, 255, 255};
constexpr Platform::Color32 TimerOrange{255, 165, 0, 255};
constexpr Platform::Color32 TimerRed{255, 0, 0, 255};
// The outline of a stickman, and of the one under the finger in jump mode.
const Color OutlineNormal{0.0f, 0.0f, 0.0f, 1.0f};
const Color OutlineTouched{1.0f, 1.0f, 1.0f, 1.0f};

// Seconds the "Time" power-up adds.
constexpr float TimePowerUpSeconds = 30.0f;

// Stickmen walk 4 world units per second.
constexpr float SecondsPerUnit = 0.25f;

// One axis of the visit: `count` cells from `first` in steps of `step`.
struct Walk {
    std::int64_t first;
    std::int64_t step;
    std::int64_t count;

    // Over the cells from the smaller to the larger of position and
    // position + size, both included; backwards when `descending`.
    static Walk Over(int position, int size, bool descending) {
        // Summed in 64 bits, since position + size could leave the range of int. Position -3 with
        // size 6 gives low -3, high 3 and 7 cells; descending, the walk is {3, -1, 7} and At(6) is
        // -3. A negative size just swaps the two ends.
        const std::int64_t a = position, b = static_cast<std::int64_t>(position) + size;
        const std::int64_t low = std::min(a, b), high = std::max(a, b);
        return descending ? Walk{high, -1, high - low + 1} : Walk{low, 1, high - low + 1};
    }
    int At(std::int64_t index) const { return static_cast<int>(first + index * step); }
};

} // namespace

// Copies the registered fields and nothing of a running level: timer, counts, holes, sequences and
// event subscriptions belong to one instance. A field newly registered above has to be added here
// too, or copies lose it.
LevelManager::LevelManager(const LevelManager& other)
    : TileLevelManagerBase(other),
      GroundLayer(other.GroundLayer),
      ItemsLayer(other.ItemsLayer),
      ColorChangeEffect(other.ColorChangeEffect),
      RetryButton(other.RetryButton),
      CompleteEffect(other.CompleteEffect),
      PowerUps(other.PowerUps),
      TimerText(other.TimerText) {}

void LevelManager::OnFirstFrame() {
    TileLevelManagerBase::OnFirstFrame();
    // Set before the checks and the preparation, so that code reached from them finds this level
    // as the current one.
    PInstance = Platform::Ref<LevelManager>(this);
    // Comes before PrepareLevel so that a faulty board stops the level before any screen is shown
    // or counter filled.
    CheckBoardPieces();
    PrepareLevel();
    // After PrepareLevel: its Menu is nobody's business here.
    Game::GameStateChanged.Add(this, &LevelManager::Game_GameStateChanged);
    UIManager::MenuClosed.Add(this, &LevelManager::UIManager_MenuClosed);
    MessageBox::ButtonClicked.Add(this, &LevelManager::MessageBox_ButtonClicked);
    UnlockablePowerUpButton::PowerUpUseRequest.Add(this, &LevelManager::UnlockablePowerUpButton_PowerUpUseRequest);
    // Set last, after all four subscriptions. A start that throws earlier leaves it unset, and
    // OnRemove then has nothing to take back.
    MySubscribed = true;
}

void LevelManager::OnFrame() {
    TileLevelManagerBase::OnFrame();
    // Swipes made on the level-start screen move stickmen too, before play starts.
    const GameStates state = Game::GameState();
    if (state != GameStates::InGame &&
        !(state == GameStates::Menu && UIManager::CurrentMenu() == MenuTypes::LevelStart)) {
        // A start read before another screen came in is forgotten: the touch
        // that closes that screen ends in a frame the level reads again, and
        // would make a swipe from it.
        MySwipeBegan = false;
        return;
    }
    if (state == GameStates::InGame) {
        // Held at 0 because TimerTextOf throws on negative seconds: with 0.01 s left and a frame
        // of 0.02 s the label still gets 0. In states other than InGame this line is not reached,
        // so the timer stands still on the start screen and during a pause.
        PGameTimer = std::max(0.0f, PGameTimer - Platform::Time::DeltaTime());
        UpdateTimerText();
        if (PGameTimer <= 0.0f) {
            // The warnings still due come at once: the label ends red.
            MyCountDownSequence.Complete();
            Game::SetGameState(GameStates::Failed);
            return;
        }
    }
    // Jump mode takes over the touch completely: while it is on, no swipe is read. It comes before
    // the check for moving stickmen, so a jump can be chosen while others are still walking.
    if (JumpModeOn()) {
        CheckForJumpTap();
        return;
    }
    // A slide is planned from the cells and positions of stickmen at rest. Starting another one
    // during a walk would measure distances and colour delays from a point halfway.
    if (PMovingStickmanCount != 0) return;
    const SwipeDirections direction = CheckSwipe();
    if (direction != SwipeDirections::None) MoveStickmans(direction);
}

void LevelManager::OnRemove() {
    TileLevelManagerBase::OnRemove();
    MyPipeColors.clear();
    MyHoles.clear();
    // The sequences are killed first and their handles emptied afterwards; the other way round
    // there would be no handle left to stop them with.
    StopWarnings();
    MyCountDownSequence = {};
    MyCountDownSoundSequence = {};
    if (MySubscribed) {
        Game::GameStateChanged.Remove(this, &LevelManager::Game_GameStateChanged);
        UIManager::MenuClosed.Remove(this, &LevelManager::UIManager_MenuClosed);
        MessageBox::ButtonClicked.Remove(this, &LevelManager::MessageBox_ButtonClicked);
        UnlockablePowerUpButton::PowerUpUseRequest.Remove(this,
                                                          &LevelManager::UnlockablePowerUpButton_PowerUpUseRequest);
        MySubscribed = false;
    }
    // The next level's manager may already have entered itself, and its entry must stay; so just
    // an entry that points to this object is cleared.
    if (PInstance.Get() == this) PInstance.Reset();
}

void LevelManager::PrepareLevel() {
    // The total covers the stickmen on the board and those still waiting in holes: 5 on the board
    // and holes with 3 and 2 make 10. CheckLevelState completes the level when this number reaches
    // 0, so leaving out the holes would end it too early.
    PTotalStickmanCount = static_cast<int>(SceneObject::FindAllWithTag("Stickman").size());
    MyPipeColors.clear();
    // Each colour is kept once, however many pipes have it. Two red pipes and a blue one give two
    // entries, so a colour wheel does not favour a colour for having more pipes.
    for (const WarpPipe* pipe : SceneObject::FindObjectsOfType<WarpPipe>())
        if (std::find(MyPipeColors.begin(), MyPipeColors.end(), pipe->PipeColor) == MyPipeColors.end())
            MyPipeColors.push_back(pipe->PipeColor);
    MyHoles.clear();
    for (Hole* hole : SceneObject::FindObjectsOfType<Hole>()) {
        MyHoles.emplace_back(hole);
        PTotalStickmanCount += static_cast<int>(hole->Stickmen.size());
    }

    LevelStartMenuManager& start = ScreenOf<LevelStartMenuManager>(MenuTypes::LevelStart);
    HUDManager& hud = ScreenOf<HUDManager>(MenuTypes::HUD);
    MyLevelStartMenuManager = Platform::Ref<LevelStartMenuManager>(start);
    MyHUDManager = Platform::Ref<HUDManager>(hud);
    // Nothing in the level changes the score afterwards.
    hud.ScorePrefix = Sentence("Moves") + " : ";
    // MyLevel keeps this number until the level is gone, even after completion has stored the next
    // one. The reports to the publisher and the search for unlocked power-ups rely on that.
    MyLevel = Settings::ReadIntSetting(SettingsLevelName, 1);
    hud.SetLevel(MyLevel);

    LevelData* data = LevelData::FindFirst();
    MyLevelData = Platform::Ref<LevelData>(data);
    if (data) {
        // Refused here with the name of the field, before the time reaches the timer label or the
        // warning sequence; NaN and infinity would never count down to 0.
        if (!std::isfinite(data->LevelTime) || data->LevelTime < 0.0f)
            throw Platform::FormatError(ScenePlace(data->GetSceneObject()) +
                                        ", component 'LevelData', field 'LevelTime': the level's time must be 0 "
                                        "seconds or more, it is " +
                                        Platform::NumberText::FormatFloat(data->LevelTime));
        // Has to be set before PrepareHUD, which places the warnings by it and writes it to the
        // label. A scene without LevelData keeps the PGameTimer it had.
        PGameTimer = data->LevelTime;
        start.HandSlideDirection = data->HintSwipeDirection;
        data->PlaceMainCamera();
    }
    PrepareHUD(true);

    // The restart button and the power-up buttons stay hidden on the start screen; StartPlay shows
    // them again.
    if (SceneObject* retry = RetryButton.Get()) retry->SetActive(false);
    // A copy: a button's refresh may remove another.
    const std::vector<Platform::Ref<UnlockablePowerUpButton>> buttons = UnlockablePowerUpButton::Buttons();
    for (const Platform::Ref<UnlockablePowerUpButton>& button : buttons) {
        if (!button) continue;
        button->UpdateButtonUI();
        button->GetSceneObject().SetActive(false);
    }
    if (SoundOn()) AudioManager::Instance->PlayMusic("InGame_Music", true);
    UIManager::ShowMenu(MenuTypes::LevelStart);
    Game::SetGameState(GameStates::Menu);
}

// ---- timer

void LevelManager::PrepareHUD(bool pause) {
    // Builds both warning sequences anew from the present PGameTimer, so it must run again
    // whenever time is added. The old ones are killed first, or their sounds and colours would
    // still come at the former times.
    MyCountDownSoundSequence.Kill();
    MyCountDownSoundSequence = Tweens::CreateSequence().SetTarget(*this);
    for (const char* clip : {"CountDown1", "CountDown1", "CountDown1", "CountDown2"})
        MyCountDownSoundSequence.AppendInterval(1.0f).AppendCallback(
            [name = std::string(clip)] { AudioManager::PlayEffect(name); });
    // Held until the colour sequence below starts it. Its four clips then come 1, 2, 3 and 4
    // seconds later, the last one as the time runs out.
    MyCountDownSoundSequence.Pause();

    Platform::Text& label = *TimerText;
    label.SetColor(TimerWhite.ToColor());
    MyCountDownSequence.Kill();
    const Platform::Ref<Platform::Text> labelRef(label);
    // The callback gets its own handle to the sounds made in this call and does not read the
    // member, which a later PrepareHUD replaces.
    const Platform::Sequence sounds = MyCountDownSoundSequence;
    // With 60 seconds on the timer the sounds are started at 56, the label turns orange together
    // with the first clip at 57, and red at 60. The intervals after the first must add up to the 4
    // seconds taken off it, or red would miss the end.
    MyCountDownSequence = Tweens::CreateSequence()
                              .SetTarget(*this)
                              .AppendInterval(PGameTimer - 4.0f)
                              .AppendCallback([sounds] { sounds.Play(); })
                              .AppendInterval(1.0f)
                              .AppendCallback([labelRef] { labelRef->SetColor(TimerOrange.ToColor()); })
                              .AppendInterval(3.0f)
                              .AppendCallback([labelRef] { labelRef->SetColor(TimerRed.ToColor()); });
    if (pause) MyCountDownSequence.Pause();
    UpdateTimerText();
}

// Used when the level is completed or removed. The sequences are killed, not completed as at the
// time-out, because a finished level should not have its label turn red.
void LevelManager::StopWarnings() {
    MyCountDownSequence.Kill();
    MyCountDownSoundSequence.Kill();
}

std::string LevelManager::TimerTextOf(float seconds) {
    // Pads to at least two digits but never cuts: 5 gives "05" and 100 gives "100". The cap is
    // there because converting a float beyond the 64-bit range to an integer is undefined.
    const auto twoDigits = [](float whole) {
        // Far beyond any level's time the minutes stop at the end of the range.
        const std::string digits = Platform::NumberText::FormatInt(
            whole >= 9.0e18f ? std::int64_t{9'000'000'000'000'000'000} : static_cast<std::int64_t>(whole));
        return digits.size() < 2 ? "0" + digits : digits;
    };
    if (!std::isfinite(seconds) || seconds < 0.0f)
        throw Platform::ArgumentError("The timer cannot show " + Platform::NumberText::FormatFloat(seconds) + " s");
    // Fractions are cut off, not rounded: 75.9 seconds give 1 minute and 15 seconds, "01:15". The
    // label therefore reads "00:00" during the last second of play. Minutes do not roll over into
    // hours, so 6000 seconds show as "100:00".
    return twoDigits(std::trunc(seconds / 60.0f)) + ":" + twoDigits(std::trunc(std::fmod(seconds, 60.0f)));
}

void LevelManager::UpdateTimerText() { TimerText->SetText(TimerTextOf(PGameTimer)); }

// ---- the level's course

void LevelManager::Game_GameStateChanged(Platform::Object*, const GameStateChangedEventArgs& e) {
    // Acts on the state the game is in now; the event supplies just the state before it, which
    // tells a fresh start from the end of a pause.
    switch (Game::GameState()) {
    case GameStates::Menu:
        // The check avoids opening the start screen a second time when it is already the current
        // menu.
        if (UIManager::CurrentMenu() != MenuTypes::LevelStart) UIManager::ShowMenu(MenuTypes::LevelStart);
        break;
    case GameStates::InGame:
        // Back from a pause, play simply goes on.
        if (e.PreviousState() != GameStates::Paused) StartPlay();
        break;
    case GameStates::Completed:
        // The report can follow, as ProcessLevelCompletion stores the next level's number in the
        // settings but leaves MyLevel at the one just finished.
        ProcessLevelCompletion();
        Platform::PublisherSdk::LevelCompleted(MyLevel);
        break;
    case GameStates::Failed:
        ProcessLevelFail();
        Platform::PublisherSdk::LevelFailed(MyLevel);
        break;
    case GameStates::None:
    case GameStates::Paused: break;
    }
}

void LevelManager::StartPlay() {
    // PrepareHUD left the sequence paused, so the time spent on the start screen does not bring
    // the warnings forward.
    MyCountDownSequence.Play();
    if (SceneObject* retry = RetryButton.Get()) retry->SetActive(true);
    const std::vector<Platform::Ref<UnlockablePowerUpButton>> buttons = UnlockablePowerUpButton::Buttons();
    for (const Platform::Ref<UnlockablePowerUpButton>& button : buttons)
        if (button) button->GetSceneObject().SetActive(true);
    // The sentence holds a backslash and an "n" as two characters, which become a real line break.
    // After that "#$" becomes the number of stickmen, those in holes included: with 10 of them,
    // "Guide #$ home" reads "Guide 10 home".
    std::string text = Extensions::ReplaceAll(Sentence("Level_Announcement"), "\\n", "\n");
    text = Extensions::ReplaceAll(std::move(text), "#$", Platform::NumberText::FormatInt(PTotalStickmanCount));
    Announcements().emplace_back(std::move(text), std::string(), 1.0f);
    Platform::PublisherSdk::LevelStarted(MyLevel);
}

void LevelManager::ProcessLevelCompletion() {
    // The level can be won within the last 4 seconds, when the countdown is already sounding;
    // without this it would go on over the celebration.
    StopWarnings();
    // A finished level offers no restart.
    if (SceneObject* retry = RetryButton.Get()) retry->SetActive(false);
    if (SceneObject* effect = CompleteEffect.Get()) effect->SetActive(true);
    CompletedMenuManager& completed = ScreenOf<CompletedMenuManager>(MenuTypes::Completed);
    completed.TopText->SetText(Sentence("Level") + " : " + Platform::NumberText::FormatInt(MyLevel));
    completed.BottomText->SetText(Sentence(Platform::Random::Range(0, 100) < 50 ? "GoodJob" : "KeepItUp"));
    completed.ProgressSound = "Fireworks";
    completed.ProgressPercentageEnd = 100.0f;
    Settings::WriteSetting("LastPlayed" + SettingsLevelName, 0);
    // Added in 64 bits and then brought back into the range of int, so the highest possible level
    // number stays where it is instead of overflowing.
    Settings::WriteSetting(SettingsLevelName, Extensions::Saturated(std::int64_t{MyLevel} + 1));
    // Progress is saved before the delayed menu appears, so it does not depend on the player
    // waiting for that screen or closing it.
    SaveSettings();
    if (VibrationOn()) Platform::Haptics::Vibrate(500, 1);
    AudioManager::PlayEffect("Tada");
    // The second's delay leaves the board, the effect and the sound to themselves before the menu
    // covers them. The texts set above are in place by then.
    Tweens::DelayedCall(1.0f, [] { UIManager::ShowMenu(MenuTypes::Completed); }).SetTarget(*this);
}

void LevelManager::ProcessLevelFail() {
    // Needs no StopWarnings for the label: OnFrame has completed the colour sequence before it set
    // the Failed state that leads here.
    if (SceneObject* retry = RetryButton.Get()) retry->SetActive(false);
    if (VibrationOn()) Platform::Haptics::Vibrate(500, 1);
    UIManager::ShowMenu(MenuTypes::Failed);
}

void LevelManager::RetryTapped() {
    AudioManager::PlayEffect("ButtonTap");
    // Only a level in play can be restarted; and play is held only behind a
    // box that can let it go again.
    if (Game::GameState() != GameStates::InGame || !MessageBox::Instance()) return;
    // The pause comes before the box: OnFrame stops counting and reading swipes while the question
    // is open. MyRestartAsked records that an answer is due, so that closing the box without one
    // can still end the pause.
    Game::SetGameState(GameStates::Paused);
    MyRestartAsked = true;
    // The order of the two captions fixes the indexes read in MessageBox_ButtonClicked: 0 for
    // "Yes" and 1 for "No".
    MessageBox::ShowMessageBox(Sentence("Restart_Title"), Sentence("Restart_Description"), RestartMessageBoxId,
                               {Sentence("Yes"), Sentence("No")});
}

void LevelManager::MessageBox_ButtonClicked(Platform::Object*, const MessageBoxButtonClickedEventArgs& e) {
    // The event serves message boxes in general; answers to other questions must not touch the
    // level.
    if (e.MessageId() != RestartMessageBoxId) return;
    // Cleared as soon as an answer is in, so that the box's own closing, handled in
    // UIManager_MenuClosed, does not resume play after a "Yes".
    MyRestartAsked = false;
    // The level may have ended while the question was open: its end stands.
    if (Game::GameState() != GameStates::Paused) return;
    switch (e.ButtonIndex()) {
    case 0: // Yes: the same level again
        // The given-up attempt is reported directly. Setting the Failed state instead would also
        // bring up the failed menu, while here the screen fades straight into the retry.
        Platform::PublisherSdk::LevelFailed(MyLevel);
        PRetry = true;
        FadeOutScreen(0.5f, 0.0f);
        break;
    case 1: // No
        Game::SetGameState(GameStates::InGame);
        break;
    default: break;
    }
}

void LevelManager::UIManager_MenuClosed(Platform::Object*, const Quorvane::MenuClosedEventArgs& e) {
    switch (e.ClosedMenu()) {
    case MenuTypes::Completed:
        // MyLevel is still the level just finished. If a power-up is tied to it, the first such
        // entry gets the unlocked screen and the fade waits until that screen is closed; otherwise
        // the case falls through and the level fades out at once.
        for (const PowerUpInfo& powerUp : PowerUps) {
            if (powerUp.LevelNo != MyLevel) continue;
            ProcessUnlockedScreen(powerUp);
            return;
        }
        [[fallthrough]];
    case MenuTypes::Failed:
    case MenuTypes::Unlocked:
        // True after a failure and false after a completed or unlocked screen, which sets
        // repeating the level apart from going on.
        PRetry = e.ClosedMenu() == MenuTypes::Failed;
        FadeOutScreen(0.5f, 0.75f);
        break;
    case MenuTypes::MessageBox:
        // Closed without an answer: play goes on as after "No".
        if (MyRestartAsked && MessageBox::MessageId == RestartMessageBoxId) {
            MyRestartAsked = false;
            if (Game::GameState() == GameStates::Paused) Game::SetGameState(GameStates::InGame);
        }
        break;
    default: break;
    }
}

// The text and picture are filled in before the menu is shown. Its closing comes back to
// UIManager_MenuClosed, which then fades the level out.
void LevelManager::ProcessUnlockedScreen(const PowerUpInfo& powerUp) {
    UnlockedMenuManager& unlocked = ScreenOf<UnlockedMenuManager>(MenuTypes::Unlocked);
    unlocked.DescriptionText->SetText(Sentence(powerUp.DescriptionKey));
    unlocked.UnlockedImage->SetSprite(powerUp.Image);
    UIManager::ShowMenu(MenuTypes::Unlocked);
}

void LevelManager::CheckBoardPieces() const {
    // A layer the map does not have is passed over here. In the layers that exist, the first
    // faulty piece ends the check.
    if (const auto* ground = LevelMap().Find(GroundLayer)) {
        ForEachTile(**ground, [&](const Platform::SceneObject& tile) {
            if (!tile.GetComponent<Ground>())
                Refuse(tile, "a tile of the ground layer '" + GroundLayer + "' carries no Ground");
        });
    }
    if (const auto* items = LevelMap().Find(ItemsLayer)) {
        // Items with neither tag pass unchecked: MoveStickman needs no component of them, they
        // simply block the way.
        ForEachTile(**items, [&](const Platform::SceneObject& item) {
            if (item.CompareTag("Pipe") && !item.GetComponent<WarpPipe>())
                Refuse(item, "an item tagged \"Pipe\" carries no WarpPipe");
            if (item.CompareTag("Stickman") && !item.GetComponent<Stickman>())
                Refuse(item, "an item tagged \"Stickman\" carries no Stickman");
        });
    }
}

// ---- swipes

SwipeDirections LevelManager::CheckSwipe() {
    // Follows the first touch alone and looks just at its beginning and end; the path between them
    // does not matter. An end counts only after a beginning was read, otherwise the distance would
    // be taken from an old start point.
    const std::vector<Platform::Touch>& touches = Platform::Input::Touches();
    if (touches.empty()) return SwipeDirections::None;
    const Platform::Touch& touch = touches.front();
    switch (touch.phase) {
    case Platform::TouchPhase::Began:
        MyStartTouchPosition = touch.position;
        MySwipeBegan = true;
        return SwipeDirections::None;
    case Platform::TouchPhase::Ended:
        if (!MySwipeBegan) return SwipeDirections::None;
        MyEndTouchPosition = touch.position;
        return DetectSwipeDirection();
    default: return SwipeDirections::None;
    }
}

SwipeDirections LevelManager::DetectSwipeDirection() const {
    const Platform::Vector2 d = MyEndTouchPosition - MyStartTouchPosition;
    // Too short a movement is a tap, not a swipe. Beyond the threshold the longer axis decides:
    // (30, -80) is Down and (-80, 30) is Left. Equal lengths go to the vertical, so (50, 50) is
    // Up.
    if (d.Magnitude() < MySwipeThreshold) return SwipeDirections::None;
    if (std::abs(d.x) > std::abs(d.y)) return d.x > 0.0f ? SwipeDirections::Right : SwipeDirections::Left;
    return d.y > 0.0f ? SwipeDirections::Up : SwipeDirections::Down;
}

// Up on the screen is +z in the world and right is +x; the height never changes. For None the
// vector is zero, and a slide with it would end at its first step.
Vector3 LevelManager::GetDirectionVector(SwipeDirections direction) {
    switch (direction) {
    case SwipeDirections::Up: return {0.0f, 0.0f, 1.0f};
    case SwipeDirections::Down: return {0.0f, 0.0f, -1.0f};
    case SwipeDirections::Left: return {-1.0f, 0.0f, 0.0f};
    case SwipeDirections::Right: return {1.0f, 0.0f, 0.0f};
    default: return {};
    }
}

// ---- moves

void LevelManager::MoveStickmans(SwipeDirections direction) {
    // Plans the whole swipe in one pass. The front stickman goes first, so those behind find its
    // old cell free and its new one taken. With stickmen in rows 2 and 3, Up and row 5 the last
    // free one, row 3 goes to 5 and then row 2 to 4. Since each lands in cells already visited,
    // none is moved twice.
    const Vector3 v = GetDirectionVector(direction);
    LevelLayer& ground = *LevelMap().At(GroundLayer);
    LevelLayer& items = *LevelMap().At(ItemsLayer);
    const Platform::BoundsInt bounds = ground.Bounds();
    // Rows and cells in the order that visits each stickman before those behind it.
    const Walk rows = Walk::Over(bounds.position.y, bounds.size.y, direction == SwipeDirections::Up);
    const Walk cells = Walk::Over(bounds.position.x, bounds.size.x, direction == SwipeDirections::Right);
    bool anyMoved = false;
    for (std::int64_t row = 0; row < rows.count; ++row) {
        for (std::int64_t column = 0; column < cells.count; ++column) {
            const Transform* item = items.GetTileFromPosition({cells.At(column), rows.At(row)}).Get();
            if (!item) continue;
            const SceneObject& object = item->GetSceneObject();
            if (!object.CompareTag("Stickman")) continue;
            Stickman& stickman = PieceComponent<Stickman>(object, "an item tagged \"Stickman\" carries no Stickman");
            // The walking sound starts once per swipe, with the first stickman that moves, and not
            // at all if none can.
            if (MoveStickman(stickman, v, ground, items) && !anyMoved) {
                anyMoved = true;
                if (SoundOn()) AudioManager::Instance->PlaySound("Walk");
            }
        }
    }
}

bool LevelManager::MoveStickman(Stickman& stickman, Vector3 moveVector, LevelLayer& groundLayer,
                                LevelLayer& itemsLayer) {
    // Steps cell by cell until something stops the slide, then queues the commands for it.
    // `previous` trails one step behind `at`, so after the loop it holds the last free place, or
    // the start if the first step was already blocked.
    const Vector3 start = stickman.GetTransform().Position();
    Vector3 at = start;
    Platform::Vector2 previous;
    bool enteredPipe = false;
    for (;;) {
        previous = {at.x, at.z};
        at.x += moveVector.x * CellSize;
        at.z += moveVector.z * CellSize;
        // Far from the origin a step can be lost to rounding; the slide ends
        // there rather than stepping on the spot for ever.
        if (at.x == previous.x && at.z == previous.y) break;
        const Vector2Int cell = CellOfStickman(stickman, at);
        const Transform* tile = groundLayer.GetTileFromPosition(cell).Get();
        // The board ends where no ground tile lies, and an inactive tile counts as a gap as well.
        if (!tile || !tile->GetSceneObject().ActiveInHierarchy()) break;
        const Transform* item = itemsLayer.GetTileFromPosition(cell).Get();
        if (!item) {
            at.y += moveVector.y * CellSize;
            const Ground& ground = PieceComponent<Ground>(tile->GetSceneObject(), "a ground tile carries no Ground");
            if (ground.GroundType == GroundType::ColorWheel) QueueColorChange(stickman, at);
            continue;
        }
        const SceneObject& object = item->GetSceneObject();
        // The colour compared is the one before the slide, since changes from wheels passed on the
        // way are applied later. A red stickman that crosses a wheel still enters just a red pipe
        // at the end of this slide. Any item stops the slide, a matching pipe included.
        if (object.CompareTag("Pipe"))
            enteredPipe = PieceComponent<WarpPipe>(object, "an item tagged \"Pipe\" carries no WarpPipe").PipeColor ==
                stickman.StickmanColor;
        break;
    }
    // Takes x and z from the last free place, because `at` may already lie in the blocked cell.
    const Vector3 last(previous.x, at.y, previous.y);
    const bool walks = !((start - last).SqrMagnitude() < 1e-10f);
    // Blocked on the spot with no matching pipe ahead: nothing is queued or counted. A stickman
    // right next to its pipe does not walk but still goes on to the jump.
    if (!walks && !enteredPipe) return false;

    std::vector<CharacterCommand>& commands = stickman.Commands;
    if (walks) {
        // The duration follows from the distance: from x = 0 to x = 2 is 2 units, so the command
        // ends in 0.5 seconds.
        commands.emplace_back(CharacterCommands::Walk,
                              Extensions::ConvertVector3toCommandString(last) + "," +
                                  Platform::NumberText::FormatFloat(Vector3::Distance(start, last) * SecondsPerUnit));
        // The layer is changed now, though the walk is still to come, because the stickmen visited
        // next plan their slides by it.
        itemsLayer.SetTileAtPosition(CellOfStickman(stickman, start), {});
        itemsLayer.SetTileAtPosition(CellOfStickman(stickman, last), stickman.GetTransform());
    }
    if (enteredPipe) {
        // For turning, any point ahead will do, so the plain direction is added; the jump needs
        // the pipe's own cell and therefore the full CellSize.
        commands.emplace_back(CharacterCommands::LookAt, Extensions::ConvertVector3toCommandString(last + moveVector));
        commands.emplace_back(CharacterCommands::Animate, "Jump");
        commands.emplace_back(CharacterCommands::JumpTo,
                              Extensions::ConvertVector3toCommandString(last + moveVector * CellSize) + ",0.5,0.25");
        // The stickman has left the board: those visited after it may take its cell.
        itemsLayer.SetTileAtPosition(CellOfStickman(stickman, last), {});
        stickman.SetDidEnterPipe(true);
    }
    // Must be the last command, as it marks the end of the move. It goes with the counter raised
    // below: each queued move adds one, and swipes wait until the count is back at 0.
    commands.emplace_back(CharacterCommands::CallMethod, "MoveFinished");
    ++PMovingStickmanCount;
    return true;
}

Vector2Int LevelManager::CellOfStickman(const Stickman& stickman, Vector3 position) const {
    static const std::string Subject = "the stickman's world position";
    // A position that cannot be turned into a cell is reported with the stickman's place in the
    // scene, which CellOf does not know.
    try {
        return CellOf(position, CellSize, CellRule::Nearest, Subject);
    } catch (const Platform::FormatError& error) {
        throw Platform::FormatError(ScenePlace(stickman.GetSceneObject()) + ": " + error.what());
    }
}

// ---- colour wheels

void LevelManager::QueueColorChange(Stickman& stickman, Vector3 wheel) {
    // Shuffling and then taking the first different colour gives a random choice: with red, blue
    // and green pipes a red stickman becomes blue or green. If its own colour is the only one,
    // nothing is queued.
    Extensions::Shuffle(MyPipeColors);
    // The colour the stickman has now, not one picked up earlier in this slide.
    const auto other = std::find_if(MyPipeColors.begin(), MyPipeColors.end(),
                                    [&](ItemColors color) { return color != stickman.StickmanColor; });
    if (other == MyPipeColors.end()) return;
    stickman.ColorChangeList().push_back(*other);
    // The change is timed for the moment the walk reaches the wheel. The stickman still stands at
    // its start here, so wheels 2 and 5 units away give 0.5 and 1.25 seconds, and the changes come
    // in the order in which they were listed.
    const float delay = Vector3::Distance(stickman.GetTransform().Position(), wheel) * SecondsPerUnit;
    Platform::Tweens::DelayedCall(delay,
                                  [level = Platform::Ref<LevelManager>(this),
                                   target = Platform::Ref<Stickman>(stickman)] { level->ApplyColorChange(*target); })
        .SetTarget(stickman);
}

void LevelManager::ApplyColorChange(Stickman& stickman) const {
    std::vector<ItemColors>& picked = stickman.ColorChangeList();
    if (picked.empty())
        throw Platform::OutOfRangeError(stickman.DebugPath() + ": a colour change came with no colour picked up");
    // Takes the oldest entry and removes it, so that each delayed call uses up exactly the colour
    // QueueColorChange listed for it.
    stickman.StickmanColor = picked.front();
    picked.erase(picked.begin());
    stickman.UpdateStickmanColor();
    ShowBoardEffect(ColorChangeEffect, stickman.GetTransform().Position() + Vector3(0.0f, 0.5f, 0.0f), "ColorChange");
}

void LevelManager::ShowBoardEffect(const Platform::Template& effect, Vector3 position, const std::string& sound) {
    // The effect is optional; sound and vibration come without it too, each by its own setting.
    if (effect) Platform::Instantiate(effect).GetTransform().SetPosition(position);
    if (SoundOn()) AudioManager::Instance->PlaySound(sound);
    if (Settings::ReadBoolSetting("Vibration", false)) Platform::Haptics::Vibrate(50, 1);
}

// ---- the end of a move

void LevelManager::CheckLevelState() {
    if (SoundOn()) AudioManager::Instance->StopSound("Walk");
    if (!MyHoles.empty() && PHoleStickmanCount > 0) CheckStickmanFromHole();
    if (PTotalStickmanCount == 0) Game::SetGameState(GameStates::Completed);
}

void LevelManager::CheckStickmanFromHole() {
    // Shuffled so that it is not always the same hole that sends the next stickman when fewer are
    // due than there are holes.
    Extensions::Shuffle(MyHoles);
    std::size_t index = 0;
    while (index < MyHoles.size()) {
        Hole& hole = *MyHoles[index];
        if (hole.CheckForNextStickman()) {
            // PHoleStickmanCount is the number still to be let out and must be above 0 on entry,
            // or this test for 0 would be missed. With 2 due, a hole that delivers, an empty one
            // and another that delivers: the count goes to 1, the second is dropped, and the third
            // brings it to 0. What is left over waits for the next call.
            if (--PHoleStickmanCount == 0) return;
            ++index;
        } else if (hole.Stickmen.empty()) {
            // The next hole takes this one's index.
            MyHoles.erase(MyHoles.begin() + static_cast<std::ptrdiff_t>(index));
        } else {
            // This hole could not deliver now but still has stickmen, so it stays in the list for
            // a later pass.
            ++index;
        }
    }
}

// ---- power-ups

void LevelManager::UnlockablePowerUpButton_PowerUpUseRequest(Platform::Object* sender, const Platform::EventArgs&) {
    auto* button = dynamic_cast<UnlockablePowerUpButton*>(sender);
    // Out of play a use would be spent for nothing: the button is as it was.
    if (Game::GameState() != GameStates::InGame) {
        if (button) button->UpdateButtonUI();
        return;
    }
    // Replaces the button chosen before. Since jump mode depends on this reference, choosing
    // "Time" during it ends the mode without spending the jump.
    MyActivePowerUpButton = Platform::Ref<UnlockablePowerUpButton>(button);
    if (!button) return;
    if (button->PowerUpKey == "Time") {
        // The time is added before PrepareHUD, which writes the new value to the label: 12.5
        // seconds become 42.5, shown as "00:42".
        PGameTimer += TimePowerUpSeconds;
        // The new colour sequence stays paused: the label stays white until the time-out.
        PrepareHUD(true);
        Announce("PowerUp_Time_Used", "PowerUp_Use");
        UsePowerUp(*button);
    } else if (button->PowerUpKey == "Jump") {
        // The use is spent by the jump.
        Announce("PowerUp_Jump_Used", "PowerUp_Use");
    }
}

void LevelManager::Announce(const std::string& sentenceKey, const std::string& sound) {
    Announcements().emplace_back(Sentence(sentenceKey), sound, 1.0f);
}

void LevelManager::UsePowerUp(UnlockablePowerUpButton& button) {
    // A failure to save is reported and the button redrawn, but play goes on: by now the power-up
    // has already had its effect. Errors of other kinds are passed on.
    try {
        button.PowerUpUsed();
    } catch (const Platform::IOError& e) {
        Platform::Engine::ReportError(DebugPath() + " saving a power-up use", e);
        button.UpdateButtonUI();
    }
}

bool LevelManager::JumpModeOn() const {
    // There is no separate flag: the mode lasts as long as the chosen button exists and has the
    // key "Jump". Emptying the reference ends it.
    const UnlockablePowerUpButton* button = MyActivePowerUpButton.Get();
    return button && button->PowerUpKey == "Jump";
}

void LevelManager::CheckForJumpTap() {
    // Runs each frame of jump mode. The stickman under the finger is outlined while the touch
    // lasts, and lifting the finger chooses it. Without a touch `stickman` stays null, which also
    // takes the outline off the last one.
    Stickman* stickman = nullptr;
    bool tap = false;
    if (Platform::Input::TouchCount() > 0) {
        const Platform::TouchPhase phase = Platform::Input::GetTouch(0).phase;
        if (phase == Platform::TouchPhase::Ended)
            tap = true;
        else if (phase == Platform::TouchPhase::Began)
            MyDidStartStickmanTouch = true;
        stickman = GetStickmanFromPosition(Platform::Input::MousePosition());
    }
    // The last one may have gone into a pipe since: its reference reads none then.
    Stickman* last = MyLastTouchedStickman.Get();
    // Outlines are changed just when the finger passes to another stickman, or on or off one, not
    // in each frame.
    if (stickman != last) {
        if (last) SetOutline(*last, OutlineNormal);
        if (stickman) SetOutline(*stickman, OutlineTouched);
    }
    if (tap) {
        if (stickman) {
            // One still on its way is left alone: its own move ends first.
            if (Rests(*stickman)) JumpStickmanDirectlyToPipe(*stickman);
            SetOutline(*stickman, OutlineNormal);
            stickman = nullptr;
        } else if (MyDidStartStickmanTouch) {
            Announce("PowerUp_Jump_Used", "Wrong");
        }
        MyDidStartStickmanTouch = false;
    }
    MyLastTouchedStickman = Platform::Ref<Stickman>(stickman);
}

bool LevelManager::Rests(const Stickman& stickman) {
    // At rest means no command running or waiting, no MoveFinished pending, not in a pipe and no
    // tween on the transform, the component or the object. A colour change still to come is a
    // delayed call with the stickman as its target, so the jump also waits for that, and the pipe
    // is chosen by the final colour.
    return !stickman.CurrentCommand() && stickman.Commands.empty() && !stickman.IsInvoking("MoveFinished") &&
        !stickman.DidEnterPipe() && !Tweens::IsTweening(stickman.GetTransform()) && !Tweens::IsTweening(stickman) &&
        !Tweens::IsTweening(stickman.GetSceneObject());
}

void LevelManager::SetOutline(Stickman& stickman, Color color) {
    PieceComponent<Platform::Outline>(stickman.GetSceneObject(), "a stickman carries no Outline").SetColor(color);
}

Stickman* LevelManager::GetStickmanFromPosition(Vector3 screenPosition) {
    const Platform::Camera* camera = Platform::Camera::Main();
    if (!camera) throw Platform::MissingReferenceError("There is no main camera to find the stickman under a touch");
    const std::optional<Platform::RaycastHit> hit =
        Platform::Physics::Raycast(camera->ScreenPointToRay(screenPosition));
    // Only the object the ray returns counts, and it must carry the tag itself: a stickman behind
    // something else is not found, and a touch beside everything gives null.
    if (!hit) return nullptr;
    const SceneObject* object = hit->object.Get();
    if (!object || !object->CompareTag("Stickman")) return nullptr;
    return object->GetComponent<Stickman>();
}

// Needs jump mode to be on, as it spends the use of the active button. It takes the first pipe of
// the stickman's colour, by column and then by row from the low end, which need not be the
// nearest. If no pipe matches, nothing is queued or spent and the mode stays on.
void LevelManager::JumpStickmanDirectlyToPipe(Stickman& stickman) {
    LevelLayer& items = *LevelMap().At(ItemsLayer);
    const Platform::BoundsInt bounds = items.Bounds();
    const Walk columns = Walk::Over(bounds.position.x, bounds.size.x, false);
    const Walk rows = Walk::Over(bounds.position.y, bounds.size.y, false);
    for (std::int64_t column = 0; column < columns.count; ++column) {
        for (std::int64_t row = 0; row < rows.count; ++row) {
            const Transform* item = items.GetTileFromPosition({columns.At(column), rows.At(row)}).Get();
            if (!item || !item->GetSceneObject().CompareTag("Pipe")) continue;
            if (PieceComponent<WarpPipe>(item->GetSceneObject(), "an item tagged \"Pipe\" carries no WarpPipe")
                    .PipeColor != stickman.StickmanColor)
                continue;
            const Vector3 pipe = item->Position();
            // The jump takes as long as walking the straight line would: 6 units make 1.5 seconds.
            const float seconds = Vector3::Distance(stickman.GetTransform().Position(), pipe) * SecondsPerUnit;
            std::vector<CharacterCommand>& commands = stickman.Commands;
            commands.emplace_back(CharacterCommands::LookAt, Extensions::ConvertVector3toCommandString(pipe));
            commands.emplace_back(CharacterCommands::Animate, "Jump");
            commands.emplace_back(CharacterCommands::JumpTo,
                                  Extensions::ConvertVector3toCommandString(pipe + Vector3(0.0f, 0.25f, 0.0f)) +
                                      ",0.5," + Platform::NumberText::FormatFloat(seconds));
            // The cell keeps the stickman until it is removed at the end of its move.
            stickman.SetDidEnterPipe(true);
            commands.emplace_back(CharacterCommands::CallMethod, "MoveFinished");
            // Counted like a slide, so swipes wait for the jump as well.
            ++PMovingStickmanCount;
            UnlockablePowerUpButton& button = *MyActivePowerUpButton;
            // Jump mode ends before the use is booked, so it is over even if saving fails. The
            // button is held by reference beforehand, because this line empties the member.
            MyActivePowerUpButton.Reset();
            UsePowerUp(button);
            return;
        }
    }
}
