#pragma once

#include <string>

#include "Platform/Scene/Ref.h"
#include "Scripts/Base/TileLevelManagerBase.h"

// The level object of the stickman puzzle. The board pieces reach the running
// level through Instance, which it publishes in its first frame, after the
// grid is built, and withdraws when it is removed.
class LevelManager : public TileLevelManagerBase {
    PLATFORM_COMPONENT(LevelManager, TileLevelManagerBase)
public:
    LevelManager() = default;
    // The editor fields only: a copy is not the running level.
    LevelManager(const LevelManager& other);

    // The names of the ground and items layers in LevelMap.
    std::string GroundLayer;
    std::string ItemsLayer;

    // The level object of the current scene; none before its first frame and
    // once it is removed.
    static Platform::Ref<LevelManager> Instance() { return PInstance; }

    // The base's step (the grid), Instance, then the check of the board's pieces.
    void OnFirstFrame() override;
    // The base's step; Instance is withdrawn when it is still this object.
    void OnRemove() override;

    static void ResetForTests() { PInstance.Reset(); }

private:
    // The rules read a piece's component through its cell: a ground tile
    // without a Ground, an item tagged "Pipe" without a WarpPipe or one
    // tagged "Stickman" without a Stickman is a FormatError naming it, now
    // rather than a missing component at a later swipe. A layer name that
    // LevelMap does not hold is left to the lookups that use it.
    void CheckBoardPieces() const;

    static inline Platform::Ref<LevelManager> PInstance;
};
