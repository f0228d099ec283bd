#pragma once

#include "Platform/Scene/Component.h"

// An entry scene's chooser: shortly after the scene starts it loads the game
// scene that the stored settings point at.
class EntryManager : public Platform::Component {
    PLATFORM_COMPONENT(EntryManager, Platform::Component)
public:
    void OnFirstFrame() override;
    // Published for the delayed call by name.
    void ChooseGame();
};
