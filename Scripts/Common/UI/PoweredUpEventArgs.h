#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "Platform/Core/Event.h"
#include "Scripts/Common/UI/PowerUpMethods.h"

// A power-up frame's level went up.
class PoweredUpEventArgs : public Platform::EventArgs {
public:
    PoweredUpEventArgs(std::string powerUp, std::int32_t level, PowerUpMethods method)
        : PPowerUp(std::move(powerUp)), PLevel(level), PMethod(method) {}
    // The frame key.
    const std::string& PowerUp() const { return PPowerUp; }
    // The stored level after the increase.
    std::int32_t Level() const { return PLevel; }
    PowerUpMethods Method() const { return PMethod; }

private:
    std::string PPowerUp;
    std::int32_t PLevel;
    PowerUpMethods PMethod;
};
