#pragma once

// The one statement of who goes first where the game's first steps read one
// another (the classes' execution order, so their every-frame steps follow it
// too). The screens set themselves up before the level object prepares the
// level and fills them; the level object builds the grid and publishes
// LevelManager::Instance before any hole reads its cell size from it.
// Everything else keeps the engine's order 0, after these.
namespace FirstFrameOrder {
inline constexpr int Screens = -300;
inline constexpr int LevelManager = -200;
inline constexpr int Holes = -100;
} // namespace FirstFrameOrder
