#pragma once

#include <string>
#include <vector>

#include "Platform/Core/Event.h"
#include "Platform/Core/Math.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Template.h"
#include "Platform/Tween/Sequence.h"
#include "Platform/UI/Text.h"
#include "Scripts/Base/LevelLayer.h"
#include "Scripts/Base/TileLevelManagerBase.h"
#include "Scripts/Common/Game.h"
#include "Scripts/Common/UI/MenuClosedEventArgs.h"
#include "Scripts/Game/ItemColors.h"
#include "Scripts/Game/PowerUpInfo.h"
#include "Scripts/Game/SwipeDirections.h"

class HUDManager;
class Hole;
class LevelData;
class LevelStartMenuManager;
class MessageBoxButtonClickedEventArgs;
class Stickman;
class UnlockablePowerUpButton;

// The level object of the stickman puzzle. The board pieces reach the running
// level through Instance, which it publishes in its first frame, after the
// grid is built, and withdraws when it is removed.
//
// It prepares the level behind the level-start screen (state Menu), runs the
// timer and its warnings while in play (InGame), answers the game state's
// Completed and Failed with their screens, asks before a restart, and
// decides what follows when an end screen closes. The power-ups: "Time" adds
// 30 s; "Jump" turns taps into a mode in which the tapped stickman jumps
// straight into a pipe of its colour.
//
// The rules move nothing themselves: a swipe queues text commands on every
// stickman that can slide and writes the items layer at once, so that the
// grid always says where each item will stand once the queued moves are done.
class LevelManager : public TileLevelManagerBase {
    PLATFORM_COMPONENT(LevelManager, TileLevelManagerBase)
public:
    LevelManager() = default;
    // The editor fields only: a copy is not the running level.
    LevelManager(const LevelManager& other);

    // The names of the ground and items layers in LevelMap.
    std::string GroundLayer;
    std::string ItemsLayer;
    // Made where a colour change shows; optional.
    Platform::Template ColorChangeEffect;
    // The in-level retry button (its tap bound to RetryTapped); shown only in play. Optional.
    Platform::Ref<Platform::SceneObject> RetryButton;
    // Switched on when the level is completed; optional.
    Platform::Ref<Platform::SceneObject> CompleteEffect;
    // The first row of the level just completed shows the unlocked screen.
    std::vector<PowerUpInfo> PowerUps;
    // The time left, as minutes:seconds.
    Platform::Ref<Platform::Text> TimerText;

    // The message id of the restart question.
    static constexpr int RestartMessageBoxId = -99;

    // True after a restart or when the failed screen closes, false when the
    // completed or unlocked screen closes.
    static bool Retry() { return PRetry; }
    static void SetRetry(bool value) { PRetry = value; }

    // The level object of the current scene; none before its first frame and
    // once it is removed.
    static Platform::Ref<LevelManager> Instance() { return PInstance; }

    // Seconds left; the level's LevelData sets it at preparation.
    float GameTimer() const { return PGameTimer; }
    void SetGameTimer(float value) { PGameTimer = value; }

    // Queued moves not yet finished, plus release jumps under way; swipes are
    // read only while it is 0.
    int MovingStickmanCount() const { return PMovingStickmanCount; }
    void SetMovingStickmanCount(int value) { PMovingStickmanCount = value; }
    // Stickmen still to clear: those on the board and every one still queued in a hole.
    int TotalStickmanCount() const { return PTotalStickmanCount; }
    void SetTotalStickmanCount(int value) { PTotalStickmanCount = value; }
    // Release credits: one per stickman that went into a pipe, one spent per release.
    int HoleStickmanCount() const { return PHoleStickmanCount; }
    void SetHoleStickmanCount(int value) { PHoleStickmanCount = value; }

    // The base's step (the grid), Instance, the check of the board's pieces,
    // the level's preparation, then the four subscriptions.
    void OnFirstFrame() override;
    // The base's step; then, in play or on the level-start screen: the timer
    // (in play only), the jump mode's taps, or, while nothing moves, a swipe.
    void OnFrame() override;
    // The base's step; the pipe colours and holes are dropped, the warnings
    // stopped, the handlers unsubscribed, and Instance is withdrawn when it
    // is still this object.
    void OnRemove() override;

    // The board's counts (the active stickmen plus every hole's queue, the
    // distinct pipe colours in the order found, the holes), the screens and
    // the HUD, the level's data, the buttons off, the music, then the
    // level-start screen and state Menu.
    void PrepareLevel();
    // Rebuilds both warning sequences for the time left, the colour one
    // paused when `pause`: 4 s before the time-out the sounds start, the
    // label turns orange 1 s later and red at the time-out.
    void PrepareHUD(bool pause);
    // GameTimer as "mm:ss".
    void UpdateTimerText();
    // "mm:ss" of a number of seconds, whole seconds truncated.
    static std::string TimerTextOf(float seconds);

    // Bound to the retry button: in play, pauses and asks whether to restart.
    void RetryTapped();

    void ProcessLevelCompletion();
    void ProcessLevelFail();
    void ProcessUnlockedScreen(const PowerUpInfo& powerUp);

