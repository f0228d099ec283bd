/*
 * Appends each vibration request to one list in call order, where it stays until ResetForTests
 * clears it.
 */
#include "Platform/Services/Haptics.h"

#include "Platform/Scene/Engine.h"

namespace Platform {

namespace {
std::vector<Haptics::Vibration> gRecorded;
} // namespace

void Haptics::Vibrate(std::int64_t milliseconds, std::int32_t amplitude, bool cancelFirst) {
    Vibration v;
    v.kind = Vibration::Kind::Timed;
    v.milliseconds = milliseconds;
    v.amplitude = amplitude;
    v.cancelFirst = cancelFirst;
    gRecorded.push_back(v);
}

void Haptics::VibratePredefined(PredefinedEffect effect) {
    Vibration v;
    // A predefined request sets only kind and effect; duration, amplitude and cancelFirst keep
    // their defaults, so readers must check kind first.
    v.kind = Vibration::Kind::Predefined;
    v.effect = effect;
    gRecorded.push_back(v);
}

const std::vector<Haptics::Vibration>& Haptics::Recorded() { return gRecorded; }

void Haptics::ResetForTests() { gRecorded.clear(); }

} // namespace Platform
