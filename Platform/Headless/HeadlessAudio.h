#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Audio/AudioBackend.h"

namespace Platform::Headless {

// The audio backend of tests and headless runs: it plays nothing and records
// every call, stamped with the real clock, for tests to read.
class HeadlessAudio : public AudioBackend {
public:
    enum class CallKind { Play, PlayOneShot, Stop, SetVolume, SetLoop, SetMasterVolume };

    struct Call {
        CallKind kind;
        SourceId source = 0; // 0 for SetMasterVolume
        std::string clip; // "" when the source has no clip
        float volume = 0; // Play, PlayOneShot, SetVolume, SetMasterVolume
        bool loop = false; // Play, SetLoop
        double realTime = 0; // Time::RealtimeSinceStartup() at the call
    };

    // Installs a fresh headless backend and returns it.
    static HeadlessAudio& Install();
    // The installed backend when it is the headless one, else nullptr.
    static HeadlessAudio* Installed();

    void Play(SourceId source, const std::shared_ptr<AudioClip>& clip, bool loop, float volume) override;
    void PlayOneShot(SourceId source, const std::shared_ptr<AudioClip>& clip, float volume) override;
    void Stop(SourceId source, const AudioClip* clip) override;
    void SetVolume(SourceId source, const AudioClip* clip, float volume) override;
    void SetLoop(SourceId source, const AudioClip* clip, bool loop) override;
    void SetMasterVolume(float volume) override;

    const std::vector<Call>& Calls() const { return MyCalls; }
    // The calls of one kind, optionally only those naming `clip`.
    std::vector<Call> CallsOf(CallKind kind, std::string_view clip = {}) const;
    std::size_t Count(CallKind kind, std::string_view clip = {}) const;
    void Clear() { MyCalls.clear(); }
    float MasterVolume() const { return MyMasterVolume; }

private:
    void Record(Call call);
    std::vector<Call> MyCalls;
    float MyMasterVolume = 1.0f;
};

const char* ToString(HeadlessAudio::CallKind kind);

} // namespace Platform::Headless
