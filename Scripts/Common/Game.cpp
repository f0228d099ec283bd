/*
 * Stores the new state before raising the event, so handlers read it from GameState() and the old
 * one from the arguments.
 */
#include "Scripts/Common/Game.h"

#include "Platform/Scene/Engine.h"

void Game::SetGameState(GameStates value) {
    const GameStates previous = PGameState;
    PGameState = value;
    if (GameStateChanged.HasHandlers()) GameStateChanged.Raise(nullptr, GameStateChangedEventArgs(previous));
}

void Game::ResetForTests() {
    PGameState = GameStates::None;
    GameStateChanged.Clear();
}
