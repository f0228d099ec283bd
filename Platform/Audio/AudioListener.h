#pragma once

namespace Platform {

// The one listener: its volume scales every sound of the process.
class AudioListener {
public:
    static float Volume();
    // Clamped to 0..1; passed on to the audio backend.
    static void SetVolume(float volume);
    static void ResetForTests();
};

} // namespace Platform
