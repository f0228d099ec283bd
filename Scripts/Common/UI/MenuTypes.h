/*
 * Pairs each screen key with the text a scene file writes for it. The name table is written out by
 * hand, so a new key needs a line in both lists.
 */
#pragma once

#include "Platform/Scene/FieldKinds.h"

namespace Quorvane {

// The keys of the screen registry.
enum class MenuTypes {
    // What MenuOpener::Menu holds until a scene sets it.
    None = 0,
    HUD = 1,
    LevelStart = 2,
    Completed = 3,
    Failed = 4,
    // Claimed by both the rewarded offer and the power meter; RegisterMenu leaves it with
    // whichever asks first.
    Opportunity = 5,
    Settings = 6,
    LocalAd = 7,
    Shop = 8,
    MessageBox = 9,
    RaceStart = 10,
    Pointer = 11,
    Unlocked = 12,
};

// Scene files name the keys.
PLATFORM_ENUM_NAMES(MenuTypes,
                    {{"None", MenuTypes::None},
                     {"HUD", MenuTypes::HUD},
                     {"LevelStart", MenuTypes::LevelStart},
                     {"Completed", MenuTypes::Completed},
                     {"Failed", MenuTypes::Failed},
                     {"Opportunity", MenuTypes::Opportunity},
                     {"Settings", MenuTypes::Settings},
                     {"LocalAd", MenuTypes::LocalAd},
                     {"Shop", MenuTypes::Shop},
                     {"MessageBox", MenuTypes::MessageBox},
                     {"RaceStart", MenuTypes::RaceStart},
                     {"Pointer", MenuTypes::Pointer},
                     {"Unlocked", MenuTypes::Unlocked}})

} // namespace Quorvane
