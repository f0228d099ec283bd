#pragma once

#include <vector>

#include "Platform/Scene/Ref.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Template.h"
#include "Scripts/Base/CharacterBase.h"
#include "Scripts/Game/ItemColor.h"
#include "Scripts/Game/ItemColors.h"

// A stickman of the board, tagged "Stickman": a command-driven character in
// one of the item colours. A stickman placed in the scene shows the material
// stored with it until its colour changes.
class Stickman : public CharacterBase {
    PLATFORM_COMPONENT(Stickman, CharacterBase)
public:
    Stickman() = default;
    // The editor fields: a copy has neither entered a pipe nor colours to show.
    Stickman(const Stickman& other);

    ItemColors StickmanColor = ItemColors::Green;
    std::vector<ItemColor> StickmanColorList;
    // The child whose renderer shows the colour.
    Platform::Ref<Platform::SceneObject> MaterialObject;
    // Made where the stickman goes into a pipe; optional.
    Platform::Template PipeEnterEffect;

    // Set once a move into a pipe is queued; the stickman goes at its end.
    bool DidEnterPipe() const { return PDidEnterPipe; }
    void SetDidEnterPipe(bool value) { PDidEnterPipe = value; }
    // Colours picked up on colour wheels and not shown yet, oldest first.
    std::vector<ItemColors>& ColorChangeList() { return PColorChangeList; }
    const std::vector<ItemColors>& ColorChangeList() const { return PColorChangeList; }

    // MaterialObject's renderer takes the material of the table's first row of
    // StickmanColor. Without MaterialObject or rows nothing happens, and the
    // material stays as it is when no row has the colour.
    void UpdateStickmanColor();
    // In the editor, after any field changed.
    void OnEditorChange() { UpdateStickmanColor(); }

    // The end of a queued move, called by name from its last command. A
    // stickman that went into a pipe shows its effect, counts as cleared and
    // earns a release, and goes; one that stayed on the board faces -z. The
    // move that was the last one under way has the level checked.
    void MoveFinished();

private:
    bool PDidEnterPipe = false;
    std::vector<ItemColors> PColorChangeList;
};
