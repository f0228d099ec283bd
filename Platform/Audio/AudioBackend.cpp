/*
 * Keeps the process's one audio backend in a single owned slot. Current fills an empty slot with a
 * backend that ignores its calls, so callers need no null check. Start and Stop also put the
 * listener's volume back to full, while Install only swaps the backend.
 */
#include "Platform/Audio/AudioBackend.h"

#include "Platform/Audio/AudioListener.h"

namespace Platform {

namespace {

// What an engine started without a sound backend plays: nothing.
class SilentAudio final : public AudioBackend {
public:
    void Play(SourceId, const std::shared_ptr<AudioClip>&, bool, float) override {}
    void PlayOneShot(SourceId, const std::shared_ptr<AudioClip>&, float) override {}
    void Stop(SourceId, const AudioClip*) override {}
    void SetVolume(SourceId, const AudioClip*, float) override {}
    void SetLoop(SourceId, const AudioClip*, bool) override {}
    void SetMasterVolume(float) override {}
};

std::unique_ptr<AudioBackend>& Slot() {
    static std::unique_ptr<AudioBackend> backend;
    return backend;
}

} // namespace

// The reference lasts only until the next Install, Start or Stop, which destroy the object behind
// it, so fetch it anew for each use.
AudioBackend& AudioBackend::Current() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<SilentAudio>();
    return *slot;
}

void AudioBackend::Install(std::unique_ptr<AudioBackend> backend) { Slot() = std::move(backend); }

void AudioBackend::Start(std::unique_ptr<AudioBackend> backend) {
    AudioListener::ResetForTests();
    Install(backend ? std::move(backend) : std::make_unique<SilentAudio>());
}

void AudioBackend::Stop() {
    Slot().reset();
    AudioListener::ResetForTests();
}

} // namespace Platform
