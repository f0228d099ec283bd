#pragma once

// Boards of the stickman puzzle drawn as text, built as level scenes from the
// shipped templates, for the tests of the move rules. One character a cell,
// the top row first (the highest y), cell (x, y) at (x / 2, 0, y / 2):
//
//   .  ground            -  no ground tile      ~  a ground tile switched off
//   @  colour wheel      #  a wall (an item of another tag) on ground
//   g o b y t p r        a stickman of that colour (Green, Orange, Blue, Yellow,
//                        Turquise, Purple, Red) on ground
//   G O B Y T P R        a pipe of that colour on ground
//   =  a green pipe on no ground tile        %  a green pipe on a switched-off tile
//
// Stickmen are named "Stickman x,y" after the cell they start on, pipes
// "Pipe x,y". The level plays from its first frame on: the game is InGame
// and the level-start screen is gone.

#include <string>
#include <vector>

#include "Platform/Core/Math.h"
#include "Platform/Headless/HeadlessAudio.h"
#include "Platform/Scene/SceneObject.h"
#include "Scripts/Game/Hole.h"
#include "Scripts/Game/ItemColors.h"
#include "Scripts/Game/LevelManager.h"
#include "Scripts/Game/Stickman.h"
#include "Scripts/Game/SwipeDirections.h"
#include "game/Base/BoardScene.h"
#include "game/VectorNear.h"

// Reads what tests need of the level's own lists.
struct LevelManagerTestPeer {
    static const std::vector<ItemColors>& PipeColors(const LevelManager& level) { return level.MyPipeColors; }
    static std::size_t HoleCount(const LevelManager& level) { return level.MyHoles.size(); }
    static bool HasHole(const LevelManager& level, const Hole& hole);
};

namespace PuzzleBoard {

// An object that records what the stickmen are given (QueuedFor).
extern const char* const Recorder;
// The level object's fields for the layers of Layers and the effect templates.
extern const char* const LevelFields;

// The layers "Ground" and "Items" of a picture.
std::vector<BoardScene::Layer> Layers(const std::vector<std::string>& picture);

// A hole beside the board: its cell, exit side and queue.
std::string HoleAt(const std::string& name, Platform::Vector2Int cell, const std::string& jumpDirection,
                   const std::vector<std::string>& queue);

// The items layer drawn as a picture is, over the ground layer.
std::vector<std::string> Drawn(LevelLayer& ground, LevelLayer& items);

class Fixture : public BoardScene::Fixture {
protected:
    Fixture();
    void SetUp() override;

    // Builds the picture with `roots` beside it and runs the first frame;
    // the game is then in play.
    void Start(const std::vector<std::string>& picture, const std::vector<std::string>& roots = {});
    // Sound and vibration on (both are off unless a case turns them on).
    static void SoundAndVibrationOn();

    // A swipe from the middle of the screen by `offset` pixels: pressed in
    // one frame, moved in the next, released in the third, when it is read.
    static void Swipe(Platform::Vector2 offset);
    static void Swipe(SwipeDirections direction);
    // Steps until nothing moves any more (at most 10 s).
    static void SettleMoves();

    static LevelManager& Level();
    static Stickman& StickmanAt(const std::string& name);
    static Hole& HoleNamed(const std::string& name);
    // The items layer drawn as the picture is, over the ground as built.
    static std::vector<std::string> Items();

    // The commands each stickman was given, as "Command parameters", in the
    // frame they were queued, by stickman name.
    static std::vector<std::string> QueuedFor(const std::string& name);
    static void ForgetQueued();

    // Where the effects of entering a pipe ("PipeEffect") or of a colour
    // change ("ColourEffect") were made.
    static std::vector<Platform::Vector3> Effects(const std::string& name);
    Platform::Headless::HeadlessAudio& Audio() const { return *Platform::Headless::HeadlessAudio::Installed(); }
    // Sound names by the backend call kind, in order.
    std::vector<std::string> Sounds(Platform::Headless::HeadlessAudio::CallKind kind) const;

    std::vector<std::string> picture;
};

} // namespace PuzzleBoard
