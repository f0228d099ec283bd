/*
 * Holds the process-wide volume and passes each change to the current backend. NaN becomes 0,
 * since clamp would let it through; the reset changes only the stored number.
 */
#include "Platform/Audio/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "Platform/Audio/AudioBackend.h"

namespace Platform {

namespace {
float MasterVolume = 1.0f;
} // namespace

float AudioListener::Volume() { return MasterVolume; }

void AudioListener::SetVolume(float volume) {
    MasterVolume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    AudioBackend::Current().SetMasterVolume(MasterVolume);
}

void AudioListener::ResetForTests() { MasterVolume = 1.0f; }

} // namespace Platform
