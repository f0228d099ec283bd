#pragma once

#include <vector>

#include "Platform/Scene/Component.h"
#include "Scripts/Game/ItemColor.h"
#include "Scripts/Game/ItemColors.h"

// A pipe on the board, tagged "Pipe": a stickman of its colour that reaches it
// goes in. At run time it keeps the material stored with the scene; its colour
// never changes.
class WarpPipe : public Platform::Component {
    PLATFORM_COMPONENT(WarpPipe, Platform::Component)
public:
    ItemColors PipeColor = ItemColors::Green;
    std::vector<ItemColor> PipeColorList;

    // In the editor: the pipe's own renderer shows PipeColor.
    void OnEditorChange();
};
