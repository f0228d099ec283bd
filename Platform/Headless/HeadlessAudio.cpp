/*
 * Turns audio requests into entries of one growing list instead of sound. The playback overrides
 * differ only in the fields they fill; they all go through Record, which adds the time, and the
 * queries later filter the same list by kind and clip name.
 */
#include "Platform/Headless/HeadlessAudio.h"

#include "Platform/Audio/AudioClip.h"
#include "Platform/Core/Time.h"

namespace Platform::Headless {

namespace {
std::string NameOf(const AudioClip* clip) { return clip ? clip->Name() : std::string(); }
} // namespace

HeadlessAudio& HeadlessAudio::Install() {
    auto backend = std::make_unique<HeadlessAudio>();
    // Taken before the move leaves `backend` empty. The object itself does not move on the heap,
    // so the reference stays good while AudioBackend owns it.
    HeadlessAudio& ref = *backend;
    AudioBackend::Install(std::move(backend));
    return ref;
}

HeadlessAudio* HeadlessAudio::Installed() { return dynamic_cast<HeadlessAudio*>(&AudioBackend::Current()); }

void HeadlessAudio::Record(Call call) {
    call.realTime = Time::RealtimeSinceStartup();
    MyCalls.push_back(std::move(call));
}

void HeadlessAudio::Play(SourceId source, const std::shared_ptr<AudioClip>& clip, bool loop, float volume) {
    Record({CallKind::Play, source, NameOf(clip.get()), volume, loop});
}

void HeadlessAudio::PlayOneShot(SourceId source, const std::shared_ptr<AudioClip>& clip, float volume) {
    Record({CallKind::PlayOneShot, source, NameOf(clip.get()), volume, false});
}

void HeadlessAudio::Stop(SourceId source, const AudioClip* clip) {
    Record({CallKind::Stop, source, NameOf(clip), 0, false});
}

void HeadlessAudio::SetVolume(SourceId source, const AudioClip* clip, float volume) {
    Record({CallKind::SetVolume, source, NameOf(clip), volume, false});
}

void HeadlessAudio::SetLoop(SourceId source, const AudioClip* clip, bool loop) {
    Record({CallKind::SetLoop, source, NameOf(clip), 0, loop});
}

void HeadlessAudio::SetMasterVolume(float volume) {
    // Held apart from the list, so Clear drops the recorded calls but not the current master
    // volume.
    MyMasterVolume = volume;
    Record({CallKind::SetMasterVolume, 0, {}, volume, false});
}

// Returns copies in call order, which outlive a later Clear. An empty `clip` means no filter, so
// calls recorded without a clip cannot be picked out by passing "".
std::vector<HeadlessAudio::Call> HeadlessAudio::CallsOf(CallKind kind, std::string_view clip) const {
    std::vector<Call> out;
    for (const Call& c : MyCalls)
        if (c.kind == kind && (clip.empty() || c.clip == clip)) out.push_back(c);
    return out;
}

std::size_t HeadlessAudio::Count(CallKind kind, std::string_view clip) const { return CallsOf(kind, clip).size(); }

const char* ToString(HeadlessAudio::CallKind kind) {
    switch (kind) {
    case HeadlessAudio::CallKind::Play: return "Play";
    case HeadlessAudio::CallKind::PlayOneShot: return "PlayOneShot";
    case HeadlessAudio::CallKind::Stop: return "Stop";
    case HeadlessAudio::CallKind::SetVolume: return "SetVolume";
    case HeadlessAudio::CallKind::SetLoop: return "SetLoop";
    case HeadlessAudio::CallKind::SetMasterVolume: return "SetMasterVolume";
    }
    // Reached only by a value outside the enumerators. Having no default case lets a compiler warn
    // when a new kind is left out.
    return "?";
}

} // namespace Platform::Headless
