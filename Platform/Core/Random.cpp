/*
 * Draws integers and floats from one shared generator, unless a scripted queue still holds values
 * for that type. The two queues are separate, and only integer draws are counted, including
 * scripted ones and those for an empty range.
 */
#include "Platform/Core/Random.h"

#include <algorithm>

namespace Platform {

namespace {
std::deque<int> gScriptedInts;
std::deque<float> gScriptedFloats;
std::uint64_t gIntDraws = 0;
} // namespace

std::mt19937& Random::Engine() {
    // Built on first use with a fixed seed, so a run that never calls Seed repeats the same
    // sequence.
    static std::mt19937 engine(12345u);
    return engine;
}

int Random::Range(int min, int max) {
    ++gIntDraws;
    if (!gScriptedInts.empty()) {
        int v = gScriptedInts.front();
        gScriptedInts.pop_front();
        // The scripted value is used up even for an empty range, which std::clamp could not take.
        if (max <= min) return min;
        return std::clamp(v, min, max - 1);
    }
    if (max <= min) return min;
    std::uniform_int_distribution<long long> d(min, static_cast<long long>(max) - 1);
    return static_cast<int>(d(Engine()));
}

float Random::Range(float min, float max) {
    if (!gScriptedFloats.empty()) {
        float v = gScriptedFloats.front();
        gScriptedFloats.pop_front();
        // Unlike integers, scripted floats are not clamped.
        return v;
    }
    if (!(max > min)) return min;
    // Draw in [0, 1] inclusive so that both ends can occur.
    std::uniform_int_distribution<std::uint32_t> d(0, 1u << 24);
    // A float holds each integer up to 2^24 exactly, so no step is lost.
    float t = static_cast<float>(d(Engine())) / static_cast<float>(1u << 24);
    // Rounding can step one float past max; the range is closed.
    return std::min(min + (max - min) * t, max);
}

void Random::Seed(std::uint32_t seed) { Engine().seed(seed); }
void Random::ScriptInts(std::deque<int> values) { gScriptedInts = std::move(values); }
void Random::ScriptFloats(std::deque<float> values) { gScriptedFloats = std::move(values); }
std::uint64_t Random::IntDraws() { return gIntDraws; }

void Random::ResetForTests(std::uint32_t seed) {
    gScriptedInts.clear();
    gScriptedFloats.clear();
    gIntDraws = 0;
    Seed(seed);
}

} // namespace Platform
