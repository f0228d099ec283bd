#pragma once

#include <string>
#include <vector>

#include "Platform/Core/Math.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Scene/Template.h"
#include "Scripts/Base/LevelLayer.h"
#include "Scripts/Base/TileLevelManagerBase.h"
#include "Scripts/Game/ItemColors.h"
#include "Scripts/Game/SwipeDirections.h"

class Hole;
class Stickman;

// The level object of the stickman puzzle. The board pieces reach the running
// level through Instance, which it publishes in its first frame, after the
// grid is built, and withdraws when it is removed.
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

    // The level object of the current scene; none before its first frame and
    // once it is removed.
    static Platform::Ref<LevelManager> Instance() { return PInstance; }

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
    // then the level's preparation.
    void OnFirstFrame() override;
    // The base's step; then, in play or on the level-start screen and while
    // nothing moves, a swipe slides the board.
    void OnFrame() override;
    // The base's step; the pipe colours and holes are dropped, and Instance is
    // withdrawn when it is still this object.
    void OnRemove() override;

    // The board's counts: the active stickmen plus every hole's queue, the
    // distinct pipe colours in the order found, and the holes.
    void PrepareLevel();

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

    static void ResetForTests() { PInstance.Reset(); }

private:
    friend struct LevelManagerTestPeer;

    // The rules read a piece's component through its cell: a ground tile
    // without a Ground, an item tagged "Pipe" without a WarpPipe or one
    // tagged "Stickman" without a Stickman is a FormatError naming it, now
    // rather than a missing component at a later swipe. A layer name that
    // LevelMap does not hold is left to the lookups that use it.
    void CheckBoardPieces() const;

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

    static inline Platform::Ref<LevelManager> PInstance;
};
