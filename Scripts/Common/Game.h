#pragma once

#include "Platform/Core/Event.h"
#include "Platform/Scene/FieldKinds.h"

enum class GameStates { None = 0, Menu = 1, InGame = 2, Completed = 3, Failed = 4, Paused = 5 };

PLATFORM_ENUM_NAMES(GameStates,
                    {{"None", GameStates::None},
                     {"Menu", GameStates::Menu},
                     {"InGame", GameStates::InGame},
                     {"Completed", GameStates::Completed},
                     {"Failed", GameStates::Failed},
                     {"Paused", GameStates::Paused}})

class GameStateChangedEventArgs : public Platform::EventArgs {
public:
    explicit GameStateChangedEventArgs(GameStates previousState) : PPreviousState(previousState) {}
    GameStates PreviousState() const { return PPreviousState; }

private:
    GameStates PPreviousState;
};

// The one process-wide game state. Every assignment is announced, also one
// that does not change the value; handlers read the new state from GameState().
class Game {
public:
    Game() = default;

    static GameStates GameState() { return PGameState; }
    // Raises GameStateChanged (sender none) inside the assignment.
    static void SetGameState(GameStates value);

    static inline Platform::Event<GameStateChangedEventArgs> GameStateChanged;

    // State None, no handlers.
    static void ResetForTests();

private:
    static inline GameStates PGameState = GameStates::None;
};
