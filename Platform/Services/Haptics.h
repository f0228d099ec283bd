#pragma once

#include <cstdint>
#include <vector>

namespace Platform {

// Vibration requests. A desktop has no vibrator: every request is recorded
// (tests read the record) and nothing else happens.
class Haptics {
public:
    // The device's own default strength.
    static constexpr std::int32_t DefaultAmplitude = -1;

    enum class PredefinedEffect { Click };

    struct Vibration {
        enum class Kind { Timed, Predefined };
        Kind kind = Kind::Timed;
        std::int64_t milliseconds = 0;
        std::int32_t amplitude = DefaultAmplitude;
        bool cancelFirst = false;
        PredefinedEffect effect = PredefinedEffect::Click;
    };

    static void Vibrate(std::int64_t milliseconds, std::int32_t amplitude = DefaultAmplitude, bool cancelFirst = false);
    // Plays over a running vibration; never cancels it.
    static void VibratePredefined(PredefinedEffect effect);

    static const std::vector<Vibration>& Recorded();
    static void ResetForTests();
};

} // namespace Platform
