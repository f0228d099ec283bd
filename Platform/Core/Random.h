#pragma once

#include <cstdint>
#include <deque>
#include <random>

namespace Platform {

// The one source of randomness. Tests seed it, or script the next draws.
class Random {
public:
    // An integer in [min, max); an empty range gives min.
    static int Range(int min, int max);
    // A float in [min, max].
    static float Range(float min, float max);
    static void Seed(std::uint32_t seed);

    // Scripted draws are handed out first, in order, whatever range is asked
    // (integers clamped into the range); then the generator takes over again.
    static void ScriptInts(std::deque<int> values);
    static void ScriptFloats(std::deque<float> values);
    // Number of integer draws made so far (tests check how many were made).
    static std::uint64_t IntDraws();
    static void ResetForTests(std::uint32_t seed = 12345);

private:
    static std::mt19937& Engine();
};

} // namespace Platform
