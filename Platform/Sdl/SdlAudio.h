#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "Platform/Audio/AudioBackend.h"
#include "Platform/Audio/AudioMixer.h"

namespace Platform::Sdl {

class SdlSubsystem;

// Sound through the system's default audio device: the engine's clips,
// converted once each to the device's rate and channels, mixed by an
// AudioMixer on SDL's audio thread. Without a device the backend says so
// once for the whole process and then plays nothing.
class SdlAudio : public AudioBackend {
public:
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool HasDevice() const { return MyDevice != 0; }

    void Play(SourceId source, const std::shared_ptr<AudioClip>& clip, bool loop, float volume) override;
    void PlayOneShot(SourceId source, const std::shared_ptr<AudioClip>& clip, float volume) override;
    void Stop(SourceId source, const AudioClip* clip) override;
    void SetVolume(SourceId source, const AudioClip* clip, float volume) override;
    void SetLoop(SourceId source, const AudioClip* clip, bool loop) override;
    void SetMasterVolume(float volume) override;

    // The audio thread's side: fills SDL's buffer.
    void Fill(std::uint8_t* stream, int bytes);

private:
    struct Converted {
        std::weak_ptr<AudioClip> clip;
        std::shared_ptr<const AudioMixer::Samples> samples;
    };
    std::shared_ptr<const AudioMixer::Samples> SamplesOf(const std::shared_ptr<AudioClip>& clip);
    template <class F>
    void Locked(F change);

    std::unique_ptr<SdlSubsystem> MyAudio;
    std::uint32_t MyDevice = 0;
    std::unique_ptr<AudioMixer> MyMixer;
    std::map<const AudioClip*, Converted> MyClips;
};

} // namespace Platform::Sdl
