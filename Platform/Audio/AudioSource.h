#pragma once

#include <memory>
#include <vector>

#include "Platform/Audio/AudioBackend.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Scene/Component.h"

namespace Platform {

// Plays one clip at a time (and one-shots over it). A started clip plays for
// its length on the real clock and then stops by itself, unless it loops.
class AudioSource : public Component {
    PLATFORM_COMPONENT(AudioSource, Component)
public:
    AudioSource();
    AudioSource(const AudioSource& other); // the settings, not the playing state

    const std::shared_ptr<AudioClip>& Clip() const { return MyClip; }
    // A new clip stops what the source was playing.
    void SetClip(std::shared_ptr<AudioClip> clip);
    bool Loop() const { return MyLoop; }
    // Turning the loop off lets the current pass finish.
    void SetLoop(bool loop);
    float Volume() const { return MyVolume; }
    void SetVolume(float volume); // clamped to 0..1

    // Starts the clip from the beginning (again, when it plays); nothing without a clip.
    void Play();
    // Plays `clip` once over the source's own sound; the source's volume times `volumeScale`.
    // ArgumentError without a clip.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    // Stops the clip and every one-shot.
    void Stop();
    // The clip or a one-shot is still sounding.
    bool IsPlaying() const;

    AudioBackend::SourceId Id() const { return MyId; }

    void OnCreate() override;
    void OnRemove() override;

    // Scene data: "Clip" (resource path), "Loop", "Volume".
    static void RegisterFields(TypeBuilder<AudioSource>& type);

private:
    struct OneShot {
        double start;
        double length;
    };
    double Now() const;
    bool MainPlaying(double now) const;

    AudioBackend::SourceId MyId;
    std::shared_ptr<AudioClip> MyClip;
    bool MyLoop = false;
    float MyVolume = 1.0f;
    bool MyPlaying = false;
    double MyStart = 0;
    std::vector<OneShot> MyOneShots;
};

} // namespace Platform
