/*
 * Each test lays out a board from rows of characters, swipes, and looks at the result twice. Right
 * after the swipe it reads the grid and the queued actions, since a swipe decides the whole slide
 * at once. Then it lets time run and reads what the actions lead to: positions, colours, effects,
 * sounds, vibrations, counts and game state. In the rows a small letter is a stickman, the same
 * capital a pipe of its colour, '.' free ground, '-' a gap, '#' a wall and '@' a colour wheel. The
 * last row is row 0, and a cell is 0.5 units wide.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Platform/Headless/Headless.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Services/Haptics.h"
#include "Scripts/Common/Game.h"
#include "Scripts/Game/Ground.h"
#include "game/Game/PuzzleBoard.h"

using BoardScene::Piece;
using Platform::Engine;
using Platform::Haptics;
using Platform::Vector2Int;
using Platform::Vector3;
using Kind = Platform::Headless::HeadlessAudio::CallKind;
using Rows = std::vector<std::string>;
namespace Headless = Platform::Headless;

namespace {

// The entry that closes every expected queue below: a move reports its end only after its walk and
// jump have run.
const char* const Finish = "CallMethod MoveFinished";

class Moves : public PuzzleBoard::Fixture {
protected:
    // The stickman must still be on the board and have a Body with a MeshRenderer and a material,
    // as nothing here checks for null.
    static std::string MaterialOf(const std::string& stickman) {
        return Object("Map/Items/" + stickman + "/Body").GetComponent<Platform::MeshRenderer>()->GetMaterial()->Name();
    }
    // Goes through Find so that a missing object gives false. A bare name is enough: "Stickman
    // 0,0" is found although it lies under Map/Items.
    static bool Exists(const std::string& path) { return Platform::SceneObject::Find(path) != nullptr; }
};

// ---- sliding

// Each stickman is visited before those behind it, so the one behind slides
// up to the cell the one in front leaves free.
TEST_F(Moves, StickmenSlideUpToTheOnesInFront) {
    struct Case {
        const char* what;
        Rows before;
        SwipeDirections direction;
        Rows after;
    };
    // In "bgG." the green one in front goes into its pipe first, which frees cell 1. The blue one
    // then moves up to cell 1 and stops, because the green pipe is a wall to it.
    const Case cases[] = {
        {"a row, right", {"gg.."}, SwipeDirections::Right, {"..gg"}},
        {"a row, left", {"..bg"}, SwipeDirections::Left, {"bg.."}},
        {"a column, up", {".", "g", "b"}, SwipeDirections::Up, {"g", "b", "."}},
        {"a column, down", {"g", "b", "."}, SwipeDirections::Down, {".", "g", "b"}},
        {"a wall between", {"g.#g."}, SwipeDirections::Right, {".g#.g"}},
        {"a gap and a tile switched off", {"g.-r.~."}, SwipeDirections::Right, {".g-.r~."}},
        {"behind one that goes into a pipe", {"bgG."}, SwipeDirections::Right, {".bG."}},
        {"two rows", {"g..", ".r."}, SwipeDirections::Left, {"g..", "r.."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // gtest calls SetUp once per test, so each case calls it again to begin with a fresh
        // fixture instead of the board the case before left behind.
        SetUp();
        Start(c.before);
        Swipe(c.direction);
        EXPECT_EQ(Items(), c.after) << "the items layer is written at once";
        // Reading the grid again after the moves shows that playing them out does not write to it
        // a second time.
        SettleMoves();
        EXPECT_EQ(Items(), c.after);
        EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
    }
}

// The front stickman goes from 0.5 to 1.5 and the one behind from 0 to 1. Both cover 1 unit, and
// at 4 units a second that gives the 0.25 in each Walk.
TEST_F(Moves, TwoNeighboursSwipedRightWalkToTheFarEndOneBesideTheOther) {
    Start({"gg.."});
    Swipe(SwipeDirections::Right);
    EXPECT_EQ(QueuedFor("Stickman 1,0"), (Rows{"Walk 1.5#0#0,0.25", Finish}));
    EXPECT_EQ(QueuedFor("Stickman 0,0"), (Rows{"Walk 1#0#0,0.25", Finish}));
    EXPECT_EQ(Level().MovingStickmanCount(), 2);
    SettleMoves();
    EXPECT_VEC3_NEAR(StickmanAt("Stickman 1,0").GetTransform().Position(), Vector3(1.5f, 0, 0));
    EXPECT_VEC3_NEAR(StickmanAt("Stickman 0,0").GetTransform().Position(), Vector3(1.0f, 0, 0));
    // At rest each faces -z.
    EXPECT_VEC3_NEAR(StickmanAt("Stickman 0,0").GetTransform().Forward(), Vector3(0, 0, -1));
}

// Nothing can move: nothing is queued, nothing sounds and the level is not checked.
TEST_F(Moves, ABlockedStickmanGetsNothingAndTheLevelIsNotChecked) {
    const Rows cases[] = {{"g#"}, {"g"}, {"g-."}, {"g~."}, {"gB"}, {"g="}, {"g%"}, {"rg"}};
    for (const Rows& c : cases) {
        SCOPED_TRACE(c[0]);
        SetUp();
        Start(c);
        // With sound and vibration switched on, the empty recordings below mean that nothing was
        // asked for, not that it was muted.
        SoundAndVibrationOn();
        // A check would find the board empty and complete the level.
        Level().SetTotalStickmanCount(0);
        Swipe(SwipeDirections::Right);
        Headless::StepSeconds(1.0f);
        EXPECT_EQ(Items(), c);
        EXPECT_TRUE(QueuedFor("Stickman 0,0").empty());
        EXPECT_EQ(Level().MovingStickmanCount(), 0);
        EXPECT_TRUE(Audio().Calls().empty());
        EXPECT_TRUE(Haptics::Recorded().empty());
        EXPECT_EQ(Game::GameState(), GameStates::InGame);
    }
}

// ---- pipes

TEST_F(Moves, AStickmanBesideAPipeOfItsColourJumpsStraightIn) {
    Start({"gG"});
    SoundAndVibrationOn();
    Swipe(SwipeDirections::Right);
    EXPECT_EQ(QueuedFor("Stickman 0,0"), (Rows{"LookAt 1#0#0", "Animate Jump", "JumpTo 0.5#0#0,0.5,0.25", Finish}));
    EXPECT_EQ(Level().MovingStickmanCount(), 1);
    // Set by the swipe itself, while the jump is still waiting in the queue.
    EXPECT_TRUE(StickmanAt("Stickman 0,0").DidEnterPipe());
    EXPECT_EQ(Items(), (Rows{".G"})) << "the stickman has left the board";
    EXPECT_EQ(Sounds(Kind::Play), (Rows{"Walk"}));
}

TEST_F(Moves, AStickmanThatEntersAPipeIsClearedWithItsEffect) {
    Start({"g..G"});
    SoundAndVibrationOn();
    std::vector<std::string> seen;
    // The callback records the counts at the moment the state changes. A single entry in the list
    // also shows that the state changed only once.
    const std::size_t token =
        Game::GameStateChanged.AddCallback([&](Platform::Object*, const GameStateChangedEventArgs&) {
            // Inside the move's end, before the stickman's removal takes effect.
            seen.push_back(std::to_string(static_cast<int>(Game::GameState())) + " total " +
                           std::to_string(Level().TotalStickmanCount()) + " moving " +
                           std::to_string(Level().MovingStickmanCount()) + (Exists("Stickman 0,0") ? " present" : ""));
        });
    Swipe(SwipeDirections::Right);
    // The pipe is in cell 3, at 1.5, so the walk ends one cell short at 1. The stickman then looks
    // one cell past the pipe, at 2, and jumps to 1.5.
    EXPECT_EQ(QueuedFor("Stickman 0,0"),
              (Rows{"Walk 1#0#0,0.25", "LookAt 2#0#0", "Animate Jump", "JumpTo 1.5#0#0,0.5,0.25", Finish}));
    SettleMoves();
    // The callback holds a reference to the local list, so it has to be removed before the test
    // returns.
    Game::GameStateChanged.RemoveCallback(token);
    EXPECT_EQ(seen, (Rows{"3 total 0 moving 0 present"}));
    EXPECT_EQ(Level().TotalStickmanCount(), 0);
    EXPECT_EQ(Level().HoleStickmanCount(), 1);
    ASSERT_EQ(Effects("PipeEffect").size(), 1u);
    EXPECT_VEC3_NEAR(Effects("PipeEffect")[0], Vector3(1.5f, 0.25f, 0));
    EXPECT_EQ(Sounds(Kind::Play), (Rows{"Walk", "Pop"}));
    EXPECT_EQ(Sounds(Kind::Stop), (Rows{"Walk"}));
    // The pipe's, then the completed level's.
    ASSERT_EQ(Haptics::Recorded().size(), 2u);
    EXPECT_EQ(Haptics::Recorded()[0].milliseconds, 50);
    EXPECT_EQ(Haptics::Recorded()[0].amplitude, 1);
    EXPECT_EQ(Haptics::Recorded()[1].milliseconds, 500);
    // The removal takes effect at the end of a frame, so one more step is needed before the object
    // is gone.
    Headless::Step();
    EXPECT_FALSE(Exists("Stickman 0,0"));
    EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
}

// A pipe of another colour, or one on a cell without active ground, is a wall.
TEST_F(Moves, APipeOfAnotherColourOrOnAGapStopsTheStickmanBeforeIt) {
    const Rows cases[] = {{"g.B"}, {"g.="}, {"g.%"}};
    for (const Rows& c : cases) {
        SCOPED_TRACE(c[0]);
        SetUp();
        Start(c);
        Swipe(SwipeDirections::Right);
        // One free cell lies before the pipe: 0.5 units at 4 units a second is 0.125.
        EXPECT_EQ(QueuedFor("Stickman 0,0"), (Rows{"Walk 0.5#0#0,0.125", Finish}));
        SettleMoves();
        EXPECT_FALSE(StickmanAt("Stickman 0,0").DidEnterPipe());
        EXPECT_VEC3_NEAR(StickmanAt("Stickman 0,0").GetTransform().Position(), Vector3(0.5f, 0, 0));
        EXPECT_EQ(Level().TotalStickmanCount(), 1);
        EXPECT_EQ(Game::GameState(), GameStates::InGame);
    }
}

TEST_F(Moves, TheLastStickmanOfSeveralCompletesTheLevelOnce) {
    Start({"gG", "bB", ".."});
    SoundAndVibrationOn();
    int completions = 0;
    // Both stickmen jump into a pipe in the next cell, so their moves are equally long. Counting
    // the changes to Completed shows that two endings still complete the level once.
    const std::size_t token =
        Game::GameStateChanged.AddCallback([&](Platform::Object*, const GameStateChangedEventArgs&) {
            if (Game::GameState() == GameStates::Completed) ++completions;
        });
    Swipe(SwipeDirections::Right);
    EXPECT_EQ(Level().MovingStickmanCount(), 2);
    EXPECT_EQ(Sounds(Kind::Play), (Rows{"Walk"})) << "once for the swipe";
    SettleMoves();
    Game::GameStateChanged.RemoveCallback(token);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Level().HoleStickmanCount(), 2) << "credits pile up in a level without holes";
    EXPECT_EQ(Sounds(Kind::Stop), (Rows{"Walk"}));
}

// ---- colour wheels

TEST_F(Moves, AColourWheelChangesTheColourWhenTheStickmanReachesIt) {
    // The pipe in the upper row is there to supply a colour: a wheel picks among the colours of
    // the board's pipes, leaving out the stickman's own. Blue is the only choice, so the result is
    // certain.
    Start({"B---", "g@.."});
    SoundAndVibrationOn();
    Swipe(SwipeDirections::Right);
    Stickman& stickman = StickmanAt("Stickman 0,0");
    EXPECT_EQ(stickman.ColorChangeList(), (std::vector<ItemColors>{ItemColors::Blue}));
    EXPECT_EQ(stickman.StickmanColor, ItemColors::Green) << "shown later";
    Headless::Step(4); // 0.083 s of the 0.125 s to the wheel
    EXPECT_EQ(stickman.StickmanColor, ItemColors::Green);
    // These steps carry the stickman past 0.125 s, when it reaches the wheel.
    Headless::Step(4);
    EXPECT_EQ(stickman.StickmanColor, ItemColors::Blue);
    EXPECT_TRUE(stickman.ColorChangeList().empty());
    EXPECT_EQ(MaterialOf("Stickman 0,0"), "Blue");
    ASSERT_EQ(Effects("ColourEffect").size(), 1u);
    // Where the stickman stands when the change shows, half a unit up.
    EXPECT_GT(Effects("ColourEffect")[0].x, 0.4f);
    EXPECT_NEAR(Effects("ColourEffect")[0].y, 0.5f, 1e-4f);
    EXPECT_EQ(Sounds(Kind::Play), (Rows{"Walk", "ColorChange"}));
    ASSERT_EQ(Haptics::Recorded().size(), 1u);
    EXPECT_EQ(Haptics::Recorded()[0].milliseconds, 50);
    SettleMoves();
    EXPECT_EQ(Items(), (Rows{"B---", ".@.b"}));
}

// The pipe test takes the colour the stickman had when the swipe came.
TEST_F(Moves, AStickmanCrossingAWheelEntersAPipeOfItsOldColour) {
    Start({"B---", "g@.G"});
    Swipe(SwipeDirections::Right);
    EXPECT_EQ(QueuedFor("Stickman 0,0"),
              (Rows{"Walk 1#0#0,0.25", "LookAt 2#0#0", "Animate Jump", "JumpTo 1.5#0#0,0.5,0.25", Finish}));
    // The wheel is reached at 0.125 s and the walk ends at 0.25 s, so at 0.2 s the stickman is
    // already blue but has not yet jumped.
    Headless::StepSeconds(0.2f);
    EXPECT_EQ(StickmanAt("Stickman 0,0").StickmanColor, ItemColors::Blue) << "changed on the way";
    SettleMoves();
    EXPECT_EQ(Items(), (Rows{"B---", ".@.G"}));
    EXPECT_EQ(Game::GameState(), GameStates::Completed);
}

// Green at the swipe, the stickman treats the blue pipe as a wall and stops in cell 2, having
// turned blue on the way. The second swipe compares the new colour, so the same pipe now takes it
// in.
TEST_F(Moves, APipeOfTheNewColourStopsTheStickmanUntilTheNextSwipe) {
    Start({"G---", "g@.B"});
    Swipe(SwipeDirections::Right);
    SettleMoves();
    EXPECT_EQ(Items(), (Rows{"G---", ".@bB"}));
    // Drops the first swipe's actions so that the next check sees only those of the second.
    ForgetQueued();
    Swipe(SwipeDirections::Right);
    EXPECT_EQ(QueuedFor("Stickman 0,0"), (Rows{"LookAt 2#0#0", "Animate Jump", "JumpTo 1.5#0#0,0.5,0.25", Finish}));
    SettleMoves();
    EXPECT_EQ(Items(), (Rows{"G---", ".@.B"}));
    EXPECT_EQ(Game::GameState(), GameStates::Completed);
}

// Each wheel excludes only the stickman's colour at the swipe, so two wheels
// may hand out the same colour; the changes show in order.
TEST_F(Moves, TwoWheelsInOneSlideQueueTwoChanges) {
    Start({"B---", "g@@."});
    Swipe(SwipeDirections::Right);
    Stickman& stickman = StickmanAt("Stickman 0,0");
    // The second wheel leaves out green, not the blue already waiting. If it left out blue, it
    // would have no colour to give on this board.
    EXPECT_EQ(stickman.ColorChangeList(), (std::vector<ItemColors>{ItemColors::Blue, ItemColors::Blue}));
    SettleMoves();
    EXPECT_EQ(stickman.StickmanColor, ItemColors::Blue);
    EXPECT_TRUE(stickman.ColorChangeList().empty());
    EXPECT_EQ(Effects("ColourEffect").size(), 2u);
}

TEST_F(Moves, AWheelWithNoOtherPipeColourLeavesTheColourAsItIs) {
    // The first board has only a green pipe, which the wheel leaves out, and the second has no
    // pipe at all.
    const Rows cases[] = {{"g@.G"}, {"g@.."}};
    for (const Rows& c : cases) {
        SCOPED_TRACE(c[0]);
        SetUp();
        Start(c);
        SoundAndVibrationOn();
        Swipe(SwipeDirections::Right);
        // Read before time runs, because on the first board the stickman goes into the pipe and is
        // removed.
        EXPECT_TRUE(StickmanAt("Stickman 0,0").ColorChangeList().empty());
        Headless::StepSeconds(1.0f);
        EXPECT_TRUE(Effects("ColourEffect").empty());
        EXPECT_EQ(Audio().Count(Kind::Play, "ColorChange"), 0u);
        EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
    }
}

TEST_F(Moves, AColourChangeDoesNotComeAfterItsStickmanIsGone) {
    Start({"B---", "g@.."});
    SoundAndVibrationOn();
    Swipe(SwipeDirections::Right);
    // The change is already waiting at this point, due 0.125 s after the swipe; the full second
    // that follows is well past that.
    Platform::Destroy(Object("Map/Items/Stickman 0,0"));
    Headless::StepSeconds(1.0f);
    EXPECT_TRUE(Effects("ColourEffect").empty());
    EXPECT_EQ(Audio().Count(Kind::Play, "ColorChange"), 0u);
    EXPECT_TRUE(Haptics::Recorded().empty());
    EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
}

// Far from the origin a float step of half a cell can round away; the slide
// ends there instead of stepping on the spot for ever.
TEST_F(Moves, ASlideWhoseStepRoundsAwayEnds) {
    // The odd start matters, as a tie rounds to the even neighbour. 8388609 + 0.5 rounds up to
    // 8388610, so the first step moves a whole unit; 8388610 + 0.5 rounds back to 8388610, so the
    // second goes nowhere. An even start would not move at all.
    const float far = 8388609.0f; // 2^23 + 1: floats here lie 1 apart
    StartBoard(
        {{"Ground", {Piece("GroundTile", "G0", Vector3(far, 0, 0)), Piece("GroundTile", "G1", Vector3(far + 1, 0, 0))}},
         {"Items", {Piece("Stickman", "Stickman", Vector3(far, 0, 0))}}},
        R"("GroundLayer": "Ground", "ItemsLayer": "Items")", {PuzzleBoard::Recorder});
    // This board is not laid out through Start, so the test adds the recorder and sets the game
    // state itself.
    Game::SetGameState(GameStates::InGame);
    Swipe(SwipeDirections::Right);
    EXPECT_EQ(QueuedFor("Stickman"), (Rows{"Walk 8388610#0#0,0.25", Finish}));
    // The cell index is the position divided by the cell size: 8388610 / 0.5 = 16777220.
    EXPECT_EQ(TileAt("Items", Vector2Int(16777220, 0)), &Object("Map/Items/Stickman"));
}

} // namespace
