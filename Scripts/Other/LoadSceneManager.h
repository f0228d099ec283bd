#pragma once

#include <string>

#include "Platform/Scene/Component.h"

// The boot scene's object: starts the publisher SDK and, each time the SDK
// reports ready, loads the first game scene in place of every loaded one.
// There is no time-out: until ready, the boot scene stays.
class LoadSceneManager : public Platform::Component {
    PLATFORM_COMPONENT(LoadSceneManager, Platform::Component)
public:
    std::string LoadSceneName = "GameScene";

    void OnCreate() override;
    void OnParlomindReady();
};
