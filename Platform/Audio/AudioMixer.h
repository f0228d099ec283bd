#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "Platform/Audio/AudioBackend.h"

namespace Platform {

class AudioClip;

// Mixes in software what a sound device plays: one voice for each source's
// own clip, one for each one-shot. It keeps AudioBackend's contract: playing
// a source replaces its clip, one-shots mix over it, stopping silences both,
// volume and loop changes take effect on the voice that is sounding, and the
// master volume scales everything. It knows no threads: a device that mixes
// on its own thread locks around every call.
class AudioMixer {
public:
    using SourceId = AudioBackend::SourceId;

    // A clip in the mixer's format: float samples, interleaved, at the
    // mixer's frequency and channel count.
    struct Samples {
        std::vector<float> data;
        std::size_t frames = 0;
    };

    // Voices at most; past it the oldest one-shot (else the oldest voice) goes.
    static constexpr std::size_t MaxVoices = 64;

    // ArgumentError for a frequency or channel count below 1.
    AudioMixer(int frequency, int channels);

    int Frequency() const { return MyFrequency; }
    int Channels() const { return MyChannels; }

    // The clip's PCM at the mixer's frequency (resampled linearly) and channel
    // count: a mono clip sounds on every channel, a mixer of one channel hears
    // the average, otherwise channels map in order and repeat to fill.
    std::shared_ptr<const Samples> Convert(const AudioClip& clip) const;

    void Play(SourceId source, std::shared_ptr<const Samples> samples, bool loop, float volume);
    void PlayOneShot(SourceId source, std::shared_ptr<const Samples> samples, float volume);
    void Stop(SourceId source);
    // The source's own clip; its one-shots keep the volume they started with.
    void SetVolume(SourceId source, float volume);
    // Turning the loop off lets the pass under way finish.
    void SetLoop(SourceId source, bool loop);
    void SetMasterVolume(float volume);

    // Writes `frames` frames of interleaved samples, clipped to -1..1; voices
    // that reach their end go.
    void Mix(float* out, std::size_t frames);

    std::size_t VoiceCount() const { return MyVoices.size(); }
    bool IsSounding(SourceId source) const;

private:
    struct Voice {
        SourceId source;
        std::shared_ptr<const Samples> samples;
        std::size_t position = 0; // frames played
        bool loop = false;
        float volume = 1.0f;
        bool oneShot = false;
    };
    Voice* MainVoice(SourceId source);
    void Add(Voice voice);

    int MyFrequency;
    int MyChannels;
    float MyMasterVolume = 1.0f;
    std::vector<Voice> MyVoices; // oldest first
};

} // namespace Platform