    // Jump mode: the stickman under the finger is outlined white, and a tap
    // on one that rests jumps it into a pipe of its colour.
    void CheckForJumpTap();
    // The stickman whose collider the main camera's ray through the point hits first, or none.
    static Stickman* GetStickmanFromPosition(Platform::Vector3 screenPosition);
    // Queues the jump into the first pipe of the stickman's colour, visiting
    // the items layer column by column; without one nothing happens.
    void JumpStickmanDirectlyToPipe(Stickman& stickman);

    // The first touch only: where it begins is kept, and where it ends makes
    // the swipe. A cancelled touch, and every other phase, gives None.
    SwipeDirections CheckSwipe();
    // Shorter than 50 pixels: None. Otherwise the larger axis decides, the
    // vertical one on a tie.
    SwipeDirections DetectSwipeDirection() const;
    // Up is +z, Right is +x; None is the zero vector.
    static Platform::Vector3 GetDirectionVector(SwipeDirections direction);
    // Slides every stickman of the board, the ones in front first, so that
    // each one behind slides into what the one before it left free. The walk
    // sound starts with the first stickman that moves.
    void MoveStickmans(SwipeDirections direction);
    // Works out and queues one stickman's slide, its colour wheels and the
    // jump into a pipe of its colour; true when anything was queued.
    bool MoveStickman(Stickman& stickman, Platform::Vector3 moveVector, LevelLayer& groundLayer,
                      LevelLayer& itemsLayer);
    // After the last move has finished: the walk sound stops, holes release
    // for the credits there are, and an empty board completes the level.
    void CheckLevelState();
    // One pass over the holes in a random order, at most one release each,
    // until the credits are spent. A hole that can release nothing and has
    // nothing queued leaves the list.
    void CheckStickmanFromHole();

    // A board effect: an instance of `effect` at `position` when it is set,
    // the counted sound when sound is on, and a 50 ms vibration when
    // vibration is on.
    static void ShowBoardEffect(const Platform::Template& effect, Platform::Vector3 position, const std::string& sound);

    static void ResetForTests() {
        PInstance.Reset();
        PRetry = false;
    }

private:
    friend struct LevelManagerTestPeer;

    // The rules read a piece's component through its cell: a ground tile
    // without a Ground, an item tagged "Pipe" without a WarpPipe or one
    // tagged "Stickman" without a Stickman is a FormatError naming it, now
    // rather than a missing component at a later swipe. A layer name that
    // LevelMap does not hold is left to the lookups that use it.
    void CheckBoardPieces() const;

    void Game_GameStateChanged(Platform::Object* sender, const GameStateChangedEventArgs& e);
    void UIManager_MenuClosed(Platform::Object* sender, const Quorvane::MenuClosedEventArgs& e);
    void MessageBox_ButtonClicked(Platform::Object* sender, const MessageBoxButtonClickedEventArgs& e);
    void UnlockablePowerUpButton_PowerUpUseRequest(Platform::Object* sender, const Platform::EventArgs& e);

    // The start of play: the warnings run, the buttons show, the level is announced.
    void StartPlay();
    // Both warning sequences stopped without their callbacks.
    void StopWarnings();
    // PowerUpUsed on the button; a store that cannot be written is reported
    // and the button refreshed, so that play goes on.
    void UsePowerUp(UnlockablePowerUpButton& button);
    // An announcement of a sentence for 1 s.
    void Announce(const std::string& sentenceKey, const std::string& sound);
    // Jump mode is on while the last request came from a "Jump" button.
    bool JumpModeOn() const;
    // Nothing queued, running, pending or flying: a jump can be queued now.
    static bool Rests(const Stickman& stickman);
    static void SetOutline(Stickman& stickman, Platform::Color color);

    // A wheel hands out a pipe colour other than the stickman's own, shown
    // when the stickman reaches `wheel`; with no other colour it changes nothing.
    void QueueColorChange(Stickman& stickman, Platform::Vector3 wheel);
    // Shows the oldest colour the stickman picked up.
    void ApplyColorChange(Stickman& stickman) const;
    // The cell of a world position, the nearest one with halves to even; the
    // error of a position that is no cell names the stickman.
    Platform::Vector2Int CellOfStickman(const Stickman& stickman, Platform::Vector3 position) const;

    float MySwipeThreshold = 50.0f;
    Platform::Vector2 MyStartTouchPosition;
    Platform::Vector2 MyEndTouchPosition;
    std::vector<ItemColors> MyPipeColors;
    std::vector<Platform::Ref<Hole>> MyHoles;
    int PMovingStickmanCount = 0;
    int PTotalStickmanCount = 0;
    int PHoleStickmanCount = 0;

    float PGameTimer = 75.0f;
    int MyLevel = 1;
    Platform::Ref<LevelData> MyLevelData;
    Platform::Sequence MyCountDownSequence;
    Platform::Sequence MyCountDownSoundSequence;
    Platform::Ref<HUDManager> MyHUDManager;
    Platform::Ref<LevelStartMenuManager> MyLevelStartMenuManager;
    Platform::Ref<UnlockablePowerUpButton> MyActivePowerUpButton;
    Platform::Ref<Stickman> MyLastTouchedStickman;
    bool MyDidStartStickmanTouch = false;
    // The restart question is open: closing it without an answer resumes play.
    bool MyRestartAsked = false;
    bool MySubscribed = false;

    static inline Platform::Ref<LevelManager> PInstance;
    static inline bool PRetry = false;
};
