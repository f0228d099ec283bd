#pragma once

#include <cstdint>
#include <memory>

namespace Platform {

class AudioClip;

// What plays sound on a device. Sources keep their own playing state and
// timing; a backend only turns their calls into sound. Every per-source call
// names the source by a process-unique id and passes the source's current
// clip (none when it has no clip).
class AudioBackend {
public:
    using SourceId = std::uint64_t;

    virtual ~AudioBackend() = default;

    // Starts `clip` from the beginning, replacing what the source played.
    virtual void Play(SourceId source, const std::shared_ptr<AudioClip>& clip, bool loop, float volume) = 0;
    // Mixes `clip` once over whatever the source plays.
    virtual void PlayOneShot(SourceId source, const std::shared_ptr<AudioClip>& clip, float volume) = 0;
    // Silences the source, its one-shots included.
    virtual void Stop(SourceId source, const AudioClip* clip) = 0;
    virtual void SetVolume(SourceId source, const AudioClip* clip, float volume) = 0;
    virtual void SetLoop(SourceId source, const AudioClip* clip, bool loop) = 0;
    // The listener's volume, applied on top of every source's.
    virtual void SetMasterVolume(float volume) = 0;

    // The backend in use; a silent one until another is installed.
    static AudioBackend& Current();
    static void Install(std::unique_ptr<AudioBackend> backend);
    // Engine start-up (none: the silent one) and shut-down; the listener's
    // volume starts full.
    static void Start(std::unique_ptr<AudioBackend> backend);
    static void Stop();
};

} // namespace Platform
