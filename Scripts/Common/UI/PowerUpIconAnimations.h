#pragma once

// The idle animation of a power-up frame's icon.
enum class PowerUpIconAnimations { None = 0, Scale = 1, SwingLeftRight = 2, Jump = 3 };
