#pragma once

#include <vector>

#include "Platform/Core/Math.h"
#include "Platform/Render/WorldLabel.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Scene/Template.h"
#include "Platform/Scene/Transform.h"
#include "Scripts/Common/UI/Directions.h"
#include "Scripts/Game/ItemColors.h"

// A hole beside the board holding a queue of further stickmen, which it
// releases one at a time onto the cell beyond its exit. It is no tile of the
// grid: it finds its own cell at its first frame, which runs after the level
// object's (FirstFrameOrder).
class Hole : public Platform::Component {
    PLATFORM_COMPONENT(Hole, Platform::Component)
public:
    // Shows how many stickmen are still queued.
    Platform::Ref<Platform::WorldLabel> CountText;
    // The ring around the hole.
    Platform::Ref<Platform::Transform> Circle;
    // Seconds per turn of the ring.
    float CircleRotateInSeconds = 5.0f;
    // What a released stickman is made from; it carries a Stickman.
    Platform::Template StickmanObject;
    // The colours still to come, the next one first.
    std::vector<ItemColors> Stickmen;
    // The side released stickmen leave the hole on.
    Directions JumpDirection = Directions::Up;

    // The hole's own cell, known from its first frame on.
    Platform::Vector2Int TilePosition() const { return PTilePosition; }

    // The cell (local x and z over the level's CellSize, each truncated toward
    // zero), the count, then the ring starts turning endlessly. A hole that
    // finds no running LevelManager is a MissingReferenceError, and one whose
    // position over the cell size is no 32-bit cell a FormatError, each naming
    // the hole.
    void OnFirstFrame() override;

    // The number of queued stickmen, in decimal.
    void UpdateCountText();

    // Releases the head of the queue onto the exit cell, which the items
    // layer takes at once, with a jump from the hole that holds the next
    // swipe until it lands; false when the queue is empty, or the exit is
    // taken or off the grid. A StickmanObject without a Stickman is a
    // MissingReferenceError naming the hole, and nothing is released.
    bool CheckForNextStickman();

    // Up, Right and Left as themselves; every other direction is down (-y on
    // the grid, -z in the world).
    static Platform::Vector2Int GetDirectionVector2Int(Directions direction);
    static Platform::Vector3 GetDirectionVector3(Directions direction);

private:
    Platform::Vector2Int PTilePosition;
};
