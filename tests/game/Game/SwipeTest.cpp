#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Headless/Headless.h"
#include "Platform/Headless/HeadlessInput.h"
#include "Platform/Scene/Engine.h"
#include "Scripts/Common/Game.h"
#include "Scripts/Common/UI/UIManager.h"
#include "game/Game/PuzzleBoard.h"

using Platform::Vector2;
using Platform::Vector2Int;
namespace Headless = Platform::Headless;

namespace {

class Swipes : public PuzzleBoard::Fixture {
protected:
    // A stickman in the middle of a board of 5 x 5 cells.
    void StartMiddle(const std::vector<std::string>& roots = {}) {
        Start({".....", ".....", "..g..", ".....", "....."}, roots);
    }
    // The cell the stickman of the middle stands on now.
    Vector2Int Where() const {
        const std::vector<std::string> rows = Items();
        for (std::size_t row = 0; row < rows.size(); ++row)
            if (const std::size_t x = rows[row].find('g'); x != std::string::npos)
                return {static_cast<int>(x), static_cast<int>(rows.size() - 1 - row)};
        return {-1, -1};
    }
};

// A swipe is 50 pixels or more; the larger axis decides, the vertical one on a tie.
TEST_F(Swipes, TheLengthAndTheLargerAxisMakeTheDirection) {
    struct Case {
        Vector2 offset;
        Vector2Int cell;
    };
    const Case cases[] = {
        {{0, 50}, {2, 4}},   {{0, 49.9f}, {2, 2}}, {{50, 0}, {4, 2}},   {{-49.9f, 0}, {2, 2}}, {{0, -50}, {2, 0}},
        {{-50, 0}, {0, 2}},  {{30, 40}, {2, 4}},   {{-40, 30}, {0, 2}}, {{40, 40}, {2, 4}},    {{-40, 40}, {2, 4}},
        {{40, -40}, {2, 0}}, {{-40, -40}, {2, 0}}, {{35, 35}, {2, 2}}, // 49.5 pixels on the diagonal
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset (" << c.offset.x << ", " << c.offset.y << ")");
        SetUp();
        StartMiddle();
        Swipe(c.offset);
        EXPECT_EQ(Where(), c.cell);
        const bool moves = !(c.cell == Vector2Int(2, 2));
        EXPECT_EQ(Level().MovingStickmanCount(), moves ? 1 : 0);
        EXPECT_EQ(QueuedFor("Stickman 2,2").empty(), !moves);
    }
}

TEST_F(Swipes, ACancelledTouchOrAnotherFingerMakesNoSwipe) {
    StartMiddle();
    const Vector2 middle(540, 960);
    Headless::Press(middle);
    Headless::Step();
    Headless::Move(middle + Vector2(0, 300));
    Headless::Step();
    Headless::Cancel();
    Headless::Step(2);
    EXPECT_EQ(Where(), Vector2Int(2, 2));

    // Only the first touch counts: a second finger's swipe ends while the first rests.
    Headless::Press(middle);
    Headless::Step();
    Headless::Drag(middle, middle + Vector2(300, 0), 1, 1);
    EXPECT_EQ(Where(), Vector2Int(2, 2));
    Headless::Release(middle);
    Headless::Step();
    EXPECT_EQ(Where(), Vector2Int(2, 2));
    EXPECT_EQ(Platform::Engine::ErrorCount(), 0u) << Platform::Engine::LastError();
}

// A touch that begins while stickmen move is not read; when it ends after they
// stop, the swipe runs from where the last read touch began.
TEST_F(Swipes, ATouchBegunWhileStickmenMoveIsMeasuredFromTheLastReadStart) {
    Start({".....", ".....", ".....", ".....", "g...."});
    const Vector2 middle(540, 960);
    Swipe(Vector2(0, 200));
    ASSERT_EQ(Level().MovingStickmanCount(), 1);
    Headless::Press(middle + Vector2(300, 0));
    Headless::Step();
    SettleMoves();
    ASSERT_EQ(Items()[0], "g....");
    // From its own start this would be 100 pixels down; from the last read start it is right.
    Headless::Release(middle + Vector2(300, -100));
    Headless::Step();
    EXPECT_EQ(Items()[0], "....g");
    EXPECT_EQ(Items()[4], ".....");
}

// Swipes are read in play, and on the level-start screen before play starts.
TEST_F(Swipes, SwipesAreReadInPlayAndOnTheLevelStartScreen) {
    struct Case {
        GameStates state;
        bool startScreenShows;
        bool moves;
    };
    const Case cases[] = {
        {GameStates::InGame, false, true},  {GameStates::Menu, true, true},        {GameStates::Menu, false, false},
        {GameStates::Paused, false, false}, {GameStates::Completed, false, false}, {GameStates::Failed, false, false},
        {GameStates::None, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << static_cast<int>(c.state) << ", start screen "
                                        << c.startScreenShows);
        SetUp();
        StartMiddle();
        if (c.startScreenShows) Quorvane::UIManager::ShowMenu(Quorvane::MenuTypes::LevelStart);
        Game::SetGameState(c.state);
        // Menu brings the level-start screen back; another screen over it (the settings) hides it.
        if (!c.startScreenShows && c.state == GameStates::Menu)
            Quorvane::UIManager::ShowMenu(Quorvane::MenuTypes::Settings);
        // Away from the level-start screen's own area, so that play does not start.
        Swipe(SwipeDirections::Left);
        EXPECT_EQ(Where(), c.moves ? Vector2Int(0, 2) : Vector2Int(2, 2));
    }
}

} // namespace
