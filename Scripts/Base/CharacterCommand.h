#pragma once

#include <string>
#include <utility>

#include "Scripts/Base/CharacterCommands.h"

// One entry of a character's command queue: what to do and its parameter
// text, parts separated by "," (a point is written x#y#z).
class CharacterCommand {
public:
    CharacterCommand() = default;
    CharacterCommand(CharacterCommands command, std::string parameters)
        : Command(command), Parameters(std::move(parameters)) {}

    CharacterCommands Command = CharacterCommands::Walk;
    std::string Parameters;
};
