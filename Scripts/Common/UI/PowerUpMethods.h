#pragma once

// How a power-up level was paid for.
enum class PowerUpMethods { Coin = 0, Ad = 1 };
