#pragma once

namespace Quorvane {

// The keys of the screen registry.
enum class MenuTypes {
    None = 0,
    HUD = 1,
    LevelStart = 2,
    Completed = 3,
    Failed = 4,
    Opportunity = 5,
    Settings = 6,
    LocalAd = 7,
    Shop = 8,
    MessageBox = 9,
    RaceStart = 10,
    Pointer = 11,
    Unlocked = 12,
};

} // namespace Quorvane
