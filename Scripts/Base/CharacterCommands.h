/*
 * Defines the commands a character queue can hold and the text name that goes with each. A queue
 * entry stores one of these values beside its parameter text, and a default-built CharacterCommand
 * holds Walk with empty text. The numbers are written out, so a new command can be added without
 * shifting the value of an existing one.
 */
#pragma once

#include "Platform/Scene/FieldKinds.h"

// What a queued character command does.
enum class CharacterCommands {
    Walk = 0,
    WalkBy = 1,
    Run = 2,
    RunBy = 3,
    LookAt = 4,
    Wait = 5,
    Animate = 6,
    JumpTo = 7,
    JumpBy = 8,
    Wander = 9,
    SpeechBubble = 10,
    GameState = 11,
    CallMethod = 12,
    LookAtItem = 13,
    PlaySound = 14,
    StopSound = 15,
    UpdateHUD = 16,
    Vibrate = 17,
    ChangeDirection = 18,
};

// Pairs all 19 values with a name of the same spelling. A new enumerator needs a row here as well,
// or the table has no name for it.
PLATFORM_ENUM_NAMES(CharacterCommands,
                    {{"Walk", CharacterCommands::Walk},
                     {"WalkBy", CharacterCommands::WalkBy},
                     {"Run", CharacterCommands::Run},
                     {"RunBy", CharacterCommands::RunBy},
                     {"LookAt", CharacterCommands::LookAt},
                     {"Wait", CharacterCommands::Wait},
                     {"Animate", CharacterCommands::Animate},
                     {"JumpTo", CharacterCommands::JumpTo},
                     {"JumpBy", CharacterCommands::JumpBy},
                     {"Wander", CharacterCommands::Wander},
                     {"SpeechBubble", CharacterCommands::SpeechBubble},
                     {"GameState", CharacterCommands::GameState},
                     {"CallMethod", CharacterCommands::CallMethod},
                     {"LookAtItem", CharacterCommands::LookAtItem},
                     {"PlaySound", CharacterCommands::PlaySound},
                     {"StopSound", CharacterCommands::StopSound},
                     {"UpdateHUD", CharacterCommands::UpdateHUD},
                     {"Vibrate", CharacterCommands::Vibrate},
                     {"ChangeDirection", CharacterCommands::ChangeDirection}})
