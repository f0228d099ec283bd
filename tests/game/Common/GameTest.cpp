/*
 * Checks how the static game state and its change event work together: an assignment stores the
 * value first and then raises the event with the previous state. Handlers added through Record
 * append what they observe to a list in the fixture, and the tests compare that list in order.
 * State and handlers are static, so the fixture resets them before and after a test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Scripts/Common/Game.h"

namespace {

struct Seen {
    GameStates previous;
    GameStates current;
    bool senderNull;
    int handler;
};

class GameTest : public ::testing::Test {
protected:
    void SetUp() override { Game::ResetForTests(); }
    void TearDown() override { Game::ResetForTests(); }

    std::size_t Record(int handler) {
        // The handler holds a pointer to the fixture, so it must not stay registered after the
        // test ends.
        return Game::GameStateChanged.AddCallback(
            [this, handler](Platform::Object* sender, const GameStateChangedEventArgs& a) {
                // The current state is read from Game, not from the event, so a record shows what
                // a nested assignment has already changed.
                mySeen.push_back({a.PreviousState(), Game::GameState(), sender == nullptr, handler});
            });
    }
    std::vector<Seen> mySeen;
};

bool operator==(const Seen& a, const Seen& b) {
    return a.previous == b.previous && a.current == b.current && a.senderNull == b.senderNull && a.handler == b.handler;
}

TEST(GameStart, FreshProcessReadsNone) {
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // the check runs in a new copy of this program
    // This test uses no fixture, because a reset beforehand could hide a wrong initial value.
    EXPECT_EXIT(std::exit(Game::GameState() == GameStates::None ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

TEST_F(GameTest, EveryAssignmentIsAnnouncedAlsoWithoutChange) {
    Record(1);
    Game::SetGameState(GameStates::Paused);
    Game::SetGameState(GameStates::Paused);
    EXPECT_EQ(mySeen,
              (std::vector<Seen>{{GameStates::None, GameStates::Paused, true, 1},
                                 {GameStates::Paused, GameStates::Paused, true, 1}}));
}

TEST_F(GameTest, WithoutHandlersTheValueIsStillStored) {
    Game::SetGameState(GameStates::Completed);
    EXPECT_EQ(Game::GameState(), GameStates::Completed);
    const auto token = Record(1);
    Game::GameStateChanged.RemoveCallback(token);
    Game::SetGameState(GameStates::Failed);
    EXPECT_EQ(Game::GameState(), GameStates::Failed);
    EXPECT_TRUE(mySeen.empty());
}

TEST_F(GameTest, NestedAssignmentRunsBeforeTheOuterRaiseReachesLaterHandlers) {
    Game::GameStateChanged.AddCallback([](Platform::Object*, const GameStateChangedEventArgs&) {
        // The nested call raises the event again with None, so the condition fails there and the
        // recursion ends after one level.
        if (Game::GameState() == GameStates::Completed) Game::SetGameState(GameStates::None);
    });
    Record(2);
    // Starting from InGame gives the outer raise a previous state other than None, which tells the
    // two records apart.
    Game::SetGameState(GameStates::InGame);
    mySeen.clear();
    Game::SetGameState(GameStates::Completed);
    // handler 2 sees the nested change first; the outer raise then shows it
    // the state the nested assignment left behind
    EXPECT_EQ(mySeen,
              (std::vector<Seen>{{GameStates::Completed, GameStates::None, true, 2},
                                 {GameStates::InGame, GameStates::None, true, 2}}));
    EXPECT_EQ(Game::GameState(), GameStates::None);
}

} // namespace
