/*
 * Plays small boards to check when a hole lets a queued stickman out and what the level's counters
 * say meanwhile. Boards are drawn as text rows; a swipe sends a stickman into its pipe, that entry
 * earns a credit, and a later pass over the shuffled holes spends it on a release. The tests step
 * frames until a queue shrinks, then read the counters, the hole list and the items layer. Random
 * draws have to be scripted before the swipe, because the pass consumes them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "Platform/Core/Random.h"
#include "Platform/Headless/Headless.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/Render/WorldLabel.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tween/Tweens.h"
#include "Scripts/Common/Game.h"
#include "game/Game/PuzzleBoard.h"

using BoardScene::Piece;
using Platform::Engine;
using Platform::SceneObject;
using Platform::Vector2Int;
using Platform::Vector3;
using PuzzleBoard::HoleAt;
using Kind = Platform::Headless::HeadlessAudio::CallKind;
using Rows = std::vector<std::string>;
namespace Headless = Platform::Headless;

namespace {

// A stickman beside a pipe of its colour, whose entry earns one credit, and
// a free row above with a hole at each end.
const Rows OneCredit = {"...", "gG."};
// The jump direction points from the hole to its exit, one cell away: Hole A at (-1, 1) exits on
// (0, 1), Hole B at (3, 1) on (2, 1). Both exits are free in OneCredit, so only the shuffle
// decides which hole releases.
const std::vector<std::string> TwoHoles = {HoleAt("Hole A", {-1, 1}, "Right", {"Red", "Blue"}),
                                           HoleAt("Hole B", {3, 1}, "Left", {"Yellow"})};

class HoleReleases : public PuzzleBoard::Fixture {
protected:
    static std::size_t Queue(const std::string& hole) { return HoleNamed(hole).Stickmen.size(); }
    // Steps until the hole's queue is shorter than `length`: the frame of the pass.
    static void StepUntilReleased(const std::string& hole, std::size_t length) {
        // On a timeout the assertion returns from this helper only; the calling test is marked
        // failed but runs on.
        ASSERT_TRUE(Headless::StepUntil([&] { return Queue(hole) < length; }, 5.0f));
    }
    // Asks the items layer, not the transforms, so it finds a stickman by its booked cell even in
    // mid-jump; an empty cell gives null.
    static SceneObject* At(Vector2Int cell) { return TileAt("Items", cell); }
};

TEST_F(HoleReleases, TheBoardCountsItsStickmenHoleQueuesAndPipeColours) {
    Start({"bBg", "G.B", "g.."},
          {Piece("Stickman", "Asleep", Vector3(5, 0, 5), R"("active": false)"),
           HoleAt("Hole A", {-1, 1}, "Right", {"Red", "Blue"}),
           HoleAt("Hole B", {3, 1}, "Left", {"Red", "Red", "Green", "Blue"})});
    EXPECT_EQ(Level().TotalStickmanCount(), 9) << "3 on the board and 6 queued; the inactive one does not count";
    // Three pipes stand on the board but two are blue, so a colour is listed once however many
    // pipes share it.
    EXPECT_EQ(LevelManagerTestPeer::PipeColors(Level()),
              (std::vector<ItemColors>{ItemColors::Blue, ItemColors::Green}));
    EXPECT_EQ(LevelManagerTestPeer::HoleCount(Level()), 2u);
    EXPECT_EQ(Level().MovingStickmanCount(), 0);
    EXPECT_EQ(Level().HoleStickmanCount(), 0);
}

// The shuffle picks the hole; the pass ends when the credit is spent.
TEST_F(HoleReleases, OneCreditReleasesFromExactlyOneOfTwoFreeHoles) {
    struct Case {
        int draw; // 1 keeps the scene order, 0 swaps the two
        const char* released;
        const char* other;
        Vector2Int exit;
        Vector3 direction;
        ItemColors colour;
    };
    // The colour is the front of the queue: Hole A holds Red, Blue and lets Red out first.
    const Case cases[] = {
        {1, "Hole A", "Hole B", {0, 1}, {1, 0, 0}, ItemColors::Red},
        {0, "Hole B", "Hole A", {2, 1}, {-1, 0, 0}, ItemColors::Yellow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.released);
        // Called again for each case, so that the second does not inherit the first one's scene,
        // counters or scripted draws.
        SetUp();
        Start(OneCredit, TwoHoles);
        SoundAndVibrationOn();
        const std::size_t length = Queue(c.released), otherLength = Queue(c.other);
        Platform::Random::ScriptInts({c.draw});
        Swipe(SwipeDirections::Right);
        StepUntilReleased(c.released, length);

        // The items layer has the stickman on the exit at once, while it still leaves the hole.
        SceneObject* released = At(c.exit);
        ASSERT_NE(released, nullptr);
        Stickman& stickman = *released->GetComponent<Stickman>();
        EXPECT_EQ(Queue(c.other), otherLength);
        // This counts credits, not queued stickmen: the pipe entry raised it to 1 and the release
        // took it back to 0.
        EXPECT_EQ(Level().HoleStickmanCount(), 0);
        // The jump counts as a move although it puts nothing in the stickman's command queue, so
        // the loop below can wait on this counter.
        EXPECT_EQ(Level().MovingStickmanCount(), 1);
        EXPECT_EQ(released->Parent(), HoleNamed(c.released).GetSceneObject().Parent());
        EXPECT_VEC3_NEAR(released->GetTransform().LocalScale(), Vector3(0.5f, 0.5f, 0.5f));
        EXPECT_EQ(stickman.StickmanColor, c.colour);
        // The colour field and the body's material are checked separately, since one could change
        // without the other.
        EXPECT_EQ(released->FindChildOrThrow("Body").GetComponent<Platform::MeshRenderer>()->GetMaterial()->Name(),
                  c.colour == ItemColors::Red ? "Red" : "Yellow");
        EXPECT_VEC3_NEAR(released->GetTransform().Forward(), c.direction);
        EXPECT_EQ(Audio().Count(Kind::Play, "Jump"), 1u);
        EXPECT_TRUE(stickman.Commands.empty()) << "the jump is no command";

        const Vector3 hole = HoleNamed(c.released).GetTransform().Position();
        float highest = 0.0f;
        int frames = 0;
        // The cap of 60 frames keeps a jump that never lands from hanging the test; the frame
        // count below then fails instead.
        while (Level().MovingStickmanCount() != 0 && frames < 60) {
            Headless::Step();
            ++frames;
            highest = std::max(highest, released->GetTransform().Position().y);
        }
        EXPECT_NEAR(frames, 15, 1) << "0.25 s of 1/60 s frames";
        EXPECT_NEAR(highest, 0.5f, 0.02f) << "as high as a cell";
        // A cell is half a unit wide, so half a unit along the jump direction from the hole is the
        // middle of the exit cell.
        EXPECT_VEC3_NEAR(released->GetTransform().Position(), hole + c.direction * 0.5f);
        EXPECT_VEC3_NEAR(released->GetTransform().Forward(), Vector3(0, 0, -1));
        EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
    }
}

// Swipes wait for the landing, and the landing checks nothing: a board
// counted empty meanwhile stays in play.
TEST_F(HoleReleases, TheReleaseJumpHoldsTheNextSwipeAndChecksNothing) {
    Start(OneCredit, TwoHoles);
    Platform::Random::ScriptInts({1});
    Swipe(SwipeDirections::Right);
    StepUntilReleased("Hole A", 2);
    SceneObject& released = *At({0, 1});
    // Set while the stickman is in the air: if the landing checked for a finished level, a total
    // of 0 would complete it and the state below would not be InGame.
    Level().SetTotalStickmanCount(0);
    // Drops the commands recorded for the first swipe, so that anything queued below comes from
    // the second.
    ForgetQueued();
    Swipe(SwipeDirections::Down);
    EXPECT_TRUE(QueuedFor("Stickman").empty());
    EXPECT_EQ(At({0, 1}), &released);
    // Longer than the 0.25 s jump, so the stickman has landed by the end.
    Headless::StepSeconds(0.3f);
    EXPECT_EQ(Level().MovingStickmanCount(), 0);
    EXPECT_EQ(Game::GameState(), GameStates::InGame);

    Swipe(SwipeDirections::Down);
    // The first stickman left (0, 0) for its pipe, so the released one can walk down one cell, to
    // the origin, in 0.125 s.
    EXPECT_EQ(QueuedFor("Stickman"), (Rows{"Walk 0#0#0,0.125", "CallMethod MoveFinished"}));
    EXPECT_EQ(At({0, 0}), &released);
}

TEST_F(HoleReleases, AHoleThatReleasedItsLastStaysInTheListUntilALaterPass) {
    // The top and bottom rows each send a stickman into a pipe on the same swipe, which earns two
    // credits. The middle row stays free for the released one, with a green pipe at its end.
    Start({"gG.", "..G", "gG."}, {HoleAt("Hole A", {-1, 1}, "Right", {"Green"})});
    Hole& hole = HoleNamed("Hole A");
    EXPECT_EQ(Level().TotalStickmanCount(), 3);
    Swipe(SwipeDirections::Right);
    StepUntilReleased("Hole A", 1);
    // Two credits, one hole: one release in this pass, one credit left.
    EXPECT_EQ(Level().HoleStickmanCount(), 1);
    EXPECT_TRUE(LevelManagerTestPeer::HasHole(Level(), hole));
    EXPECT_FALSE(Object("Hole A/RingBase/Circle").ActiveSelf());
    EXPECT_FALSE(Object("Hole A/CountText").ActiveSelf());
    EXPECT_EQ(Object("Hole A/CountText").GetComponent<Platform::WorldLabel>()->GetText(), "0");
    EXPECT_FALSE(Platform::Tweens::IsTweening(Object("Hole A/RingBase/Circle").GetTransform()));
    SettleMoves();
    EXPECT_TRUE(LevelManagerTestPeer::HasHole(Level(), hole));

    // The released stickman goes into the middle pipe; that pass finds the hole empty.
    Swipe(SwipeDirections::Right);
    // The third entry raises the credits from 1 to 2, and they stay at 2 because the empty hole
    // has nobody to release. No stickman is left, so the level completes.
    SettleMoves();
    EXPECT_EQ(LevelManagerTestPeer::HoleCount(Level()), 0u);
    EXPECT_EQ(Level().HoleStickmanCount(), 2);
    EXPECT_EQ(Game::GameState(), GameStates::Completed);
}

// A hole that cannot release keeps its place and its queue; an empty one
// leaves the list and the next hole takes its index, so the pass still
// reaches it.
TEST_F(HoleReleases, TheNextHoleTakesTheIndexOfAnEmptyOneThatLeaves) {
    // Each hole meets a different case: Taken faces the blocked cell (0, 1), Off the grid faces
    // (-2, 0), Empty has a free exit but no queue, and Full can release onto (2, 1).
    Start({"#..", "gG."},
          {HoleAt("Taken", {-1, 1}, "Right", {"Red"}), HoleAt("Off the grid", {-1, 0}, "Left", {"Red"}),
           HoleAt("Empty", {1, 2}, "Down", {}), HoleAt("Full", {3, 1}, "Left", {"Blue"})});
    // The shuffle keeps the scene order.
    Platform::Random::ScriptInts({3, 2, 1});
    // The pass skips indices 0 and 1 and removes Empty at 2, which moves Full from 3 to 2.
    // Stepping the index on after the removal would miss Full, and the wait below would time out.
    Swipe(SwipeDirections::Right);
    StepUntilReleased("Full", 1);
    const LevelManager& level = Level();
    EXPECT_EQ(LevelManagerTestPeer::HoleCount(level), 3u);
    EXPECT_TRUE(LevelManagerTestPeer::HasHole(level, HoleNamed("Taken")));
    EXPECT_TRUE(LevelManagerTestPeer::HasHole(level, HoleNamed("Off the grid")));
    EXPECT_FALSE(LevelManagerTestPeer::HasHole(level, HoleNamed("Empty")));
    EXPECT_EQ(Queue("Taken"), 1u);
    EXPECT_EQ(Queue("Off the grid"), 1u);
    EXPECT_NE(At({2, 1}), nullptr);
    // The board began with 4 counted, one walking and three queued. The pipe entry took one off; a
    // release only moves a stickman from queue to board and leaves the total alone.
    EXPECT_EQ(Level().TotalStickmanCount(), 3) << "the queued ones of the stuck holes, and the released one";
}

TEST_F(HoleReleases, ATemplateWithoutAStickmanReleasesNothing) {
    // The template has the Stickman tag but no Stickman component, so looking at the tag alone
    // would not reveal the problem.
    assets.Write("Templates/Doll.json", R"({"name": "Doll", "tag": "Stickman"})");
    Start(
        OneCredit,
        {Piece(
            "Hole", "Hole", Vector3(-0.5f, 0, 0.5f),
            R"("components": [{"type": "Hole", "fields": {"JumpDirection": "Right", "Stickmen": ["Red"], "StickmanObject": "Doll"}}])")});
    Swipe(SwipeDirections::Right);
    SettleMoves();
    Headless::Step();
    EXPECT_EQ(Engine::ErrorCount(), 1u);
    EXPECT_NE(Engine::LastError().find("Board: object 'Hole': the hole's StickmanObject 'Doll' carries no Stickman"),
              std::string::npos)
        << Engine::LastError();
    // A failed release leaves nothing half done: the queue keeps its stickman, the exit cell stays
    // empty, no copy of the template remains in the scene and no move is left counted.
    EXPECT_EQ(Queue("Hole"), 1u);
    EXPECT_EQ(At({0, 1}), nullptr);
    EXPECT_EQ(Platform::SceneObject::Find("Doll"), nullptr);
    EXPECT_EQ(Level().MovingStickmanCount(), 0);
}

} // namespace
